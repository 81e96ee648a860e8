#include "curve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "ball_reading.h"

namespace analysis {
namespace {

// The rounding that an engine value may carry, in units of its last place:
// a long sum or a function of a rounded argument loses a few.
constexpr Extended kValueNoiseUlps = 16;

// Relative spacings of the differences. The slope's error is about
// ulp(f)/h + h²·f‴, smallest near h = ε^(1/3); the second difference's,
// about ulp(f)/h² + h²·f⁗, near ε^(1/4). Powers of two, so x ± h is often
// exact.
constexpr double kSlopeSpacing = 0x1p-16;      // about 1.5e-5
constexpr double kCurvatureSpacing = 0x1p-10;  // about 1e-3

double Spacing(double x, double relative, double cap) {
  const double scaled = relative * std::max(1.0, std::fabs(x));
  // Never below a few hundred doubles of x, where the difference would be
  // all rounding.
  const double floor = static_cast<double>(256 * Ulp(x));
  return std::max(std::min(scaled, cap), floor);
}

// The noise of a difference of values, per unit of the values' rounding.
Extended ValueNoise(std::initializer_list<double> values) {
  double largest = 0;
  for (const double v : values) largest = std::max(largest, std::fabs(v));
  return kValueNoiseUlps * Ulp(largest);
}

// A value rounded to double and kept finite: a difference of huge values
// over a tiny step may leave the double range, never the study's values.
double Finite(Extended v) {
  constexpr Extended kLargest = std::numeric_limits<double>::max();
  return static_cast<double>(std::clamp(v, -kLargest, kLargest));
}

}  // namespace

int SignOf(const Point& point) {
  if (!point.defined || std::fabs(point.y) <= point.noise) return 0;
  return point.y > 0 ? 1 : -1;
}

Extended Ulp(double v) {
  const double a = std::fabs(v);
  if (!(a >= std::numeric_limits<double>::min())) return std::numeric_limits<double>::denorm_min();
  return std::ldexp(static_cast<Extended>(1), std::ilogb(a) - 52);
}

namespace {

Point PointOf(double x, const RealValue& v) {
  Point p;
  p.x = x;
  constexpr long double kLargest = std::numeric_limits<double>::max();
  switch (v.kind) {
    case RealValue::Value:
      p.defined = true;
      p.y = static_cast<double>(std::clamp(v.value, -kLargest, kLargest));
      // A value too small for a double is still no zero: it keeps its sign.
      if (p.y == 0 && v.value != 0)
        p.y = std::copysign(std::numeric_limits<double>::denorm_min(), static_cast<double>(v.value));
      break;
    case RealValue::OutOfRange:
      p.defined = true;
      p.y = std::numeric_limits<double>::max();
      p.noise = p.y;
      break;
    case RealValue::Undefined:
      break;
  }
  return p;
}

// Where the long doubles' error bound passes this share of the value, the
// balls are asked; and where theirs does not, they are not taken.
constexpr long double kTrustedError = 0x1p-40L;

// f's value from the balls, at 128 bits, then 512, then 2560: none where
// the ball is not narrow or not surely defined. 2560 bits hold what cancels
// next to 0 down to the least double: 1 - COS(X) at 1E-300 is 5E-601.
std::optional<Extended> PreciseValue(std::vector<std::unique_ptr<BallReading>>& balls,
                                     const fcalcd::Reading& text, double x) {
  constexpr long kBits[] = {128, 512, 2560};
  for (std::size_t i = 0; i < std::size(kBits); ++i) {
    if (balls.size() <= i) balls.push_back(std::make_unique<BallReading>(text, kBits[i]));
    const Enclosure e = balls[i]->At(x);
    if (e.domain != Definedness::Defined || !std::isfinite(e.lower) || !std::isfinite(e.upper))
      return std::nullopt;
    const Extended mid = (static_cast<Extended>(e.lower) + e.upper) / 2;
    const Extended radius = (static_cast<Extended>(e.upper) - e.lower) / 2;
    if (radius <= kTrustedError * std::fabs(mid)) return mid;
  }
  return std::nullopt;
}

}  // namespace

Curve ReadingCurve(const RealReading& reading, Budget& budget) {
  return [&reading, &budget](double x) {
    budget.Spend();
    return PointOf(x, reading.At(x));
  };
}

Curve PreciseReadingCurve(const RealReading& reading, const fcalcd::Reading& text, Budget& budget) {
  auto balls = std::make_shared<std::vector<std::unique_ptr<BallReading>>>();
  return [&reading, &text, &budget, balls](double x) {
    budget.Spend();
    long double error = 0;
    RealValue v = reading.At(x, error);
    if (v.kind == RealValue::Value && std::isfinite(v.value) &&
        error > kTrustedError) {
      if (const std::optional<Extended> precise = PreciseValue(*balls, text, x)) v.value = *precise;
    }
    return PointOf(x, v);
  };
}

double SlopeStep(double x, double samplingStep) {
  return Spacing(x, kSlopeSpacing, samplingStep / 8);
}

double CurvatureStep(double x, double samplingStep) {
  return Spacing(x, kCurvatureSpacing, samplingStep / 4);
}

Curve SlopeFromDifferences(const Curve& f, Bounds bounds, double samplingStep) {
  return [f, bounds, samplingStep](double x) {
    Point slope;
    slope.x = x;
    const double h = SlopeStep(x, samplingStep);
    const double right = x + h, left = x - h;
    if (!bounds.Contain(left) || !bounds.Contain(right)) return slope;
    const Point r = f(right);
    if (!r.defined) return slope;
    const Point l = f(left);
    if (!l.defined) return slope;
    // The steps as they came out after rounding x ± h.
    const Extended width = static_cast<Extended>(right) - left;
    slope.defined = true;
    slope.y = Finite((static_cast<Extended>(r.y) - l.y) / width);
    slope.noise = Finite(2 * ValueNoise({r.y, l.y}) / width);
    return slope;
  };
}

Curve CurvatureFromDifferences(const Curve& f, Bounds bounds, double samplingStep) {
  return [f, bounds, samplingStep](double x) {
    Point curvature;
    curvature.x = x;
    const double h = CurvatureStep(x, samplingStep);
    if (!bounds.Contain(x - h) || !bounds.Contain(x + h)) return curvature;
    const Point c = f(x);
    if (!c.defined) return curvature;
    // The second divided difference at spacing h and h/2 (on the steps as
    // x ± h rounded), combined by Richardson's step: the error falls from
    // h²·f⁗/12 to order h⁴, the rounding grows about sixfold.
    Extended value[2], noise[2];
    for (int k = 0; k < 2; ++k) {
      const double step = k == 0 ? h : h / 2;
      const double right = x + step, left = x - step;
      const Point r = f(right);
      if (!r.defined) return curvature;
      const Point l = f(left);
      if (!l.defined) return curvature;
      const Extended hr = static_cast<Extended>(right) - x;
      const Extended hl = static_cast<Extended>(x) - left;
      value[k] = 2 * ((static_cast<Extended>(r.y) - c.y) / hr - (static_cast<Extended>(c.y) - l.y) / hl) /
                 (hr + hl);
      noise[k] = 4 * ValueNoise({r.y, c.y, l.y}) * (1 / hr + 1 / hl) / (hr + hl);
    }
    curvature.defined = true;
    curvature.y = Finite((4 * value[1] - value[0]) / 3);
    curvature.noise = Finite((4 * noise[1] + noise[0]) / 3);
    return curvature;
  };
}

Curve Restricted(const Curve& curve, Bounds bounds) {
  return [curve, bounds](double x) {
    if (!bounds.Contain(x)) {
      Point none;
      none.x = x;
      return none;
    }
    return curve(x);
  };
}

}  // namespace analysis
