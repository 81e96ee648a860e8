// Increase and decrease, and the relative maxima and minima: where f′
// changes sign (smooth ones, found on adjacent doubles of f′'s sign), where
// the one-sided slopes stay apart (corners and cusps, found on adjacent
// doubles of f itself), stretches where the engine's values are constant,
// and the ends. A stationary inflection, where f′ touches 0 without changing
// sign, is no extremum.
#pragma once

#include <vector>

#include "piece_view.h"
#include "analysis/study.h"

namespace analysis {

struct Monotony {
  std::vector<Extremum> maxima;
  std::vector<Extremum> minima;
  std::vector<Interval> increasing;
  std::vector<Interval> decreasing;
  std::vector<double> corners;          // where the concavity stage must cut
  std::vector<Point> nearZeroExtrema;   // extrema where f is 0 or close: zeros that touch
};

void StudyMonotony(const PieceView& piece, Monotony& monotony);

}  // namespace analysis
