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
  const char* raised = nullptr;  // the run-time error this operation raised, if any
  bool afterError = false;    // an operand raised: the evaluation never gets here
};

// The outcome of every node of `reading` at x, in the reading's order: each
// operation worked out from its operands' values exactly as the evaluation
// works it out.
std::vector<OperationOutcome> OperationOutcomes(const Reading& reading, double x);

}  // namespace fcalcd
