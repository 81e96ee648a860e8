// What each operation of a reading gives at one x, as the evaluation works it
// out: the analysis reads it to say where, and why, the plot of a formula
// differs from its mathematics (a guard that failed, a clamp, a run-time
// error), operation by operation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/reading.h"

namespace fcalcd {

struct OperationOutcome {
  double value = 0;           // the operation's value (0 where it failed or raised)
  bool failedHere = false;    // this operation failed, its operands did not
  // A function gave the value its rule sets at the edge of its domain, not
  // the function's own: ARCSIN and ARCCOS near their ends, ARCTANH beyond its
  // clamp, ARCCOSH below 1, SIN and COS of 2^63 or more.
  bool clampedHere = false;
  const char* raised = nullptr;  // the run-time error this operation raised, if any
  bool afterError = false;    // an operand raised: the evaluation never gets here
};

// The outcome of every node of `reading` at x, in the reading's order: each
// operation worked out from its operands' values exactly as the evaluation
// works it out.
std::vector<OperationOutcome> OperationOutcomes(const Reading& reading, double x);
// The same into `outcomes`, whose memory is used again: for a caller that
// asks at many x.
void OperationOutcomes(const Reading& reading, double x, std::vector<OperationOutcome>& outcomes);

}  // namespace fcalcd
