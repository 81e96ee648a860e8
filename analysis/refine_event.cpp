/*
 * Turns a change of sign seen in sampled readings into one double x. The curve itself is searched
 * first, through FindSignChange on a bracket whose end signs agree with the readings. Only when
 * neither bracket agrees does control pass to Brent's method on the primitive, whose extremum lies
 * where its derivative changes sign. A value missing inside a bracket ends the search at once,
 * with no wider bracket tried.
 */
#include "refine_event.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <boost/math/tools/minima.hpp>

#include "ordered_doubles.h"
#include "sign_change.h"

namespace analysis {
namespace {

// Boost caps the bits at half those of double, about 1.5e-8 relative.
constexpr int kBrentBits = 52;
constexpr std::uintmax_t kBrentIterations = 100;

struct NoValue {};

double Mid(double a, double b) {
  return static_cast<double>((static_cast<Extended>(a) + b) / 2);
}

}  // namespace

Located LocateChange(const Curve& curve, const SignEvent& event, Interval bounds, bool exact) {
  // Slopes read + over [0, 1] and - over [1, 2] give the bracket [0.5, 1.5] first, then [0, 2].
  const double tries[2][2] = {{event.before.x, event.after.x}, {event.before.lo, event.after.hi}};
  for (const auto& bracket : tries) {
    const double lo = std::max(bracket[0], bounds.from);
    const double hi = std::min(bracket[1], bounds.to);
    if (!(lo < hi)) continue;
    const Point a = curve(lo);
    // FindSignChange needs strictly opposite signs at its ends, so a mismatch moves on to the
    // wider bracket.
    if (SignOf(a) != event.before.sign) continue;
    const Point b = curve(hi);
    if (SignOf(b) != event.after.sign) continue;
    const SignChange change = FindSignChange(curve, a, b);
    switch (change.kind) {
      case SignChange::Zero: {
        // A run of zeros (a flat bottom of f′): its middle.
        const ZeroRun run = ExtendZeroRun(curve, change.lo, lo, hi);
        return {Located::Through, Mid(run.first.x, run.last.x)};
      }
      case SignChange::Adjacent: {
        const Point& u = change.lo;
        const Point& v = change.hi;
        if (exact && IsJump(curve, u, v, lo, hi)) return {Located::Break, v.x};
        // Neither double is an exact zero, so the one with the smaller |y| stands for it; a tie
        // takes the lower.
        return {Located::Through, std::fabs(u.y) <= std::fabs(v.y) ? u.x : v.x};
      }
      case SignChange::Failure:
        return {exact ? Located::Break : Located::Missed, change.lo.x};
    }
  }
  return {};
}

bool LocateChangeOrExtremum(const Curve& curve, const Curve& primitive, const SignEvent& event,
                            Interval bounds, bool exact, double& x) {
  const Located located = LocateChange(curve, event, bounds, exact);
  switch (located.kind) {
    case Located::Through:
    case Located::Break:
      x = located.x;
      return true;
    case Located::Missed:
      return false;
    case Located::NotFound:
      break;
  }
  const double lo = std::max(event.before.lo, bounds.from);
  const double hi = std::min(event.after.hi, bounds.to);
  const bool maximum = event.before.sign > 0;
  const auto cost = [&](double at) {
    Point p = primitive(at);
    // Negated, a maximum becomes the minimum that Brent's method seeks.
    if (maximum) p.y = -p.y;
    return p;
  };
  return lo < hi && BrentMinimum(cost, lo, hi, x);
}

bool BrentMinimum(const std::function<Point(double)>& cost, double lo, double hi, double& x) {
  // ±ln(1 + |cost|): the same order, and values small enough that the
  // minimiser's parabolas never overflow.
  const auto value = [&](double at) {
    const Point p = cost(at);
    if (!p.defined) throw NoValue{};
    // 1e308 becomes about 709, and -3 becomes -ln 4, about -1.39.
    return std::copysign(std::log1p(std::fabs(p.y)), p.y);
  };
  try {
    // Boost overwrites this count with the iterations used, hence a local copy.
    std::uintmax_t iterations = kBrentIterations;
    x = boost::math::tools::brent_find_minima(value, lo, hi, kBrentBits, iterations).first;
    return true;
  } catch (const NoValue&) {
    return false;
  }
}

}  // namespace analysis
