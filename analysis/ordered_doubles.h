// The doubles in their order, as whole numbers: a bisection over them ends
// on two adjacent doubles after 64 halvings at most, whatever the scale,
// where halving the real interval would take hundreds across the binades.
// Used wherever the study decides something "to adjacent doubles": a gap's
// end (the engine fails or not), a run of exact zeros, a corner.
#pragma once

#include <cstdint>
#include <functional>

#include "curve.h"

namespace analysis {

// The place of x among the doubles: increasing with x; -0 and +0 share 0.
std::int64_t KeyOf(double x);
double DoubleOf(std::int64_t key);

// How many doubles apart a and b are.
std::uint64_t KeyDistance(double a, double b);
// The double halfway between a and b in that order.
double KeyMidpoint(double a, double b);
// The double `steps` places after x (before it for negative steps), kept
// within [lo, hi].
double KeyStep(double x, std::int64_t steps, double lo, double hi);

// Two adjacent doubles: `near` on the side of the start, `far` on the other.
struct Transition {
  Point near;
  Point far;
};

// Bisection over the doubles from `start` toward `end`, where `onStartSide`
// holds for start and not for end: it ends on adjacent doubles where it
// changes. The predicate is the engine's own verdict (failed or not, zero or
// not), which a tolerance on a continuous function cannot stand for.
Transition BisectTransition(const Curve& curve, const Point& start, const Point& end,
                            const std::function<bool(const Point&)>& onStartSide);

// The double in [lo, hi] where `cost` of the curve is least, for a curve
// whose cost falls and then rises there (a corner, the bottom of |f|):
// golden section over the doubles themselves, so it ends on neighbours.
// A point without a value costs most.
Point DiscreteMinimum(const Curve& curve, double lo, double hi,
                      const std::function<Extended(const Point&)>& cost);

// The run of doubles around `zero` (a point where the curve is exactly 0)
// where it stays exactly 0, within [lo, hi]; with the nearest points outside
// it that are not 0, where the bounds leave room for them.
struct ZeroRun {
  Point first;
  Point last;
  bool hasBefore = false;
  Point before;
  bool hasAfter = false;
  Point after;
};
ZeroRun ExtendZeroRun(const Curve& curve, const Point& zero, double lo, double hi);

}  // namespace analysis
