#include "infinity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace analysis {
namespace {

// x grows by √17 from max(1, |end|) up to 2^52. From there on every double
// is a whole number, where X - TRONCA(X) is 0 and would pass for settling
// (and from 2^63 the engine's sine and cosine give 0); the irrational ratio
// keeps the points off the whole numbers below it too.
constexpr double kGrowth = 4.1231056256176605;
constexpr double kFarthest = 0x1p52;
// A sequence settles over a window of this many steps when each step changes
// it by at most `settled` of its size. Where the steps shrink by a steady
// ratio, Richardson's step adds the rest of their geometric series.
constexpr int kWindow = 3;
constexpr Extended kSteadyRatio = 0.25L;
constexpr Extended kFlatSettled = 1e-6L;       // y
constexpr Extended kSlopeSettled = 1e-9L;      // m
constexpr Extended kInterceptSettled = 1e-6L;  // q
// The rounding of f's values that q may carry, in units in the last place.
constexpr Extended kRoundingUlps = 64;

struct Settled {
  bool settled = false;
  Extended limit = 0;     // the estimate
  Extended lastStep = 0;  // the size of the steps left: what the estimate cannot tell from 0
};

// Whether s[end - kWindow .. end] settles, and toward what.
Settled Settles(const std::vector<Extended>& s, std::size_t end, Extended settled) {
  Settled result;
  if (end < kWindow) return result;
  const Extended size = std::max<Extended>(1, std::fabs(s[end]));
  Extended step[kWindow];
  for (int j = 0; j < kWindow; ++j) {
    step[j] = s[end - kWindow + 1 + j] - s[end - kWindow + j];
    if (std::fabs(step[j]) > settled * size) return result;
  }
  result.settled = true;
  result.limit = s[end];
  const Extended last = step[kWindow - 1], before = step[kWindow - 2];
  const Extended ratio = before != 0 ? last / before : 0;
  const Extended earlier = step[0] != 0 ? before / step[0] : 0;
  if (ratio > 0 && ratio < 1 && std::fabs(ratio - earlier) <= kSteadyRatio * earlier)
    result.limit += last * ratio / (1 - ratio);
  result.lastStep = std::max(std::fabs(last), std::fabs(before));
  return result;
}

// m and q of y = m·x + q + c/x through three points (Cramer's rule on the
// rows x, 1, 1/x).
void FitLine(const Extended* x, const Extended* y, Extended& m, Extended& q) {
  const auto det = [](Extended a1, Extended b1, Extended c1, Extended a2, Extended b2, Extended c2,
                      Extended a3, Extended b3, Extended c3) {
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
  };
  const Extended t0 = 1 / x[0], t1 = 1 / x[1], t2 = 1 / x[2];
  const Extended d = det(x[0], 1, t0, x[1], 1, t1, x[2], 1, t2);
  m = det(y[0], 1, t0, y[1], 1, t1, y[2], 1, t2) / d;
  q = det(x[0], y[0], t0, x[1], y[1], t1, x[2], y[2], t2) / d;
}

// An estimate rounded to what its last steps leave sure: to 0 where they
// cannot tell it from 0, and to the decimal place of its uncertainty where
// that is well above the double's own resolution (3·X - 2 reads q = -2, not
// -1.9999999999984).
double Plain(const Settled& s) {
  const Extended uncertainty = 8 * s.lastStep;
  if (std::fabs(s.limit) <= uncertainty) return 0.0;
  if (uncertainty <= 1024 * Ulp(static_cast<double>(s.limit))) return static_cast<double>(s.limit);
  const Extended unit = std::pow(static_cast<Extended>(10), std::ceil(std::log10(uncertainty)));
  return static_cast<double>(std::round(s.limit / unit) * unit);
}

}  // namespace

std::optional<AtInfinity> EstimateAtInfinity(const Curve& f, int side, double start) {
  std::vector<Extended> xs, ys;
  for (double magnitude = std::max(1.0, std::fabs(start)); magnitude <= kFarthest;
       magnitude *= kGrowth) {
    const Point p = f(side * magnitude);
    // Past the double range the values are all the largest double: they
    // stand still without settling.
    if (!p.defined || std::fabs(p.y) >= std::numeric_limits<double>::max()) break;
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  const std::size_t n = xs.size();
  if (n < kWindow + 2) return std::nullopt;

  // Horizontal: the farthest values settle.
  const Settled flat = Settles(ys, n - 1, kFlatSettled);
  if (flat.settled) return AtInfinity{side, AtInfinity::Kind::Horizontal, 0, Plain(flat)};

  // Oblique: y = m·x + q + c/x through each three neighbouring points; the
  // slopes and intercepts so found settle, at the first stretch where they
  // do. Farther out the rounding of f outgrows what is asked of q (COS(X) - X
  // rounds to -X there, and would seem to settle).
  std::vector<Extended> m(n), q(n);
  for (std::size_t k = 2; k < n; ++k) FitLine(&xs[k - 2], &ys[k - 2], m[k], q[k]);
  for (std::size_t k = kWindow + 2; k < n; ++k) {
    if (kRoundingUlps * Ulp(static_cast<double>(ys[k])) >
        kInterceptSettled * std::max<Extended>(1, std::fabs(q[k])))
      break;
    const Settled slope = Settles(m, k, kSlopeSettled);
    const Settled intercept = Settles(q, k, kInterceptSettled);
    if (!slope.settled || !intercept.settled) continue;
    const double estimate = Plain(slope);
    if (estimate == 0) return std::nullopt;  // flat, yet its values did not settle
    return AtInfinity{side, AtInfinity::Kind::Oblique, estimate, Plain(intercept)};
  }
  return std::nullopt;
}

}  // namespace analysis
