#include "zeros.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ordered_doubles.h"
#include "sign_change.h"

namespace analysis {
namespace {

// A near-zero extremum is searched for an exact zero over this many doubles
// on either side (its x is sure to a few doubles where f has the digits).
constexpr std::int64_t kTouchReach = std::int64_t{1} << 20;

constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();

double Mid(double a, double b) {
  return static_cast<double>((static_cast<Extended>(a) + b) / 2);
}

bool IsZero(const Point& p) { return p.defined && p.y == 0; }

struct Run {
  ZeroRun run;
  int signBefore = 0;
  int signAfter = 0;
};

// The domain interval that holds x.
const Interval* IntervalOf(const Domain& domain, double x) {
  for (const Interval& interval : domain.intervals)
    if (x >= interval.from && x <= interval.to) return &interval;
  return nullptr;
}

}  // namespace

ZerosAndSign StudyZeros(const Curve& f, const Domain& domain, const std::vector<Point>& nearZero,
                        double samplingStep, double rangeLo, double rangeHi, PointSet& points) {
  std::vector<Run> runs;
  const auto inKnownRun = [&](double x) {
    return std::any_of(runs.begin(), runs.end(), [x](const Run& r) {
      return x >= r.run.first.x && x <= r.run.last.x;
    });
  };
  // The neighbours of x among the known points within its interval, as bounds.
  const auto boundsAround = [&](double x, const Interval& interval) {
    const auto& all = points.All();
    const auto at = std::lower_bound(all.begin(), all.end(), x,
                                     [](const Point& p, double v) { return p.x < v; });
    double lo = interval.from, hi = interval.to;
    for (auto it = at; it != all.begin();) {
      --it;
      if (it->x < x && !IsZero(*it)) {
        lo = std::max(lo, it->x);
        break;
      }
    }
    for (auto it = at; it != all.end(); ++it)
      if (it->x > x && !IsZero(*it)) {
        hi = std::min(hi, it->x);
        break;
      }
    return Interval{lo, hi};
  };
  const auto addRun = [&](const Point& zero, const Interval& interval) {
    if (inKnownRun(zero.x)) return;
    const Interval bounds = boundsAround(zero.x, interval);
    Run r;
    r.run = ExtendZeroRun(f, zero, bounds.from, bounds.to);
    for (const Point& p : {r.run.first, r.run.last}) points.Insert(p);
    if (r.run.hasBefore) {
      points.Insert(r.run.before);
      r.signBefore = SignOf(r.run.before);
    } else if (r.run.first.x == rangeLo) {  // read the sign just outside the range
      r.signBefore = SignOf(f(KeyStep(rangeLo, -1, kLowest, rangeLo)));
    }
    if (r.run.hasAfter) {
      points.Insert(r.run.after);
      r.signAfter = SignOf(r.run.after);
    } else if (r.run.last.x == rangeHi) {
      r.signAfter = SignOf(f(KeyStep(rangeHi, 1, rangeHi, kHighest)));
    }
    runs.push_back(r);
  };

  // Exact zeros that the samples and the hunts met.
  std::vector<Point> exactZeros;
  for (const Point& p : points.All())
    if (IsZero(p)) exactZeros.push_back(p);
  for (const Point& p : exactZeros)
    if (const Interval* interval = IntervalOf(domain, p.x)) addRun(p, *interval);
  // Zeros that touch: an extremum at 0, or one near 0 with a 0 a few doubles off.
  for (Point p : nearZero) {
    const Interval* interval = IntervalOf(domain, p.x);
    if (interval == nullptr) continue;
    if (!IsZero(p)) {
      const double lo = KeyStep(p.x, -kTouchReach, interval->from, p.x);
      const double hi = KeyStep(p.x, kTouchReach, p.x, interval->to);
      p = DiscreteMinimum(f, lo, hi, [](const Point& q) { return std::fabs(static_cast<Extended>(q.y)); });
    }
    if (IsZero(p)) addRun(p, *interval);
  }

  ZerosAndSign result;
  for (const Run& r : runs) {
    const double first = r.run.first.x, last = r.run.last.x;
    Zero zero;
    if (static_cast<Extended>(last) - first >= samplingStep) {
      zero = {first, Zero::Kind::Interval, last};
    } else {
      double x = first;
      if (first != last) {
        const double mid = Mid(first, last);
        if (IsZero(f(mid))) x = mid;
      }
      const bool crosses = r.signBefore * r.signAfter < 0;
      zero = {x, crosses ? Zero::Kind::Crossing : Zero::Kind::Touch, x};
    }
    result.zeros.push_back(zero);
  }
  // Crossings between adjacent doubles of opposite signs that do not jump.
  const auto isJump = [&](const Point& u) {
    return std::any_of(domain.jumps.begin(), domain.jumps.end(),
                       [&](const JumpAt& j) { return j.left.x == u.x; });
  };
  const std::vector<Point>& all = points.All();
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    const Point& u = all[i];
    const Point& v = all[i + 1];
    if (!u.defined || !v.defined || SignOf(u) * SignOf(v) >= 0) continue;
    if (KeyDistance(u.x, v.x) != 1 || isJump(u)) continue;
    const double x = std::fabs(u.y) <= std::fabs(v.y) ? u.x : v.x;
    result.zeros.push_back({x, Zero::Kind::Crossing, x});
  }
  std::sort(result.zeros.begin(), result.zeros.end(),
            [](const Zero& a, const Zero& b) { return a.x < b.x; });

  // The sign, interval by interval of the domain: cut at the zeros and at
  // the jumps across which the sign changes.
  for (const Interval& interval : domain.intervals) {
    struct Cut {
      double end;     // where the stretch before it ends
      double start;   // where the one after it starts
      bool zeroStretch;
    };
    std::vector<Cut> cuts;
    for (const Zero& z : result.zeros)
      if (z.x >= interval.from && z.to <= interval.to)
        cuts.push_back({z.x, z.to, z.kind == Zero::Kind::Interval});
    for (const JumpAt& j : domain.jumps)
      if (j.left.x >= interval.from && j.right.x <= interval.to && SignOf(j.left) != SignOf(j.right))
        cuts.push_back({j.left.x, j.right.x, false});
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.end < b.end; });
    double start = interval.from;
    const auto emit = [&](double from, double to) {
      if (!(from < to)) return;
      // The sign of the first point inside with a sign.
      int sign = 0;
      for (const Point& p : all)
        if (p.x > from && p.x < to && SignOf(p) != 0) {
          sign = SignOf(p);
          break;
        }
      if (sign == 0) sign = SignOf(f(Mid(from, to)));
      if (sign != 0) result.sign.push_back({from, to, sign});
    };
    for (const Cut& cut : cuts) {
      emit(start, cut.end);
      if (cut.zeroStretch) result.sign.push_back({cut.end, cut.start, 0});
      start = cut.start;
    }
    emit(start, interval.to);
  }
  return result;
}

}  // namespace analysis
