// One piece of the domain (no gap, no jump inside) as the derivative stages
// see it: f, its known values there, and f′ and f″ as curves (formulas or
// differences, to locate a change of sign) and as readings from differences
// of the samples (to find where one may be, without an evaluation).
#pragma once

#include <vector>

#include "curve.h"
#include "sign_readings.h"
#include "analysis/study.h"

namespace analysis {

struct PieceView {
  Interval bounds;
  const Curve* f = nullptr;  // records its failures inside the domain as missed gaps
  std::vector<Point> samples;  // f at the grid points inside, and at both ends
  Curve slope;                 // f′ (a formula, or central differences)
  Curve curvature;             // f″ likewise
  std::vector<Reading> slopeReadings;
  std::vector<Reading> curvatureReadings;
  double samplingStep = 0;
  bool slopeExact = false;      // f′ is a formula, not differences of f
  bool curvatureExact = false;  // f″ likewise
  bool loIsEnd = false;  // an end of the range, or of the domain where f stays finite
  bool hiIsEnd = false;

  // f at x, from the samples when known.
  Point F(double x) const;
};

}  // namespace analysis
