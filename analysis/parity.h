// Even, odd or neither, checked at the samples of the symmetric part of the
// range against f at the opposite x.
#pragma once

#include "curve.h"
#include "sampled_function.h"
#include "analysis/study.h"

namespace analysis {

struct ParityCheck {
  Parity parity = Parity::None;
  int points = 0;  // pairs compared where both have values
};

ParityCheck CheckParity(const Curve& f, const PointSet& points, double rangeLo, double rangeHi);

}  // namespace analysis
