/*
 * Maps doubles to consecutive integers and searches on those integers, so a search stops at
 * neighbouring doubles and not at a chosen tolerance. Bisection, minimum search and zero runs all
 * turn keys back into doubles before evaluating the curve. A zero run is found by growing steps
 * outward on each side, with the bisection then settling its exact edge.
 */
#include "ordered_doubles.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace analysis {
namespace {

// Key arithmetic: the keys span almost 2^64, their differences need more.
using Wide = __int128;

constexpr std::int64_t kMagnitudeBits = std::numeric_limits<std::int64_t>::max();

std::int64_t BitsOf(double x) {
  std::int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double FromBits(std::int64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// One side of a zero run: from the last zero known, outward by doubling steps
// until the curve is no longer 0 or the bound is reached, then bisection.
void ExtendSide(const Curve& curve, Point& edge, bool& hasOutside, Point& outside,
                double bound, int direction) {
  const auto isZero = [](const Point& p) { return p.defined && p.y == 0; };
  std::int64_t steps = 1;
  while (true) {
    if (edge.x == bound) return;  // the run reaches the bound
    const double x = direction > 0 ? KeyStep(edge.x, steps, edge.x, bound)
                                   : KeyStep(edge.x, -steps, bound, edge.x);
    const Point p = curve(x);
    if (!isZero(p)) {
      const Transition t = BisectTransition(curve, edge, p, isZero);
      edge = t.near;
      outside = t.far;
      hasOutside = true;
      return;
    }
    edge = p;
    // Steps of 1, 2, 4 reach 1, 3, 7 doubles out, so a long run costs few evaluations; the cap
    // keeps the doubling from overflowing.
    if (steps < (std::int64_t{1} << 62)) steps *= 2;
  }
}

}  // namespace

std::int64_t KeyOf(double x) {
  if (x == 0) return 0;
  const std::int64_t bits = BitsOf(x);
  // A negative double's bits grow with its magnitude, so the sign bit is dropped and the rest
  // negated: the double just below 0 gets -1.
  return bits >= 0 ? bits : -(bits & kMagnitudeBits);
}

double DoubleOf(std::int64_t key) {
  return key >= 0 ? FromBits(key) : -FromBits(-key);
}

std::uint64_t KeyDistance(double a, double b) {
  const Wide d = static_cast<Wide>(KeyOf(b)) - KeyOf(a);
  return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

double KeyMidpoint(double a, double b) {
  const Wide ka = KeyOf(a), kb = KeyOf(b);
  // The division truncates toward a, so doubles two or more apart get a point strictly between,
  // and neighbours give a back.
  return DoubleOf(static_cast<std::int64_t>(ka + (kb - ka) / 2));
}

double KeyStep(double x, std::int64_t steps, double lo, double hi) {
  const Wide k = static_cast<Wide>(KeyOf(x)) + steps;
  // The limits are applied to the wide key before the cast, which could not hold a step past the
  // 64-bit range.
  if (k <= KeyOf(lo)) return lo;
  if (k >= KeyOf(hi)) return hi;
  return DoubleOf(static_cast<std::int64_t>(k));
}

Transition BisectTransition(const Curve& curve, const Point& start, const Point& end,
                            const std::function<bool(const Point&)>& onStartSide) {
  Transition t{start, end};
  while (KeyDistance(t.near.x, t.far.x) > 1) {
    const Point mid = curve(KeyMidpoint(t.near.x, t.far.x));
    (onStartSide(mid) ? t.near : t.far) = mid;
  }
  return t;
}

Point DiscreteMinimum(const Curve& curve, double lo, double hi,
                      const std::function<Extended(const Point&)>& cost) {
  constexpr Extended kWorst = std::numeric_limits<Extended>::max();
  const auto costOf = [&](const Point& p) { return p.defined ? cost(p) : kWorst; };
  const auto at = [&](Wide k) { return curve(DoubleOf(static_cast<std::int64_t>(k))); };
  // Golden section on the keys: a < c < d < b, the least cost within [a, b].
  constexpr Extended kInner = 0.38196601125010515180L;  // (3 - √5) / 2
  const auto inset = [&](Wide a, Wide b) {
    return static_cast<Wide>(kInner * static_cast<Extended>(b - a));
  };
  Wide a = KeyOf(lo), b = KeyOf(hi);
  Wide c = a + inset(a, b), d = b - inset(a, b);
  Point pc = at(c), pd = at(d);
  while (b - a > 4) {
    if (costOf(pc) <= costOf(pd)) {
      b = d;
      d = c;
      pd = pc;
      c = a + inset(a, b);
      // When rounding puts c outside, pc is left as it was: the check below evaluates it anew, or
      // the loop ends and the final scan matches it by its own x.
      if (c > a && c < d) pc = at(c);
    } else {
      a = c;
      c = d;
      pc = pd;
      d = b - inset(a, b);
      if (d > c && d < b) pd = at(d);
    }
    if (b - a > 4 && !(a < c && c < d && d < b)) {  // too few doubles left for the ratio
      c = a + (b - a) / 3;
      d = b - (b - a) / 3;
      pc = at(c);
      pd = at(d);
    }
  }
  // The last few doubles, one by one.
  Point best;
  bool found = false;
  for (Wide k = a; k <= b; ++k) {
    const double x = DoubleOf(static_cast<std::int64_t>(k));
    const Point p = x == pc.x ? pc : x == pd.x ? pd : curve(x);
    // The strict test keeps the leftmost of equal costs; found lets the first point in even if no
    // point has a value.
    if (!found || costOf(p) < costOf(best)) {
      best = p;
      found = true;
    }
  }
  return best;
}

ZeroRun ExtendZeroRun(const Curve& curve, const Point& zero, double lo, double hi) {
  ZeroRun run;
  // Both sides grow from the same point, which is taken to be 0 without a test.
  run.first = run.last = zero;
  ExtendSide(curve, run.first, run.hasBefore, run.before, lo, -1);
  ExtendSide(curve, run.last, run.hasAfter, run.after, hi, +1);
  return run;
}

}  // namespace analysis
