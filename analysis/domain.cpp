/*
 * Splits the points, in one pass, into maximal runs with or without values: the former become
 * intervals cut into pieces at jumps, the latter gaps.
 */
#include "domain.h"

#include "ordered_doubles.h"
#include "sign_change.h"

namespace analysis {

Domain ReadDomain(const Curve& f, const PointSet& points) {
  Domain domain;
  const std::vector<Point>& all = points.All();
  const std::size_t n = all.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j + 1 < n && all[j + 1].defined == all[i].defined) ++j;
    if (all[i].defined) {
      domain.intervals.push_back({all[i].x, all[j].x});
      // Jumps: adjacent doubles with values that the jump test calls a step.
      double pieceStart = all[i].x;
      for (std::size_t k = i; k < j; ++k) {
        const Point& u = all[k];
        const Point& v = all[k + 1];
        if (KeyDistance(u.x, v.x) != 1) continue;
        // At the run's ends u.x or v.x stands in for the missing neighbour, so the jump test never
        // gets a failing point as bound.
        const double lo = k > i ? all[k - 1].x : u.x;
        const double hi = k + 2 <= j ? all[k + 2].x : v.x;
        if (!IsJump(f, u, v, lo, hi)) continue;
        domain.jumps.push_back({u, v});
        domain.pieces.push_back({pieceStart, u.x});
        pieceStart = v.x;
      }
      // Closes the last piece; without jumps it is the whole interval.
      domain.pieces.push_back({pieceStart, all[j].x});
    } else {
      GapAt gap;
      gap.failing = {all[i].x, all[j].x};
      // Runs alternate, so this neighbour has a value.
      if (i > 0) gap.before = all[i - 1];
      if (j + 1 < n) gap.after = all[j + 1];
      domain.gaps.push_back(gap);
    }
    i = j + 1;
  }
  return domain;
}

}  // namespace analysis
