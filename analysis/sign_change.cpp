#include "sign_change.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <boost/math/tools/toms748_solve.hpp>

#include "ordered_doubles.h"

namespace analysis {
namespace {

// TOMS 748 closes in on the change in few evaluations; it stops once its
// bracket is this many doubles wide, and bisection over the doubles takes the
// last steps, since the engine's sign at neighbouring doubles is not the sign
// of a continuous function that a tolerance assumes.
constexpr std::uint64_t kCloseEnough = 4;
constexpr std::uintmax_t kSolverIterations = 60;

// How far, in doubles, the jump test looks on either side of the step.
constexpr std::int64_t kJumpReach = std::int64_t{1} << 24;

// A jump must stand this many units in the last place clear of the values.
constexpr Extended kJumpNoiseUlps = 1024;

// Raised from inside the solver when the curve has no value at a point.
struct NoValue {
  Point point;
};

}  // namespace

SignChange FindSignChange(const Curve& curve, const Point& lo, const Point& hi) {
  // The solver works in extended precision on the values, so no difference of
  // two large values overflows; every point it asks for is rounded to double
  // first, and the points are kept to recover the bracket's values.
  std::vector<Point> seen{lo, hi};
  const auto value = [&](Extended x) -> Extended {
    const Point p = curve(static_cast<double>(x));
    if (!p.defined) throw NoValue{p};
    seen.push_back(p);
    return p.y;
  };
  const auto closeEnough = [](Extended a, Extended b) {
    return KeyDistance(static_cast<double>(a), static_cast<double>(b)) <= kCloseEnough;
  };
  const auto pointAt = [&](double x) {
    for (const Point& p : seen)
      if (p.x == x) return p;
    return curve(x);
  };
  SignChange change;
  try {
    std::uintmax_t iterations = kSolverIterations;
    const auto bracket = boost::math::tools::toms748_solve(
        value, static_cast<Extended>(lo.x), static_cast<Extended>(hi.x),
        static_cast<Extended>(lo.y), static_cast<Extended>(hi.y), closeEnough, iterations);
    Point a = pointAt(static_cast<double>(bracket.first));
    Point b = pointAt(static_cast<double>(bracket.second));
    if (!a.defined || !b.defined) return {SignChange::Failure, a.defined ? b : a, a.defined ? b : a};
    if (a.y == 0 || b.y == 0) {
      const Point& z = a.y == 0 ? a : b;
      return {SignChange::Zero, z, z};
    }
    // Bisection over the doubles; a and b keep opposite signs.
    const bool aPositive = a.y > 0;
    while (KeyDistance(a.x, b.x) > 1) {
      const Point m = curve(KeyMidpoint(a.x, b.x));
      if (!m.defined) return {SignChange::Failure, m, m};
      if (m.y == 0) return {SignChange::Zero, m, m};
      ((m.y > 0) == aPositive ? a : b) = m;
    }
    change = {SignChange::Adjacent, a, b};
  } catch (const NoValue& none) {
    change = {SignChange::Failure, none.point, none.point};
  }
  return change;
}

bool IsJump(const Curve& curve, const Point& u, const Point& v, double lo, double hi) {
  const Extended step = std::fabs(static_cast<Extended>(v.y) - u.y);
  const double largest = std::max(std::fabs(u.y), std::fabs(v.y));
  if (step <= kJumpNoiseUlps * Ulp(largest)) return false;
  Extended change = 0;
  const double left = KeyStep(u.x, -kJumpReach, lo, u.x);
  if (left != u.x) {
    const Point p = curve(left);
    if (p.defined) change = std::max(change, std::fabs(static_cast<Extended>(u.y) - p.y));
  }
  const double right = KeyStep(v.x, kJumpReach, v.x, hi);
  if (right != v.x) {
    const Point p = curve(right);
    if (p.defined) change = std::max(change, std::fabs(static_cast<Extended>(p.y) - v.y));
  }
  return step > change;
}

}  // namespace analysis
