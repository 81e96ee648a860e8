#include "parity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace analysis {
namespace {

// The same formula at x and -x may round differently (the terms of a sum
// swap places): equal within this share of the values, or of the largest
// value met, counts as equal.
constexpr Extended kRelative = 1e-12L;
constexpr Extended kOfLargest = 1e-15L;

}  // namespace

ParityCheck CheckParity(const Curve& f, const PointSet& points, double rangeLo, double rangeHi) {
  ParityCheck check;
  if (!(rangeLo < 0 && rangeHi > 0)) return check;
  const double reach = std::min(-rangeLo, rangeHi);
  std::vector<std::pair<Point, Point>> pairs;
  Extended largest = 0;
  for (const Point& p : points.All()) {
    if (p.x < 0 || p.x > reach) continue;
    const Point* mirrored = points.Find(-p.x);
    const Point q = mirrored != nullptr ? *mirrored : f(-p.x);
    if (p.defined != q.defined) return check;  // the domain is not symmetric
    if (!p.defined) continue;
    pairs.push_back({p, q});
    largest = std::max({largest, std::fabs(static_cast<Extended>(p.y)),
                        std::fabs(static_cast<Extended>(q.y))});
  }
  if (pairs.empty()) return check;
  bool even = true, odd = true;
  for (const auto& [p, q] : pairs) {
    const Extended a = p.y, b = q.y;
    const Extended tolerance = kRelative * std::max(std::fabs(a), std::fabs(b)) + kOfLargest * largest;
    even = even && std::fabs(a - b) <= tolerance;
    odd = odd && std::fabs(a + b) <= tolerance;
  }
  check.points = static_cast<int>(pairs.size());
  check.parity = even ? Parity::Even : odd ? Parity::Odd : Parity::None;
  return check;
}

}  // namespace analysis
