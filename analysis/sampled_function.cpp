#include "sampled_function.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <boost/math/tools/minima.hpp>

#include "ordered_doubles.h"
#include "sign_change.h"

namespace analysis {
namespace {

// A step between samples this many times steeper than both its neighbours
// is looked into: a smooth curve changes its steps gradually.
constexpr Extended kSteepRatio = 4;
// A peak of |f| whose second difference is at least this share of its
// height is too sharp for a smooth maximum at the sampling step; a pole
// between samples gives about a third or more.
constexpr Extended kSharpPeak = 0.01L;
// Brent's method on -|f| around a sharp peak: a pole draws it into its gap.
constexpr int kPeakBits = 40;  // capped by Boost at half the digits of double
constexpr std::uintmax_t kPeakIterations = 80;

// Raised from inside the minimiser when f has no value at a point.
struct NoValue {
  Point point;
};

bool IsDefined(const Point& p) { return p.defined; }

bool Adjacent(const Point& a, const Point& b) { return KeyDistance(a.x, b.x) <= 1; }

// Bisection between two points with values whose steps differ: the half with
// the larger change is kept, so it ends on the steepest pair of adjacent
// doubles (a jump), or on a failed point.
void HuntSteepStep(const Curve& f, Point a, Point b, PointSet& points) {
  while (!Adjacent(a, b)) {
    const Point m = f(KeyMidpoint(a.x, b.x));
    if (!m.defined) {
      InsertGap(f, m, points);
      return;
    }
    const Extended left = std::fabs(static_cast<Extended>(m.y) - a.y);
    const Extended right = std::fabs(static_cast<Extended>(b.y) - m.y);
    (left >= right ? b : a) = m;
  }
  points.Insert(a);
  points.Insert(b);
}

// A change of sign between a and b: a zero, or a gap (or jump) across which
// f changes sign. The parts beside a gap are looked at again.
void HuntSignChange(const Curve& f, const Point& a, const Point& b, PointSet& points, int depth) {
  const SignChange change = FindSignChange(f, a, b);
  if (change.kind != SignChange::Failure) {
    points.Insert(change.lo);
    points.Insert(change.hi);
    return;
  }
  InsertGap(f, change.lo, points);
  // Another change may wait on either side of the gap (a zero beside a pole).
  if (depth >= 2) return;
  const auto& all = points.All();
  const auto at = std::find_if(all.begin(), all.end(),
                               [&](const Point& p) { return p.x == change.lo.x; });
  if (at == all.end()) return;
  const auto gapStart = std::find_if(std::make_reverse_iterator(at), all.rend(), IsDefined);
  const auto gapEnd = std::find_if(at, all.end(), IsDefined);
  const Point beforeGap = gapStart != all.rend() ? *gapStart : a;
  const Point afterGap = gapEnd != all.end() ? *gapEnd : b;
  if (SignOf(a) * SignOf(beforeGap) < 0) HuntSignChange(f, a, beforeGap, points, depth + 1);
  if (SignOf(afterGap) * SignOf(b) < 0) HuntSignChange(f, afterGap, b, points, depth + 1);
}

// Brent's method on -|f| between a and c, around a sharp peak at b: a pole
// where f keeps its sign lies in a gap that the search falls into.
void HuntSharpPeak(const Curve& f, const Point& a, const Point& c, PointSet& points) {
  // -ln(1 + |f|): the same order, and values small enough that the
  // minimiser's parabolas never overflow (f may reach 1e308).
  const auto negativeMagnitude = [&](double x) {
    const Point p = f(x);
    if (!p.defined) throw NoValue{p};
    return -std::log1p(std::fabs(p.y));
  };
  try {
    std::uintmax_t iterations = kPeakIterations;
    boost::math::tools::brent_find_minima(negativeMagnitude, a.x, c.x, kPeakBits, iterations);
  } catch (const NoValue& none) {
    InsertGap(f, none.point, points);
  }
}

}  // namespace

Grid MakeGrid(double lo, double hi, int intervals) {
  Grid grid;
  grid.lo = lo;
  grid.hi = hi;
  const Extended width = static_cast<Extended>(hi) - lo;
  grid.step = static_cast<double>(width / intervals);
  for (int i = 0; i <= intervals; ++i) {
    const double x = i == intervals ? hi : static_cast<double>(lo + width * i / intervals);
    if (grid.xs.empty() || x > grid.xs.back()) grid.xs.push_back(x);
  }
  if (lo < 0 && hi > 0) {
    const auto at = std::lower_bound(grid.xs.begin(), grid.xs.end(), 0.0);
    if (*at != 0) grid.xs.insert(at, 0.0);
  }
  return grid;
}

void PointSet::Insert(const Point& point) {
  const auto at = std::lower_bound(points_.begin(), points_.end(), point.x,
                                   [](const Point& p, double x) { return p.x < x; });
  if (at != points_.end() && at->x == point.x) return;
  points_.insert(at, point);
}

const Point* PointSet::Find(double x) const {
  const auto at = std::lower_bound(points_.begin(), points_.end(), x,
                                   [](const Point& p, double v) { return p.x < v; });
  return at != points_.end() && at->x == x ? &*at : nullptr;
}

std::vector<Point> SampleGrid(const Curve& f, const Grid& grid, Budget& budget) {
  std::vector<Point> samples;
  samples.reserve(grid.xs.size());
  for (std::size_t i = 0; i < grid.xs.size(); ++i) {
    samples.push_back(f(grid.xs[i]));
    budget.Advance(i + 1, grid.xs.size());
  }
  return samples;
}

void RefineDomainEdges(const Curve& f, PointSet& points) {
  const std::vector<Point> known = points.All();
  for (std::size_t i = 0; i + 1 < known.size(); ++i) {
    const Point& a = known[i];
    const Point& b = known[i + 1];
    if (a.defined == b.defined || Adjacent(a, b)) continue;
    const Transition t = BisectTransition(f, a, b, [&](const Point& p) { return p.defined == a.defined; });
    points.Insert(t.near);
    points.Insert(t.far);
  }
}

void InsertGap(const Curve& f, const Point& failed, PointSet& points) {
  points.Insert(failed);
  // The nearest known points on either side: the gap's edges lie between
  // them and the failed point (points found earlier may stand closer than
  // the samples the hunt started from).
  const std::vector<Point>& all = points.All();
  const auto at = std::lower_bound(all.begin(), all.end(), failed.x,
                                   [](const Point& p, double x) { return p.x < x; });
  const std::optional<Point> before = at != all.begin() ? std::optional<Point>(*(at - 1)) : std::nullopt;
  const std::optional<Point> after = at + 1 != all.end() ? std::optional<Point>(*(at + 1)) : std::nullopt;
  for (const auto& side : {before, after}) {
    if (!side || !side->defined) continue;
    const Transition edge = BisectTransition(f, *side, failed, IsDefined);
    points.Insert(edge.near);
    points.Insert(edge.far);
  }
}

void HuntBetweenSamples(const Curve& f, const std::vector<Point>& samples, PointSet& points) {
  const std::size_t n = samples.size();
  const auto step = [&](std::size_t i) {  // the change from sample i to i + 1
    return static_cast<Extended>(samples[i + 1].y) - samples[i].y;
  };
  const auto defined = [&](std::size_t i) { return i < n && samples[i].defined; };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Point& a = samples[i];
    const Point& b = samples[i + 1];
    if (!a.defined || !b.defined) continue;
    if (SignOf(a) * SignOf(b) < 0) {
      HuntSignChange(f, a, b, points, 0);
      continue;
    }
    // A steep step: both neighbouring steps (where there are any) far smaller.
    const Extended here = std::fabs(step(i));
    const bool hasBefore = i > 0 && defined(i - 1);
    const bool hasAfter = defined(i + 2);
    if (here > 0 && (hasBefore || hasAfter)) {
      const Extended before = hasBefore ? std::fabs(step(i - 1)) : 0;
      const Extended after = hasAfter ? std::fabs(step(i + 1)) : 0;
      const Extended noise = 16 * Ulp(std::max(std::fabs(a.y), std::fabs(b.y)));
      if (here > noise && here > kSteepRatio * std::max(before, after)) {
        HuntSteepStep(f, a, b, points);
        continue;
      }
    }
  }
  // Sharp peaks of |f|.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (!defined(i - 1) || !defined(i) || !defined(i + 1)) continue;
    const Extended left = std::fabs(static_cast<Extended>(samples[i - 1].y));
    const Extended mid = std::fabs(static_cast<Extended>(samples[i].y));
    const Extended right = std::fabs(static_cast<Extended>(samples[i + 1].y));
    if (mid == 0 || mid < left || mid < right) continue;
    if (2 * mid - left - right < kSharpPeak * mid) continue;
    HuntSharpPeak(f, samples[i - 1], samples[i + 1], points);
  }
}

}  // namespace analysis
