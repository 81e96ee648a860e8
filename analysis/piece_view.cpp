/*
 * Looks f up among the sorted samples and evaluates the curve only where x matches none exactly.
 */
#include "piece_view.h"

#include <algorithm>

namespace analysis {

Point PieceView::F(double x) const {
  const auto at = std::lower_bound(samples.begin(), samples.end(), x,
                                   [](const Point& p, double v) { return p.x < v; });
  if (at != samples.end() && at->x == x) return *at;
  return (*f)(x);
}

}  // namespace analysis
