#include "certified_zeros.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ball_reading.h"

namespace analysis {

namespace {

// Intervals are cut a little left of their middle, so that the cuts of a
// range symmetric about 0, or of whole numbers, miss the simple zeros
// (0, 1, -2) a formula often has: a zero at a cut is neither sign at the
// ends of the two halves, and only an exact one is caught there.
constexpr double kCut = 0.5 - 1.0 / 4096;

enum Sign { Negative = -1, Zero = 0, Positive = 1, Unsure = 2 };

Sign SignAt(BallReading& f, double x) {
  const Enclosure e = f.At(x);
  if (e.domain != Definedness::Defined) return Unsure;
  if (e.lower > 0) return Positive;
  if (e.upper < 0) return Negative;
  if (e.IsZero()) return Zero;
  return Unsure;
}

bool Opposite(Sign s, Sign t) {
  return (s == Negative && t == Positive) || (s == Positive && t == Negative);
}

// Neighbours that the halving leaves side by side become one interval: the
// undecided pieces around one double zero or one pole, and those beside a
// zero proved without f′, which could hold another zero beside it. What
// holds a proved zero still holds one, no longer known to be alone.
std::vector<IsolatedZero> Merge(std::vector<IsolatedZero> zeros) {
  std::sort(zeros.begin(), zeros.end(), [](const IsolatedZero& p, const IsolatedZero& q) {
    return p.lower < q.lower || (p.lower == q.lower && p.upper < q.upper);
  });
  std::vector<IsolatedZero> merged;
  for (const IsolatedZero& zero : zeros) {
    if (!merged.empty() && merged.back().upper >= zero.lower) {
      IsolatedZero& last = merged.back();
      const bool bothAlone = last.unique && zero.unique;
      if (!bothAlone) {
        last.upper = std::max(last.upper, zero.upper);
        last.certain = last.certain || zero.certain;
        last.unique = false;
        last.defined = last.defined && zero.defined;
        continue;
      }
    }
    merged.push_back(zero);
  }
  return merged;
}

// A proved interval halved by the sign at its middle, a point ball each
// time, down to the resolution: the zero stays inside and stays alone. It
// stops early where a middle's ball cannot tell the sign.
IsolatedZero Narrow(BallReading& f, double lo, double hi, Sign left, double minWidth, int steps) {
  for (int i = 0; i < steps && hi - lo > minWidth; ++i) {
    const double middle = lo + (hi - lo) / 2;
    if (!(lo < middle && middle < hi)) break;
    const Sign sign = SignAt(f, middle);
    if (sign == Zero) return {middle, middle, true, true, true};
    if (sign == Unsure) break;
    if (sign == left) lo = middle;
    else hi = middle;
  }
  return {lo, hi, true, true, true};
}

}  // namespace

ZeroIsolation IsolateZeros(const fcalcd::Reading& fReading, const fcalcd::Reading* fPrimeReading,
                           double a, double b, const IsolationLimits& limits,
                           const std::atomic<bool>* cancel) {
  ZeroIsolation result;
  if (!(a <= b)) return result;
  BallReading f(fReading, limits.precision);
  std::unique_ptr<BallReading> fPrime;
  if (fPrimeReading) fPrime = std::make_unique<BallReading>(*fPrimeReading, limits.precision);
  const double minWidth = (b - a) * limits.resolution;
  std::vector<IsolatedZero> found;

  // An exact zero at a point is proved there and then.
  auto zeroAtPoint = [&](double x) {
    if (f.At(x).IsZero()) found.push_back({x, x, true, true, true});
  };
  zeroAtPoint(a);
  if (b != a) zeroAtPoint(b);

  std::vector<std::pair<double, double>> pending{{a, b}};
  while (!pending.empty()) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      result.outcome = ZeroIsolation::Cancelled;
      break;
    }
    if (result.intervals == limits.maxIntervals) {
      result.outcome = ZeroIsolation::OutOfBudget;
      break;
    }
    ++result.intervals;
    const auto [lo, hi] = pending.back();
    pending.pop_back();

    const Enclosure e = f.Over(lo, hi);
    if (e.domain == Definedness::Undefined || e.ExcludesZero()) continue;
    // f is 0 all along (TRONCA(X) on [0, 1)): a run of zeros, not one.
    if (e.IsZero()) {
      found.push_back({lo, hi, true, lo == hi, true});
      continue;
    }

    if (e.continuous && lo < hi) {
      const Sign left = SignAt(f, lo);
      const Sign right = SignAt(f, hi);
      bool monotone = false;
      if (fPrime) {
        const Enclosure d = fPrime->Over(lo, hi);
        monotone = d.domain == Definedness::Defined && d.ExcludesZero();
      }
      if (monotone) {
        if (Opposite(left, right)) {
          found.push_back(Narrow(f, lo, hi, left, minWidth, limits.narrowSteps));
          continue;
        }
        // At most one zero, and it is not inside: both ends of one sign, or
        // an end that is the zero (proved when that end was cut).
        if ((left == right && left != Unsure) || left == Zero || right == Zero) continue;
      }
    }

    const double cut = lo + (hi - lo) * kCut;
    const bool canCut = hi - lo > minWidth && lo < cut && cut < hi;
    if (!canCut) {
      const bool crossing =
          e.continuous && lo < hi && Opposite(SignAt(f, lo), SignAt(f, hi));
      found.push_back({lo, hi, crossing, false, e.domain == Definedness::Defined});
      continue;
    }
    zeroAtPoint(cut);
    // The right half below the left, so the left is taken first.
    pending.push_back({cut, hi});
    pending.push_back({lo, cut});
  }
  result.zeros = Merge(std::move(found));
  return result;
}

}  // namespace analysis
