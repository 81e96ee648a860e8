/*
 * Turns a function's one-sided limits into its vertical, horizontal and oblique asymptotes. One
 * pass over the limits sends those at finite points to `found` and those at an infinity to
 * `slanted`, which is appended at the end, so vertical lines come first. An infinite limit at an
 * infinity leads to two further limits, for slope and then intercept. Both merges look only at the
 * last entry stored, so the limits that belong together must arrive next to each other.
 */
#include "asymptotes.h"

#include <cmath>

#include "analysis/symbolic.h"
#include "real_reading.h"

namespace analysis {

using GiNaC::ex;

namespace {

// f(x)/x and f(x) - m·x, for the samples where the series fails.
struct Line {
  const RealReading* f;
  long double slope = 0;
  bool overX = false;
};

long double EvaluateLine(const void* context, long double x, bool& defined) {
  const Line& line = *static_cast<const Line*>(context);
  const RealValue v = line.f->At(x);
  // The value is computed even where f has none, so a caller must look at `defined` first.
  defined = v.kind == RealValue::Value;
  return line.overX ? v.value / x : v.value - line.slope * x;
}

bool SameValue(const LinePoint& a, const LinePoint& b) {
  if (a.isExact && b.isExact) return GiNaC::normal(a.exact - b.exact).is_zero();
  // The tolerance is relative above 1 and absolute below: 1e-3 at 1e6, 1e-9 at 0.
  return std::fabs(a.precise - b.precise) <= 1e-9L * std::max(1.0L, std::fabs(a.precise));
}

// The slant line at one infinity, if f has one there.
bool Slant(const ex& f, const RealReading& real, const LinePoint& at, double room,
           Asymptote& out) {
  const Side side = at.value > 0 ? Side::Left : Side::Right;
  Line overX{&real, 0, true};
  const LimitValue m =
      OneSidedLimit(LimitTarget{f / SymbolX(), EvaluateLine, &overX, 1e12}, at,
                    side, room);
  // A zero slope here means f grows without bound but slower than any line, as SQRT(X) does, so no
  // line fits. For (x²+1)/x, m = 1 and the rest 1/x gives q = 0.
  if (m.kind != LimitValue::Finite || m.value.value == 0) return false;
  Line minusLine{&real, m.value.precise, false};
  // The series needs m exactly: with an estimate of it, only the samples.
  const ex rest = m.value.isExact ? f - m.value.exact * SymbolX() : ex();
  const LimitValue q = OneSidedLimit(LimitTarget{rest, EvaluateLine, &minusLine, 1e8}, at, side, room);
  // A slope alone is not enough: x + sin x has m = 1, but sin x settles on no intercept.
  if (q.kind != LimitValue::Finite) return false;
  out.kind = Asymptote::Oblique;
  out.slope = m.value;
  out.intercept = q.value;
  out.certain = m.certain && q.certain;
  return true;
}

}  // namespace

std::vector<Asymptote> FindAsymptotes(const fcalcd::Reading& reading, const NaturalDomain& domain,
                                      const std::vector<Limit>& limits,
                                      const std::atomic<bool>* cancel) {
  std::vector<Asymptote> found;
  ex f;
  try {
    f = MathematicalReading(reading);
  } catch (const std::exception&) {
    // Without a symbolic form even the vertical asymptotes are left out.
    return found;
  }
  const RealReading real(reading);
  const auto infinite = [](const LimitValue& v) {
    return v.kind == LimitValue::PlusInfinity || v.kind == LimitValue::MinusInfinity;
  };
  std::vector<Asymptote> slanted;
  for (const Limit& l : limits) {
    // Cancelling keeps what was gathered so far, so the result may be partial.
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) break;
    if (!l.at.Infinite()) {
      if (!infinite(l.result)) continue;
      if (!found.empty() && found.back().kind == Asymptote::Vertical &&
          SameValue(found.back().at, l.at)) {
        found.back().side = Side::Both;
        found.back().certain = found.back().certain && l.result.certain;
        continue;
      }
      Asymptote a;
      a.kind = Asymptote::Vertical;
      a.at = l.at;
      a.side = l.side;
      a.certain = l.result.certain;
      for (const PeriodicExclusion& p : domain.periodic)
        if (l.at.isExact && GiNaC::normal(l.at.exact - p.first).is_zero()) {
          a.periodic = true;
          a.period = p.period;
        }
      found.push_back(a);
      continue;
    }
    Asymptote a;
    if (l.result.kind == LimitValue::Finite) {
      a.kind = Asymptote::Horizontal;
      a.slope = LinePoint::Exactly(0);
      a.intercept = l.result.value;
      a.certain = l.result.certain;
    } else if (!infinite(l.result)) {
      continue;
    } else {
      // How far in the domain's last stretch reaches: the samples start
      // beyond it.
      double room = 0;
      // With a domain of x < -3 or x > 5, room is 3 at -inf and 5 at +inf; it stays 0 for the
      // whole line.
      for (const DomainInterval& i : domain.intervals) {
        if (l.at.value < 0 && i.from.Infinite() && !i.to.Infinite()) room = std::fabs(i.to.value);
        if (l.at.value > 0 && i.to.Infinite() && !i.from.Infinite()) room = std::fabs(i.from.value);
      }
      bool slant = false;
      try {
        slant = Slant(f, real, l.at, room, a);
      } catch (const std::exception&) {
        slant = false;
      }
      if (!slant) continue;
    }
    (l.at.value < 0 ? a.atMinusInfinity : a.atPlusInfinity) = true;
    if (!slanted.empty() && slanted.back().kind == a.kind &&
        SameValue(slanted.back().slope, a.slope) &&
        SameValue(slanted.back().intercept, a.intercept)) {
      // Only the +inf flag is carried over, which relies on the limit at -inf coming first. 1/x
      // thus gives one y = 0 with both flags set.
      slanted.back().atPlusInfinity = slanted.back().atPlusInfinity || a.atPlusInfinity;
      slanted.back().certain = slanted.back().certain && a.certain;
      continue;
    }
    slanted.push_back(a);
  }
  found.insert(found.end(), slanted.begin(), slanted.end());
  return found;
}

}  // namespace analysis
