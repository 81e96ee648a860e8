// From a change of sign that the readings show to the double where the
// curve (f′ or f″) changes sign.
#pragma once

#include <functional>

#include "curve.h"
#include "sign_readings.h"
#include "analysis/study.h"

namespace analysis {

struct Located {
  enum Kind {
    NotFound,  // no bracket of the curve's sign: the caller falls back on f itself
    Through,   // the curve passes through 0 at x
    Break,     // the curve jumps or has no value at x (a corner of f for f′)
    Missed,    // f failed inside: a gap the sampling missed
  };
  Kind kind = NotFound;
  double x = 0;
};

// Brackets the change between the two readings on `curve` (first between
// their centres, then over their whole spans, within `bounds`) and finds it.
// `exact`: the curve is a formula, so a point without a value is a break;
// for differences of f it is a failure of f.
Located LocateChange(const Curve& curve, const SignEvent& event, Interval bounds, bool exact);

// Where `curve`, the derivative of `primitive`, changes sign between the
// event's readings: on the curve's own doubles, or, where the curve gives no
// bracket, at the extremum of `primitive` between the readings (a maximum
// where the curve goes from + to -). False where f failed inside or the
// primitive has no value where the minimiser looks.
bool LocateChangeOrExtremum(const Curve& curve, const Curve& primitive, const SignEvent& event,
                            Interval bounds, bool exact, double& x);

// Brent's method (Boost) for the least of `cost` over [lo, hi]: the fallback
// where the curve gives no bracket. False when a point has no value.
bool BrentMinimum(const std::function<Point(double)>& cost, double lo, double hi, double& x);

}  // namespace analysis
