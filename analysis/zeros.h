// The zeros and the sign. A zero is a double where the engine gives exactly
// 0, or one of two adjacent doubles where its sign changes and f passes
// through (not a jump): never a failed point, never across a gap or a jump.
// A run of exact zeros at least a sampling step wide is an interval of
// zeros; a shorter one is one zero, reported at its middle.
#pragma once

#include <vector>

#include "curve.h"
#include "domain.h"
#include "sampled_function.h"
#include "analysis/study.h"

namespace analysis {

struct ZerosAndSign {
  std::vector<Zero> zeros;
  std::vector<SignInterval> sign;
};

// `nearZero`: extrema where f is 0 or nearly (zeros that touch the axis).
// Adds the points it reads to `points`. [rangeLo, rangeHi] is the range
// studied: at its ends a zero's kind is read from just outside it.
ZerosAndSign StudyZeros(const Curve& f, const Domain& domain, const std::vector<Point>& nearZero,
                        double samplingStep, double rangeLo, double rangeHi, PointSet& points);

}  // namespace analysis
