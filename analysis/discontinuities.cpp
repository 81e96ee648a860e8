#include "discontinuities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "ordered_doubles.h"

namespace analysis {
namespace {

// The approach is read at distances from the gap's centre growing
// geometrically (by 2 at least) from the edge outward, at most this many.
constexpr int kMostProbes = 48;
// ... and up to this many sampling steps, or this many times the edge's
// distance, whichever is more, but within half the room on that side.
constexpr double kReachSteps = 4;
constexpr double kReachEdges = 64;
// Growth without bound: each step toward the gap adds at least this share of
// the next one out (1/d and 1/√d add more, ln d the same, a finite limit
// approached like d or √d less: a half or 0.71).
constexpr Extended kSteadyGrowth = 0.9L;
// ... over at least this many consecutive outer steps.
constexpr int kGrowthSteps = 4;
// The probes nearest the edge whose values the rounding of a vanishing
// divisor may quantize.
constexpr std::size_t kQuantizedProbes = 2;

double Mid(double a, double b) {
  return static_cast<double>((static_cast<Extended>(a) + b) / 2);
}

// The values of f going outward from the edge at `direction` (-1 left, +1
// right) of `centre`, the edge's own first; stops at the first failure.
std::vector<Point> ProbesFrom(const Curve& f, const Point& edge, double centre, int direction,
                              double farEnd, double samplingStep) {
  std::vector<Point> probes{edge};
  const Extended nearest = std::max<Extended>(std::fabs(static_cast<Extended>(edge.x) - centre),
                                              Ulp(centre));
  const Extended room = std::fabs(static_cast<Extended>(farEnd) - centre) / 2;
  const Extended reach =
      std::min(room, std::max<Extended>(kReachSteps * samplingStep, kReachEdges * nearest));
  if (!(reach > 2 * nearest)) return probes;
  const Extended ratio = std::max<Extended>(
      2, std::pow(reach / nearest, static_cast<Extended>(1) / (kMostProbes - 1)));
  for (Extended d = nearest * ratio; d <= reach; d *= ratio) {
    const Point p = f(static_cast<double>(centre + direction * d));
    if (!p.defined) break;
    probes.push_back(p);
  }
  return probes;
}

Approach ReadApproach(const std::vector<Point>& probes) {
  Approach approach;
  approach.edge = probes.front();
  approach.sign = SignOf(probes.front());
  const std::size_t n = probes.size();
  if (n < 3) return approach;
  std::vector<Extended> size(n);
  for (std::size_t k = 0; k < n; ++k) size[k] = std::fabs(static_cast<Extended>(probes[k].y));
  // Growth toward the gap all the way to the edge, steady over the outer steps.
  // Next to the edge a divisor is a few roundings from 0 (1 + COS(X) at π is
  // d²/2, under the rounding of 1 for d < 1e-10), and the values of the
  // nearest probes are quantized by them: those may fall short of their
  // outer neighbour's by up to half.
  bool monotone = true;
  for (std::size_t k = 0; k + 1 < n; ++k)
    monotone = monotone && (size[k] >= size[k + 1] ||
                            (k < kQuantizedProbes && 2 * size[k] >= size[k + 1]));
  int steady = 0;
  constexpr Extended kLargest = std::numeric_limits<double>::max();
  for (std::size_t k = n - 1; k >= 1; --k) {
    // Past the double range the values stand still at the largest double:
    // that is growth beyond what can be written, not a limit.
    if (size[k - 1] >= kLargest) {
      ++steady;
      continue;
    }
    const Extended outer = size[k - 1] - size[k];
    const Extended further = k + 1 < n ? size[k] - size[k + 1] : outer;
    if (!(outer > 0) || outer < kSteadyGrowth * further) break;
    ++steady;
  }
  if (monotone && approach.sign != 0 && steady >= kGrowthSteps) {
    approach.kind = Approach::Unbounded;
    return approach;
  }
  // Settling: the changes shrink (or vanish) toward the edge over the first steps.
  const auto change = [&](std::size_t k) {
    return std::fabs(static_cast<Extended>(probes[k + 1].y) - probes[k].y);
  };
  bool settles = true;
  for (std::size_t k = 0; k + 2 < std::min<std::size_t>(n, 4); ++k)
    settles = settles && change(k) <= change(k + 1);
  approach.kind = settles ? Approach::Finite : Approach::Unclear;
  return approach;
}

// The shorter text of two doubles: where the jump lies between adjacent
// doubles, the one a person would write stands for it.
double Plainer(double a, double b) {
  char ta[32], tb[32];
  const auto la = std::to_chars(ta, ta + sizeof ta, a).ptr - ta;
  const auto lb = std::to_chars(tb, tb + sizeof tb, b).ptr - tb;
  return la < lb ? a : b;
}

}  // namespace

Discontinuities StudyDiscontinuities(const Curve& f, const Domain& domain, double samplingStep) {
  Discontinuities found;
  // The far ends of the stretches with values beside each gap.
  const auto farEndBefore = [&](double x) {
    for (auto it = domain.intervals.rbegin(); it != domain.intervals.rend(); ++it)
      if (it->to <= x) return it->from;
    return x;
  };
  const auto farEndAfter = [&](double x) {
    for (const Interval& interval : domain.intervals)
      if (interval.from >= x) return interval.to;
    return x;
  };
  for (const GapAt& gap : domain.gaps) {
    GapStudy study;
    study.gap = gap;
    const bool twoSided = gap.before && gap.after;
    const double middle = Mid(gap.failing.from, gap.failing.to);
    study.centre = twoSided ? middle : gap.before ? gap.failing.from : gap.failing.to;
    study.narrow = twoSided && static_cast<Extended>(gap.failing.to) - gap.failing.from < samplingStep;
    // A pole may stand in the gap's middle (TAN, a quotient's guard) or at
    // its end (LN(SIN(X)), where the domain stops at the pole): each side is
    // read toward the middle first, then toward its own end.
    double poleLeft = study.centre, poleRight = study.centre;
    if (gap.before) {
      const double far = farEndBefore(gap.before->x);
      study.left = ReadApproach(ProbesFrom(f, *gap.before, study.centre, -1, far, samplingStep));
      if (twoSided && !study.narrow && study.left.kind != Approach::Unbounded) {
        poleLeft = gap.failing.from;
        study.left = ReadApproach(ProbesFrom(f, *gap.before, poleLeft, -1, far, samplingStep));
      }
    }
    if (gap.after) {
      const double far = farEndAfter(gap.after->x);
      study.right = ReadApproach(ProbesFrom(f, *gap.after, study.centre, +1, far, samplingStep));
      if (twoSided && !study.narrow && study.right.kind != Approach::Unbounded) {
        poleRight = gap.failing.to;
        study.right = ReadApproach(ProbesFrom(f, *gap.after, poleRight, +1, far, samplingStep));
      }
    }
    const bool leftGrows = gap.before && study.left.kind == Approach::Unbounded;
    const bool rightGrows = gap.after && study.right.kind == Approach::Unbounded;
    if (leftGrows && rightGrows && poleLeft == poleRight) {
      found.asymptotes.push_back({poleLeft, VerticalAsymptote::Side::Both});
    } else if (leftGrows || rightGrows) {
      if (leftGrows) found.asymptotes.push_back({poleLeft, VerticalAsymptote::Side::Left});
      if (rightGrows) found.asymptotes.push_back({poleRight, VerticalAsymptote::Side::Right});
    } else if (study.narrow && study.left.kind == Approach::Finite &&
               study.right.kind == Approach::Finite) {
      // One limit when the two edges differ by no more than f changes over
      // as much again on either side, or by the rounding.
      const Point& l = study.left.edge;
      const Point& r = study.right.edge;
      const Extended step = std::fabs(static_cast<Extended>(r.y) - l.y);
      const Extended width = static_cast<Extended>(r.x) - l.x;
      Extended beside = 0;
      for (const auto& [edge, direction] : {std::pair{l, -1}, std::pair{r, +1}}) {
        const Point p = f(static_cast<double>(edge.x + direction * width));
        if (p.defined) beside = std::max(beside, std::fabs(static_cast<Extended>(p.y) - edge.y));
      }
      const Extended rounding = 64 * Ulp(std::max(std::fabs(l.y), std::fabs(r.y)));
      if (step <= 2 * beside + rounding)
        found.removable.push_back({study.centre, Mid(l.y, r.y)});
      else
        found.jumps.push_back({study.centre, l.y, r.y});
    }
    found.gaps.push_back(study);
  }
  for (const JumpAt& jump : domain.jumps)
    found.jumps.push_back({Plainer(jump.left.x, jump.right.x), jump.left.y, jump.right.y});
  const auto byX = [](const auto& a, const auto& b) { return a.x < b.x; };
  std::sort(found.jumps.begin(), found.jumps.end(), byX);
  std::sort(found.asymptotes.begin(), found.asymptotes.end(), byX);
  return found;
}

}  // namespace analysis
