// What the samples say of the sign of f′ or f″ along a piece, and where it
// changes: from differences of f's samples, so no evaluation is spent.
#pragma once

#include <cstddef>
#include <vector>

#include "curve.h"
#include "analysis/study.h"

namespace analysis {

// One reading: the sign at about x, from values between lo and hi.
struct Reading {
  double x = 0;
  double lo = 0;
  double hi = 0;
  int sign = 0;  // -1, +1, or 0 where the difference is exactly 0
};

// The readings of a piece, in order; those the rounding leaves unsure are
// left out. `points` are f's values in the piece (its samples and ends).
std::vector<Reading> SlopeReadings(const std::vector<Point>& points);
std::vector<Reading> CurvatureReadings(const std::vector<Point>& points);

// A change of sign between two readings with at most one zero between.
struct SignEvent {
  Reading before;
  Reading after;
};

// Two or more zero readings in a row: a stretch where f (for the slope) or
// f′ (for the curvature) is constant. The signs around it (0 at a piece end).
struct ZeroStretch {
  Reading first;
  Reading last;
  int before = 0;
  int after = 0;
};

struct SignPattern {
  std::vector<SignEvent> changes;
  std::vector<ZeroStretch> stretches;
};

SignPattern ReadPattern(const std::vector<Reading>& readings);

// The sign most readings give within [from, to]; 0 when none falls there.
int MostReadings(const std::vector<Reading>& readings, double from, double to);

}  // namespace analysis
