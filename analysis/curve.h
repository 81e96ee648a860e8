// A curve as the study reads it: at each double x, a value or none. f itself
// is one (read as mathematics, real_reading.h, never through the engine's
// guards), and so are its derivatives, whether worked out by GiNaC or from
// differences of f.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "budget.h"
#include "engine/fcalcd.h"
#include "real_reading.h"
#include "numeric/extended.h"

namespace analysis {

using numeric::Extended;

struct Point {
  double x = 0;
  bool defined = false;
  double y = 0;      // 0 where not defined
  double noise = 0;  // |y| up to this says nothing of the sign (0 for the engine's own values)
};

// -1, 0 or +1; 0 also where |y| is within the noise.
int SignOf(const Point& point);

using Curve = std::function<Point(double)>;

// The value of the function `reading` stands for: none outside its natural
// domain. A value past the double range (EXP(800)) is the largest double of
// its sign, so the curve grows there rather than stops; one that long
// doubles cannot tell at all (OutOfRange) is taken as huge, its sign left
// unknown. Each reading spends one evaluation of `budget`. The reading and
// the budget must outlive the curve.
Curve ReadingCurve(const RealReading& reading, Budget& budget);
// The same curve with more bits where the long doubles lose them: where the
// error bound RealReading gives passes 2^-40 of the value (a cancellation,
// as in 1 - COS(X) near 0, or an amplification, as in SIN(1E8*X)), the value
// is worked out again in ball arithmetic and taken from there when the ball
// is narrow. `text` is the reading `reading` was made from. The curve keeps
// its balls: one thread only.
Curve PreciseReadingCurve(const RealReading& reading, const fcalcd::Reading& text, Budget& budget);

// The stretch of x a derivative may look at: differences never reach across
// a gap or a jump.
struct Bounds {
  double lo = 0;
  double hi = 0;
  bool Contain(double x) const { return x >= lo && x <= hi; }
};

// The spacing of the differences at x: small against the sampling step, and
// large enough against x that the rounding of f stays far below the signal.
double SlopeStep(double x, double samplingStep);
double CurvatureStep(double x, double samplingStep);

// f′ and f″ from central differences of f, with the noise that the rounding
// of f's values leaves in them. No value where a point of the stencil lies
// outside `bounds` or f fails there.
Curve SlopeFromDifferences(const Curve& f, Bounds bounds, double samplingStep);
Curve CurvatureFromDifferences(const Curve& f, Bounds bounds, double samplingStep);

// A curve read only inside `bounds`.
Curve Restricted(const Curve& curve, Bounds bounds);

// The distance from |v| to the next double up (the least subnormal at 0).
Extended Ulp(double v);

}  // namespace analysis
