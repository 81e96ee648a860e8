// Several formulas evaluated together, at the same x: the curves of a view,
// traced column by column. The formulas are compiled into one program, so
// an operation two of them share by structure (the SIN(X) of f, f′ and f″,
// a term that sums repeat) is worked out once per x. Each formula's outcome
// is the one its own evaluation gives, bit for bit: its value, its failure,
// or the first run-time error in its own reading order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fcalcd.h"

namespace fcalcd {

struct Program;

class Batch {
public:
  explicit Batch(const std::vector<Formula>& formulas);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  std::size_t Size() const { return roots_.size(); }

  // Every formula at x: outcomes[i] is what TryEvaluate(formula i, x) gives.
  // `outcomes` holds Size() entries.
  void Evaluate(double x, Evaluation* outcomes);

private:
  // Every slot's status and value, when a quick pass met a failure or an error.
  void EvaluateSlotBySlot();

  std::unique_ptr<Program> program_;
  // Each formula's slot; kNoProgram for a Formula made by no check.
  std::vector<std::uint32_t> roots_;
  std::vector<double> slots_;
  // Per slot: 0 a value, 1 failed, from 2 on the run-time error raised
  // (the first in reading order among the operations it depends on).
  std::vector<std::uint8_t> status_;
};

}  // namespace fcalcd
