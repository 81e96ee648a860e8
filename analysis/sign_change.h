// Where a curve changes sign: the zero finder of the study. It works on any
// curve (f for its zeros, f′ for the extrema, f″ for the inflections) and
// ends on adjacent doubles where the curve's own sign changes, on a double
// where it is exactly 0, or on a point where it has no value, which is a gap
// and never a zero.
#pragma once

#include "curve.h"

namespace analysis {

struct SignChange {
  enum Kind {
    Zero,      // `lo` (== `hi`) is a double where the curve is exactly 0
    Adjacent,  // `lo` and `hi` are adjacent doubles of strictly opposite signs
    Failure,   // `lo` (== `hi`) has no value
  };
  Kind kind = Adjacent;
  Point lo;
  Point hi;
};

// `lo` and `hi` (lo.x < hi.x) have values of strictly opposite signs.
SignChange FindSignChange(const Curve& curve, const Point& lo, const Point& hi);

// Whether the curve jumps between the adjacent doubles `u` < `v` rather than
// passes through: the step between them must exceed what the curve changes
// over many doubles on either side (within [lo, hi]), and stand clear of the
// rounding.
bool IsJump(const Curve& curve, const Point& u, const Point& v, double lo, double hi);

}  // namespace analysis
