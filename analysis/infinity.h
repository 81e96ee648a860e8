// The behaviour beyond the range: y ≈ m·x + q as x → -∞ or +∞, an estimate
// made only where the values at growing |x| settle.
#pragma once

#include <optional>

#include "curve.h"
#include "analysis/study.h"

namespace analysis {

// `side` -1 or +1; `start` the range's end on that side.
std::optional<AtInfinity> EstimateAtInfinity(const Curve& f, int side, double start);

}  // namespace analysis
