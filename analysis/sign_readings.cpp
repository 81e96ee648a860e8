#include "sign_readings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace analysis {
namespace {

// The rounding that may hide in a difference of engine values, in units in
// the last place of the largest.
constexpr Extended kDifferenceNoiseUlps = 16;

int SignOfDifference(Extended d, Extended noise) {
  if (d == 0) return 0;
  if (std::fabs(d) <= noise) return 2;  // unsure
  return d > 0 ? 1 : -1;
}

// A value past the double range is held at the largest double: a run of
// them is no flat stretch, and one beside a smaller value no bend.
bool Clamped(const Point& p) { return std::fabs(p.y) == std::numeric_limits<double>::max(); }

Extended Noise(std::initializer_list<double> values) {
  double largest = 0;
  for (const double v : values) largest = std::max(largest, std::fabs(v));
  return kDifferenceNoiseUlps * Ulp(largest);
}

}  // namespace

std::vector<Reading> SlopeReadings(const std::vector<Point>& points) {
  std::vector<Reading> readings;
  readings.reserve(points.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[i + 1];
    // From a value to a larger one held at the largest double, f still rose.
    if (Clamped(a) && Clamped(b) && a.y == b.y) continue;
    const int sign = SignOfDifference(static_cast<Extended>(b.y) - a.y, Noise({a.y, b.y}));
    if (sign == 2) continue;
    const double mid = static_cast<double>((static_cast<Extended>(a.x) + b.x) / 2);
    readings.push_back({mid, a.x, b.x, sign});
  }
  return readings;
}

std::vector<Reading> CurvatureReadings(const std::vector<Point>& points) {
  std::vector<Reading> readings;
  readings.reserve(points.size());
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    const Point& c = points[i + 1];
    if (Clamped(a) || Clamped(b) || Clamped(c)) continue;
    const Extended left = static_cast<Extended>(b.x) - a.x;
    const Extended right = static_cast<Extended>(c.x) - b.x;
    // Compared as (c - b)·left against (b - a)·right: the sign of the second
    // divided difference without dividing.
    const Extended d = (static_cast<Extended>(c.y) - b.y) * left -
                       (static_cast<Extended>(b.y) - a.y) * right;
    const Extended noise = Noise({a.y, b.y, c.y}) * (left + right);
    const int sign = SignOfDifference(d, noise);
    if (sign == 2) continue;
    readings.push_back({b.x, a.x, c.x, sign});
  }
  return readings;
}

SignPattern ReadPattern(const std::vector<Reading>& readings) {
  SignPattern pattern;
  const std::size_t n = readings.size();
  std::size_t i = 0;
  int lastSign = 0;
  const Reading* last = nullptr;
  while (i < n) {
    if (readings[i].sign != 0) {
      const Reading& r = readings[i];
      if (last != nullptr && r.sign != lastSign) pattern.changes.push_back({*last, r});
      last = &r;
      lastSign = r.sign;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < n && readings[j + 1].sign == 0) ++j;
    const int after = j + 1 < n ? readings[j + 1].sign : 0;
    if (j > i) {
      pattern.stretches.push_back({readings[i], readings[j], lastSign, after});
      last = nullptr;  // the stretch itself stands between the signs around it
      lastSign = 0;
    }
    i = j + 1;
  }
  return pattern;
}

int MostReadings(const std::vector<Reading>& readings, double from, double to) {
  int balance = 0;
  for (const Reading& r : readings)
    if (r.x > from && r.x < to) balance += r.sign;
  return balance > 0 ? 1 : balance < 0 ? -1 : 0;
}

}  // namespace analysis
