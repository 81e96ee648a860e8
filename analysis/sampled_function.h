// What the study knows of f: its values at the sampling grid and at every
// point that the refinements added, in order of x. The sampling finds the
// domain's gaps that it meets; the hunts look between samples for the narrow
// gaps that the engine's guards make (a divisor within 1e-6 of 0 fails), and
// for the zeros and the jumps.
#pragma once

#include <cstddef>
#include <vector>

#include "budget.h"
#include "curve.h"

namespace analysis {

// The sampling points: `intervals` equal steps from lo to hi, both ends
// included, and x = 0 where the range holds it (formulas divide by X more
// than by anything, and 0 is where their one missing double usually is).
struct Grid {
  std::vector<double> xs;
  double lo = 0;
  double hi = 0;
  double step = 0;
};
Grid MakeGrid(double lo, double hi, int intervals);

// Points in increasing x, each x once.
class PointSet {
public:
  const std::vector<Point>& All() const { return points_; }
  // Adds a point (a second reading of the same x is dropped).
  void Insert(const Point& point);
  // The point at exactly x, if known.
  const Point* Find(double x) const;

private:
  std::vector<Point> points_;
};

// The grid's values; reports progress as it goes.
std::vector<Point> SampleGrid(const Curve& f, const Grid& grid, Budget& budget);

// Between neighbours of which one has a value and the other not, the edge on
// adjacent doubles (the last double of the gap by bisection on the failure).
void RefineDomainEdges(const Curve& f, PointSet& points);

// Between neighbouring samples that both have values, what could hide a
// narrow gap is examined before anything else is said about it: a change of
// sign (a pole across which f changes sign, or a zero), a step far steeper
// than its neighbours (a pole, or a jump), and a peak of |f| too sharp for a
// smooth maximum (a pole where f keeps its sign). Each ends on a zero, on a
// pair of adjacent doubles (a zero or a jump, told apart later), or on a
// failed point, whose gap is then bounded on both sides.
void HuntBetweenSamples(const Curve& f, const std::vector<Point>& samples, PointSet& points);

// A failed point inside a stretch believed whole: the gap around it, bounded
// on adjacent doubles between it and the nearest known points with values.
void InsertGap(const Curve& f, const Point& failed, PointSet& points);

}  // namespace analysis
