// Concavity and inflections: where f″ changes sign, found on adjacent doubles
// of its sign (from a formula, or from second differences of f). Each corner
// cuts the piece, so the spike of f″ there is never taken for two
// inflections. An inflection's tangent is horizontal when the slope there is
// negligible against the slope a sampling step away.
#pragma once

#include <vector>

#include "piece_view.h"
#include "analysis/study.h"

namespace analysis {

struct Concavity {
  std::vector<Inflection> inflections;
  std::vector<Interval> up;
  std::vector<Interval> down;
};

// `piece` is one stretch between corners (its curvature readings and curve
// restricted to it).
void StudyConcavity(const PieceView& piece, Concavity& concavity);

}  // namespace analysis
