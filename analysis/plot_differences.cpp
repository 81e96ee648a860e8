#include "analysis/plot_differences.h"

#include <arb.h>
#include <arf.h>
#include <mag.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "engine/operation_outcomes.h"
#include "ordered_doubles.h"

namespace analysis {
namespace {

using Cause = PlotDifference::Cause;
using numeric::Extended;

// What the engine did differently from the mathematics at one operation.
struct Found {
  Cause cause;
  std::uint32_t node;
  const char* error = nullptr;
};

// Two x show the same in the plot: the same operation departs the same way,
// or the engine agrees with the mathematics at both.
bool SameOutcome(const std::optional<Found>& a, const std::optional<Found>& b) {
  if (!a || !b) return !a && !b;
  return a->cause == b->cause && a->node == b->node;
}

// What one operation's outcome says of the whole evaluation: nothing yet
// (the reading goes on), the engine departs here from the mathematics, it
// fails exactly where the mathematics has no value either (the two agree
// that there is none), or, over an interval, it cannot be told.
struct Verdict {
  enum class Kind : std::uint8_t { Quiet, Departs, Agrees, Unknown };
  Kind kind = Kind::Quiet;
  Cause cause = Cause::ExpGuard;
  const char* error = nullptr;
};

constexpr Verdict kQuiet{Verdict::Kind::Quiet};
constexpr Verdict kAgrees{Verdict::Kind::Agrees};
constexpr Verdict kUnknown{Verdict::Kind::Unknown};
constexpr Verdict Departs(Cause cause) { return Verdict{Verdict::Kind::Departs, cause}; }

// The clamp a function's rule gives at the edge of its domain.
Cause ClampOf(fcalcd::Function function) {
  switch (function) {
    case fcalcd::Function::ArcSin: return Cause::ArcSinClamp;
    case fcalcd::Function::ArcCos: return Cause::ArcCosClamp;
    case fcalcd::Function::ArcTanh: return Cause::ArcTanhClamp;
    case fcalcd::Function::ArcCosh: return Cause::ArcCoshBelowOne;
    default: return Cause::TrigBeyondRange;
  }
}

// Node i's verdict from the outcomes the engine worked out at one x.
Verdict VerdictAt(const fcalcd::Reading& reading, std::uint32_t i,
                  const std::vector<fcalcd::OperationOutcome>& outcomes) {
  const fcalcd::ReadNode& node = reading.nodes[i];
  const fcalcd::OperationOutcome& out = outcomes[i];
  if (out.afterError) return kAgrees;
  if (out.raised != nullptr) return Verdict{Verdict::Kind::Departs, Cause::RunTimeError, out.raised};
  const double a = node.op == fcalcd::Op::X || node.op == fcalcd::Op::Literal ||
                           node.op == fcalcd::Op::NoFactor
                       ? 0.0
                       : outcomes[node.a].value;
  const double b = node.op >= fcalcd::Op::Add ? outcomes[node.b].value : 0.0;
  if (out.failedHere) {
    switch (node.op) {
      case fcalcd::Op::Divide:
        return b != 0 ? Departs(Cause::DivisorGuard) : kAgrees;
      case fcalcd::Op::Power:
        // A positive base has a power for every exponent, and so has a
        // negative one whose exponent's text gives it a sign; the engine
        // failed it for its size alone.
        if (a > 0 || (a < 0 && node.exponentClass != fcalcd::NoRealPower))
          return Departs(Cause::PowerGuard);
        return kAgrees;
      case fcalcd::Op::Call:
        switch (node.function) {
          case fcalcd::Function::Exp: return Departs(Cause::ExpGuard);
          case fcalcd::Function::Ln:
          case fcalcd::Function::Log:
          case fcalcd::Function::LogDue: return a > 0 ? Departs(Cause::LogGuard) : kAgrees;
          case fcalcd::Function::Tan: return Departs(Cause::TanGuard);
          default: return kAgrees;  // SQRT, ARCSIN, ARCCOS outside their domain
        }
      default:
        return kAgrees;
    }
  }
  if (out.clampedHere) return Departs(ClampOf(node.function));
  return kQuiet;
}

// The first operation of the reading, in reading order, where the engine's
// value departs from the mathematical one: a guard failed it where the
// function has a value, a clamp gave a value where it has another or none,
// or a run-time error stopped the evaluation. None where the engine agrees,
// or where an operation fails exactly where the mathematics has no value
// either (the two then agree that there is none).
// `outcomes` is the memory the operations' outcomes are worked out in, kept
// from one x to the next: a long formula's are many.
std::optional<Found> FirstDifference(const fcalcd::Reading& reading, double x,
                                     std::vector<fcalcd::OperationOutcome>& outcomes) {
  fcalcd::OperationOutcomes(reading, x, outcomes);
  for (std::uint32_t i = 0; i < outcomes.size(); ++i) {
    const Verdict v = VerdictAt(reading, i, outcomes);
    if (v.kind == Verdict::Kind::Quiet) continue;
    if (v.kind == Verdict::Kind::Departs) return Found{v.cause, i, v.error};
    return std::nullopt;
  }
  return std::nullopt;
}

// Over an interval of x, the values the engine gives each operation are
// enclosed: the operation's mathematical value over its operands' balls
// (Arb), widened by what working it out in extended precision may move it,
// then each end rounded to the nearest double, as the engine rounds its
// result (rounding keeps the order, so the doubles between hold every value
// it gives, however small: a quotient that rounds to 0 below some x is told
// from one that does not). So long as no operation before has failed,
// clamped or raised, the operands the engine meets lie within those
// doubles, and an operation's guard, tested on them, holds for every x of
// the interval, for none, or cannot be told.

// A guard's constant written in decimals (0,000001, 0,04) is the extended
// value nearest to it, the double nearest to it here: a ball beyond it by
// this share is on one side of the test whatever their last bits. Against
// an exact constant (50 for a power's e·ln|b|, worked out in extended
// precision) the share covers that work's own rounding.
constexpr double kDecimalMargin = 0x1p-50;
constexpr double kExactMargin = 0x1p-58;

// The ends of a ball as doubles, rounded outward; the whole line for a ball
// that is not finite.
struct Range {
  double lo = -HUGE_VAL;
  double hi = HUGE_VAL;
  double AbsMax() const { return std::max(-lo, hi); }
  double AbsMin() const { return lo > 0 ? lo : hi < 0 ? -hi : 0; }
  // |v| < t throughout.
  bool Below(double t, double margin = kDecimalMargin) const { return AbsMax() < t * (1 - margin); }
  // |v| > t throughout.
  bool Beyond(double t, double margin = kDecimalMargin) const { return AbsMin() > t * (1 + margin); }
};

Range RangeOf(arb_srcptr ball) {
  Range r;
  if (!arb_is_finite(ball)) return r;
  arf_t end;
  arf_init(end);
  arb_get_lbound_arf(end, ball, 64);
  r.lo = arf_get_d(end, ARF_RND_FLOOR);
  arb_get_ubound_arf(end, ball, 64);
  r.hi = arf_get_d(end, ARF_RND_CEIL);
  arf_clear(end);
  return r;
}

// Where |v| lies against t, with the share `margin` either side, compared in
// Arb's numbers: a margin below the doubles' own spacing (e·ln|b| against
// 50) is lost to rounding the ends to doubles. -1: below throughout, +1:
// beyond throughout, 0: either.
int AgainstExactly(arb_srcptr v, double t, double margin) {
  if (!arb_is_finite(v)) return 0;
  // |v| - t, near 0 where it matters, so its ends as doubles lose nothing.
  arb_t d, threshold;
  arb_init(d);
  arb_init(threshold);
  arb_abs(d, v);
  arb_set_d(threshold, t);
  arb_sub(d, d, threshold, 128);
  const Range r = RangeOf(d);
  arb_clear(d);
  arb_clear(threshold);
  return r.hi < -t * margin ? -1 : r.lo > t * margin ? 1 : 0;
}

void AddError(arb_ptr ball, double error) {
  mag_t m;
  mag_init(m);
  mag_set_d(m, error);
  arb_add_error_mag(ball, m);
  mag_clear(m);
}

// Widens a result by a share of its size: the double it is rounded to, and
// the library's function before that.
void AddRelativeError(arb_ptr ball, long exponent) {
  mag_t m;
  mag_init(m);
  arb_get_mag(m, ball);
  mag_mul_2exp_si(m, m, exponent);
  arb_add_error_mag(ball, m);
  mag_clear(m);
}

void SetInterval(arb_ptr ball, double lo, double hi, long prec) {
  arf_t a, b;
  arf_init(a);
  arf_init(b);
  arf_set_d(a, lo);
  arf_set_d(b, hi);
  arb_set_interval_arf(ball, a, b, prec);
  arf_clear(a);
  arf_clear(b);
}

// A function rising or falling over the doubles [lo, hi] of one sign, at
// either end: a ball about a range as wide as 10^-30 .. 10^-20 reaches past
// 0, where a logarithm or a quotient has no bound.
template <typename Function>
void AtBothEnds(arb_ptr out, double lo, double hi, const Function& function) {
  arb_t end;
  arb_init(end);
  arb_set_d(end, lo);
  function(out, end);
  arb_set_d(end, hi);
  function(end, end);
  arb_union(out, out, end, 96);
  arb_clear(end);
}

// What every x of an interval shows, where it can be told.
struct Told {
  bool certain = false;
  std::optional<Found> outcome;
};

class EngineBalls {
public:
  // `outcomes` at any x give the operations that read no x.
  EngineBalls(const fcalcd::Reading& reading, std::vector<fcalcd::OperationOutcome>& outcomes,
              double anyX)
      : reading_(reading), count_(reading.nodes.size()) {
    ball_ = _arb_vec_init(static_cast<slong>(count_));
    candidate_ = _arb_vec_init(4);
    range_.assign(count_, Range{});
    constant_.assign(count_, false);
    constantVerdict_.assign(count_, kQuiet);
    fcalcd::OperationOutcomes(reading, anyX, outcomes);
    for (std::size_t i = 0; i < count_; ++i) {
      const fcalcd::ReadNode& node = reading.nodes[i];
      bool c = node.op != fcalcd::Op::X;
      if (node.op >= fcalcd::Op::Negate) c = c && constant_[node.a];
      if (node.op >= fcalcd::Op::Add) c = c && constant_[node.b];
      constant_[i] = c;
      if (!c) continue;
      arb_set_d(ball_ + i, outcomes[i].value);
      range_[i] = Range{outcomes[i].value, outcomes[i].value};
      constantVerdict_[i] = VerdictAt(reading, static_cast<std::uint32_t>(i), outcomes);
    }
  }
  ~EngineBalls() {
    _arb_vec_clear(ball_, static_cast<slong>(count_));
    _arb_vec_clear(candidate_, 4);
  }
  EngineBalls(const EngineBalls&) = delete;
  EngineBalls& operator=(const EngineBalls&) = delete;

  std::size_t Size() const { return count_; }

  // What every x of [a, b] shows: the first operation's verdict that is not
  // quiet throughout decides.
  Told Over(double a, double b) {
    for (std::uint32_t i = 0; i < count_; ++i) {
      const fcalcd::ReadNode& node = reading_.nodes[i];
      Verdict v;
      if (constant_[i]) {
        v = constantVerdict_[i];
      } else if (node.op == fcalcd::Op::X) {
        SetRange(i, Range{a, b});
        continue;
      } else {
        candidates_ = 0;
        extra_ = 0;
        exact_ = false;
        v = Step(i);
        // A value beyond the doubles raises the overflow.
        if (v.kind == Verdict::Kind::Quiet && !exact_ && !RoundAsTheEngine(i)) v = kUnknown;
      }
      switch (v.kind) {
        case Verdict::Kind::Quiet: continue;
        case Verdict::Kind::Departs: return Told{true, Found{v.cause, i, v.error}};
        case Verdict::Kind::Agrees: return Told{true, std::nullopt};
        case Verdict::Kind::Unknown: return Told{};
      }
    }
    return Told{true, std::nullopt};
  }

private:
  static constexpr long kPrecision = 96;

  void SetRange(std::uint32_t i, const Range& r) {
    range_[i] = r;
    SetInterval(ball_ + i, r.lo, r.hi, kPrecision);
  }

  // An operation exact on doubles (a sign changed, dropped): its doubles
  // from its operand's.
  Verdict Exactly(std::uint32_t i, const Range& r) {
    SetRange(i, r);
    exact_ = true;
    return kQuiet;
  }

  // The value at each end of the operand's doubles, for a function rising
  // or falling there: its least and greatest values are among them.
  template <typename Function>
  Verdict AtEnds(const Range& r, const Function& function) {
    arb_set_d(candidate_, r.lo);
    function(candidate_, candidate_);
    arb_set_d(candidate_ + 1, r.hi);
    function(candidate_ + 1, candidate_ + 1);
    candidates_ = 2;
    return kQuiet;
  }

  // The doubles the engine may give node i: from the balls that hold its
  // least and greatest values (the candidates, or else its own ball),
  // widened by the extended work's error (a share of the value, and for
  // some functions a part of their own), then each end rounded to the
  // nearest double, as the engine rounds. False beyond the doubles.
  bool RoundAsTheEngine(std::uint32_t i) {
    const fcalcd::ReadNode& node = reading_.nodes[i];
    long share = -61;  // a few units in the extended result's last place
    if (node.op == fcalcd::Op::Power) share = -56;  // e^(e·ln|b|), with |e·ln|b|| up to 50
    if (node.op == fcalcd::Op::Call && node.function == fcalcd::Function::Fact)
      share = -44;  // each product rounded to a double
    const int count = candidates_ == 0 ? 1 : candidates_;
    arb_ptr first = candidates_ == 0 ? ball_ + i : candidate_;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    arf_t end;
    arf_init(end);
    for (int k = 0; k < count; ++k) {
      arb_ptr c = first + k;
      AddRelativeError(c, share);
      if (extra_ > 0) AddError(c, extra_);
      if (!arb_is_finite(c)) {
        lo = -HUGE_VAL;
        hi = HUGE_VAL;
        break;
      }
      arb_get_lbound_arf(end, c, kPrecision);
      lo = std::min(lo, arf_get_d(end, ARF_RND_NEAR));
      arb_get_ubound_arf(end, c, kPrecision);
      hi = std::max(hi, arf_get_d(end, ARF_RND_NEAR));
    }
    arf_clear(end);
    SetRange(i, Range{lo, hi});
    return Range{lo, hi}.AbsMax() < 1e307;
  }

  // Node i over its operands' doubles: its verdict, and where quiet its
  // value's ball or candidates.
  Verdict Step(std::uint32_t i) {
    const fcalcd::ReadNode& node = reading_.nodes[i];
    const long p = kPrecision;
    arb_ptr out = ball_ + i;
    const Range& first = range_[node.a];
    const Range& second = range_[node.b];
    // The four corners of two operands' doubles, for + - * /: each rises or
    // falls in either operand where it has a value.
    const auto corners = [&](void (*op)(arb_ptr, arb_srcptr, arb_srcptr, slong)) {
      const double as[2] = {first.lo, first.hi};
      const double bs[2] = {second.lo, second.hi};
      arb_t b;
      arb_init(b);
      for (int k = 0; k < 4; ++k) {
        arb_set_d(candidate_ + k, as[k / 2]);
        arb_set_d(b, bs[k % 2]);
        op(candidate_ + k, candidate_ + k, b, p);
      }
      arb_clear(b);
      candidates_ = 4;
      return kQuiet;
    };
    switch (node.op) {
      case fcalcd::Op::Negate: return Exactly(i, Range{-first.hi, -first.lo});
      case fcalcd::Op::Add: return corners(arb_add);
      case fcalcd::Op::Subtract: return corners(arb_sub);
      case fcalcd::Op::Multiply: return corners(arb_mul);
      case fcalcd::Op::Divide:
        if (second.Beyond(1e-6)) return corners(arb_div);
        if (second.Below(1e-6) && second.AbsMin() > 0) return Departs(Cause::DivisorGuard);
        if (second.lo == 0 && second.hi == 0) return kAgrees;
        return kUnknown;
      case fcalcd::Op::Power: return PowerStep(node, first, second, ball_ + node.b, out);
      case fcalcd::Op::Call: return CallStep(node.function, first, ball_ + node.a, i, out);
      default: return kUnknown;  // X, literals and factors no rule reads are set apart
    }
  }

  Verdict PowerStep(const fcalcd::ReadNode& node, const Range& r, const Range& e,
                    arb_srcptr exponent, arb_ptr out) {
    if (r.lo == 0 && r.hi == 0) {
      if (e.lo > 0) {
        arb_zero(out);
        return kQuiet;
      }
      return e.hi <= 0 ? kAgrees : kUnknown;
    }
    const bool negative = r.hi < 0;
    if (!(r.lo > 0 || negative)) return kUnknown;
    if (negative && node.exponentClass == fcalcd::NoRealPower) return kAgrees;
    // |b|^e as the engine works it out: e·ln|b|, against 50.
    arb_t l;
    arb_init(l);
    const auto ln = [](arb_ptr y, arb_srcptr v) { arb_log(y, v, kPrecision); };
    if (negative) AtBothEnds(l, -r.hi, -r.lo, ln);
    else AtBothEnds(l, r.lo, r.hi, ln);
    arb_mul(l, l, exponent, kPrecision);
    const int place = AgainstExactly(l, 50, kExactMargin);
    Verdict v = kUnknown;
    if (place < 0) {
      arb_exp(out, l, kPrecision);
      if (negative && node.exponentClass == fcalcd::NegativePower) arb_neg(out, out);
      v = kQuiet;
    } else if (place > 0) {
      v = Departs(Cause::PowerGuard);
    }
    arb_clear(l);
    return v;
  }

  Verdict CallStep(fcalcd::Function function, const Range& r, arb_srcptr v, std::uint32_t i,
                   arb_ptr out) {
    using F = fcalcd::Function;
    const long p = kPrecision;
    switch (function) {
      case F::Exp:
        if (r.lo >= 25 || r.hi <= -25) return Departs(Cause::ExpGuard);
        if (r.lo > -25 && r.hi < 25) return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_exp(y, x, p); });
        return kUnknown;
      case F::Ln:
      case F::Log:
      case F::LogDue: {
        constexpr double kLeast = 1e-11;
        if (r.lo > kLeast * (1 + kDecimalMargin)) {
          arb_t base;
          arb_init(base);
          arb_one(base);
          if (function == F::Log) arb_const_log10(base, p);
          if (function == F::LogDue) arb_const_log2(base, p);
          AtEnds(r, [&](arb_ptr y, arb_srcptr x) {
            arb_log(y, x, p);
            arb_div(y, y, base, p);
          });
          arb_clear(base);
          return kQuiet;
        }
        if (r.hi < kLeast * (1 - kDecimalMargin) && r.lo > 0) return Departs(Cause::LogGuard);
        return r.hi <= 0 ? kAgrees : kUnknown;
      }
      case F::Sqrt:
        if (r.lo >= 0) return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_sqrt(y, x, p); });
        return r.hi < 0 ? kAgrees : kUnknown;
      case F::ArcSin:
        if (r.lo > 1 || r.hi < -1) return kAgrees;
        if (r.Below(0.999999)) {
          extra_ = 0x1p-54;  // √(1 - v²) near v = ±1 loses bits
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_asin(y, x, p); });
        }
        if (r.Beyond(0.999999) && r.AbsMax() <= 1) return Departs(Cause::ArcSinClamp);
        return kUnknown;
      case F::ArcCos:
        if (r.lo > 1 || r.hi < -1) return kAgrees;
        if (r.Beyond(1e-6) && r.AbsMax() <= 1) {
          extra_ = 0x1p-29;  // a half turn of 3,141592654, not π
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_acos(y, x, p); });
        }
        if (r.Below(1e-6)) return Departs(Cause::ArcCosClamp);
        return kUnknown;
      case F::ArcTanh:
        if (r.Below(0.999999999)) {
          extra_ = 0x1p-60;  // half the logarithm of a quotient near 1
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_atanh(y, x, p); });
        }
        if (r.Beyond(0.999999999)) return Departs(Cause::ArcTanhClamp);
        return kUnknown;
      case F::ArcCosh:
        if (r.lo >= 1) {
          // √(v² - 1) near 1 loses bits to the difference.
          extra_ = r.lo < 1.01 ? 0x1p-30 : 0x1p-58;
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_acosh(y, x, p); });
        }
        return r.hi < 1 ? Departs(Cause::ArcCoshBelowOne) : kUnknown;
      case F::Sin:
      case F::Cos:
        // Rising or falling where 1,57 and 3,14 keep within a half turn.
        if (function == F::Sin && r.lo > -1.57 && r.hi < 1.57)
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_sin(y, x, p); });
        if (function == F::Cos && (r.lo >= 0 || r.hi <= 0) && r.AbsMax() < 3.14)
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_cos(y, x, p); });
        if (r.AbsMax() < 0x1p63) {
          if (function == F::Sin) arb_sin(out, v, p);
          else arb_cos(out, v, p);
          return kQuiet;
        }
        return r.AbsMin() >= 0x1p63 ? Departs(Cause::TrigBeyondRange) : kUnknown;
      case F::Tan: {
        if (r.AbsMin() >= 0x1p63) return Departs(Cause::TanGuard);  // a cosine of 0
        if (r.AbsMax() >= 0x1p63) return kUnknown;
        arb_cos(out, v, p);
        const Range cosine = RangeOf(out);
        if (cosine.Below(0.04)) return Departs(Cause::TanGuard);
        if (!cosine.Beyond(0.04)) return kUnknown;
        if (r.lo > -1.57 && r.hi < 1.57)
          return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_tan(y, x, p); });
        arb_tan(out, v, p);
        return kQuiet;
      }
      case F::Sinh:
      case F::Tanh:
        // Worked out from EXP(v) and EXP(-v): beyond 700 the result may leave
        // the doubles; near 0 the difference loses the last bits.
        if (!r.Below(700, 0)) return kUnknown;
        extra_ = 0x1p-60;
        if (function == F::Sinh) return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_sinh(y, x, p); });
        return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_tanh(y, x, p); });
      case F::Cosh:
        if (!r.Below(700, 0)) return kUnknown;
        if (r.lo >= 0 || r.hi <= 0) return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_cosh(y, x, p); });
        arb_cosh(out, v, p);
        return kQuiet;
      case F::ArcTan:
        return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_atan(y, x, p); });
      case F::ArcSinh: {
        // ln(v + √(v² + 1)) literally: below 0 the sum cancels, by about
        // 2^-61·v² of the logarithm, and reaches 0 (a run-time error) near
        // -3·10^9.
        if (r.lo < -0x1p20) return kUnknown;
        const double s = std::max(1.0, -r.lo);
        extra_ = std::ldexp(s * s, -60);
        return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_asinh(y, x, p); });
      }
      case F::Abs:
        if (r.lo >= 0) return Exactly(i, r);
        if (r.hi <= 0) return Exactly(i, Range{-r.hi, -r.lo});
        return Exactly(i, Range{0, r.AbsMax()});
      case F::Sqr:
        if (!r.Below(1e150, 0)) return kUnknown;
        if (r.lo >= 0 || r.hi <= 0) return AtEnds(r, [&](arb_ptr y, arb_srcptr x) { arb_sqr(y, x, p); });
        arb_sqr(out, v, p);
        return kQuiet;
      case F::Tronca: {
        if (!r.Below(0x1p52, 0)) return kUnknown;
        // The next whole number below 0, even for a whole argument: rising
        // with v, so its ends' values bound it.
        const auto tronca = [](double x) { return x < 0 ? std::trunc(x) - 1 : std::trunc(x); };
        return Exactly(i, Range{tronca(r.lo), tronca(r.hi)});
      }
      case F::Fact: {
        // n! of the truncated argument, 1 for n ≤ 0; from 171 on it overflows.
        if (!(r.lo > -2147483648.0 && r.hi < 171)) return kUnknown;
        const auto whole = [](double x) { return x >= 1 ? static_cast<ulong>(x) : 1ul; };
        arb_fac_ui(candidate_, whole(r.lo), p);
        arb_fac_ui(candidate_ + 1, whole(r.hi), p);
        candidates_ = 2;
        return kQuiet;
      }
      case F::None: return kAgrees;
    }
    return kUnknown;
  }

  const fcalcd::Reading& reading_;
  std::size_t count_;
  arb_ptr ball_ = nullptr;
  std::vector<Range> range_;  // each node's doubles
  std::vector<bool> constant_;
  std::vector<Verdict> constantVerdict_;
  // The step's candidates for its least and greatest value, the error its
  // function adds beyond a share of the value, and whether its doubles are
  // exact (set already).
  arb_ptr candidate_ = nullptr;
  int candidates_ = 0;
  double extra_ = 0;
  bool exact_ = false;
};

// One x and what it shows.
struct Sample {
  double x;
  std::optional<Found> found;
};

// Settles what lies between two x: where the balls show one outcome over a
// stretch that both its ends show, every x of it shows it; elsewhere the
// stretch is halved at a double the engine is asked about, down to
// neighbouring doubles. Its work is bounded: for one gap between columns, so
// that a gap with a thousand edges (TAN(1000*X) over a wide view) leaves the
// others theirs, and for the whole view.
class Between {
public:
  Between(const fcalcd::Reading& reading, std::vector<fcalcd::OperationOutcome>& outcomes,
          EngineBalls& balls, std::int64_t work, const std::atomic<bool>* cancel)
      : reading_(reading), outcomes_(outcomes), balls_(balls), cancel_(cancel), work_(work),
        cost_(static_cast<std::int64_t>(std::max<std::size_t>(balls.Size(), 1))) {}

  // The x strictly between a and b the engine was asked about, in order,
  // such that between two neighbours (a and b included) every x shows what
  // both show, or they are adjacent doubles: `whole`. Where the work allowed
  // runs out first, the stretch of each end that shows a difference, as far
  // as it was settled, with the x beyond its edge: it goes on that far, and
  // nothing is told of the rest of the gap (the columns show nothing there).
  struct Settled {
    bool whole = false;
    std::vector<Sample> fromA;  // settled from a onwards, in order
    std::vector<Sample> fromB;  // settled up to b, in order
  };
  void Settle(const Sample& a, const Sample& b, Settled& settled) {
    settled.whole = false;
    settled.fromA.clear();
    settled.fromB.clear();
    if (a.found || !b.found) {
      evaluations_ = 0;
      settled.whole = Halve(a, b, settled.fromA, 0, false);
      if (settled.whole) return;
      KeepStretchOf(a, settled.fromA);
      if (!b.found) return;
    }
    evaluations_ = 0;
    if (Halve(a, b, settled.fromB, 0, true) && settled.fromA.empty()) {
      settled.whole = true;
      settled.fromA.assign(settled.fromB.rbegin(), settled.fromB.rend());
      settled.fromB.clear();
      return;
    }
    KeepStretchOf(b, settled.fromB);
    std::reverse(settled.fromB.begin(), settled.fromB.end());
  }

  // A few edges followed to the doubles each, from the widest of gaps; as
  // much again from the other end where it shows a difference too.
  static constexpr int kGapEvaluations = 600;
  // The whole view's: some fifty gaps given up on.
  static constexpr std::int64_t kEvaluations = 40000;

  // The evaluations made so far, over every gap.
  std::int64_t Made() const { return made_; }

private:
  // Of the x settled from `end` outwards, the run that shows what `end`
  // shows and the first that does not.
  static void KeepStretchOf(const Sample& end, std::vector<Sample>& outwards) {
    std::size_t keep = 0;
    while (keep < outwards.size() && SameOutcome(outwards[keep].found, end.found)) ++keep;
    outwards.resize(std::min(keep + 1, outwards.size()));
  }

  // Counts one evaluation, a ball's costing more than the engine's (Arb's
  // functions take some four times the engine's time at each operation). A
  // cancelled study spends nothing more.
  bool Spend(bool ball) {
    const std::int64_t cost = ball ? 4 * cost_ : cost_;
    if (evaluations_ >= kGapEvaluations || made_ >= kEvaluations || work_ < cost) return false;
    if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) return false;
    ++made_;
    ++evaluations_;
    work_ -= cost;
    return true;
  }

  // Settles [a, b] in order from a, or from b (`inner` then in decreasing
  // order), so that what is settled before the work runs out adjoins that end.
  bool Halve(const Sample& a, const Sample& b, std::vector<Sample>& inner, int depth, bool fromB) {
    if (KeyDistance(a.x, b.x) <= 1) return true;
    if (SameOutcome(a.found, b.found)) {
      if (!Spend(true)) return false;
      const Told told = balls_.Over(a.x, b.x);
      if (told.certain && SameOutcome(told.outcome, a.found)) return true;
    }
    if (!Spend(false) || depth > 70) return false;
    const double x = KeyMidpoint(a.x, b.x);
    const Sample middle{x, FirstDifference(reading_, x, outcomes_)};
    if (!(fromB ? Halve(middle, b, inner, depth + 1, true) : Halve(a, middle, inner, depth + 1, false)))
      return false;
    inner.push_back(middle);
    return fromB ? Halve(a, middle, inner, depth + 1, true) : Halve(middle, b, inner, depth + 1, false);
  }

  const fcalcd::Reading& reading_;
  std::vector<fcalcd::OperationOutcome>& outcomes_;
  EngineBalls& balls_;
  const std::atomic<bool>* cancel_;
  std::int64_t work_;
  std::int64_t cost_;
  int evaluations_ = 0;
  std::int64_t made_ = 0;
};

std::string NameOf(const fcalcd::ReadNode& node) {
  switch (node.op) {
    case fcalcd::Op::Call: return std::string(fcalcd::NameOf(node.function));
    case fcalcd::Op::Power: return "^";
    case fcalcd::Op::Divide: return "/";
    case fcalcd::Op::Add: return "+";
    case fcalcd::Op::Subtract: return "-";
    case fcalcd::Op::Multiply: return "*";
    default: return "";
  }
}

// "0,04" with the locale's separator.
std::string Decimal(const char* digits, char separator) {
  std::string text = digits;
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

std::string CauseText(const PlotDifference& d, char separator) {
  const std::string& exponent = d.exponent;
  const std::string atZero = ": il grafico è a 0";
  switch (d.cause) {
    case Cause::ExpGuard:
      return "il programma non calcola EXP (argomento oltre ±25)" + atZero;
    case Cause::PowerGuard:
      return "la potenza con esponente " + exponent +
             " non è calcolata (valore oltre e^50 o sotto e^-50)" + atZero;
    case Cause::DivisorGuard:
      return "il divisore è vicino a 0 (entro " + Decimal("0.000001", separator) +
             "): la divisione non è calcolata" + atZero;
    case Cause::LogGuard:
      return d.function + " non è calcolato per argomenti sotto 10^-11" + atZero;
    case Cause::TanGuard:
      return "TAN non è calcolata dove |cos| ≤ " + Decimal("0.04", separator) + atZero;
    case Cause::ArcSinClamp:
      return "ARCSIN oltre ±" + Decimal("0.999999", separator) + " vale ±" +
             Decimal("1.570796", separator);
    case Cause::ArcCosClamp:
      return "ARCCOS entro " + Decimal("0.000001", separator) + " da 0 vale " +
             Decimal("1.570796", separator);
    case Cause::ArcTanhClamp:
      return "ARCTANH oltre ±" + Decimal("0.999999999", separator) + " vale ±" +
             Decimal("10.7082065226", separator);
    case Cause::ArcCoshBelowOne:
      return "ARCCOSH sotto 1 non è definito, ma il programma dà 0";
    case Cause::TrigBeyondRange:
      return d.function + " di argomenti oltre 2^63 vale 0";
    case Cause::RunTimeError:
      // Between columns the trace goes on: only the evaluation stops there.
      return "il programma si ferma con l'errore «" + d.error + "»" +
             (d.untilEnd ? ": il grafico si interrompe" : "");
  }
  return "";
}

}  // namespace

std::string PlotDifferenceText(const PlotDifference& d, char separator) {
  const auto number = [&](double v) { return numeric::FloatToStrDigits(v, 10, separator); };
  std::string where;
  if (d.from == d.to)
    where = "in x = " + number(d.from);
  else if (number(d.from) == number(d.to))  // a few doubles about one point
    where = "vicino a x = " + number(d.from);
  else if (d.cause == Cause::RunTimeError && d.untilEnd)
    where = "da x = " + number(d.from);
  else if (d.except == 0.0 && d.from == -d.to)
    where = "per 0 < |x| ≤ " + number(d.to);
  else
    where = "per " + number(d.from) + " ≤ x ≤ " + number(d.to) +
            (d.except ? ", x ≠ " + number(*d.except) : "");
  // Between columns nothing was settled: only the columns are told.
  if (d.atColumnsOnly) where = "nelle colonne del grafico " + where;
  return where + " " + CauseText(d, separator);
}

const char* CauseName(PlotDifference::Cause cause) {
  switch (cause) {
    case Cause::ExpGuard: return "exp_guard";
    case Cause::PowerGuard: return "power_guard";
    case Cause::DivisorGuard: return "divisor_guard";
    case Cause::LogGuard: return "log_guard";
    case Cause::TanGuard: return "tan_guard";
    case Cause::ArcSinClamp: return "arcsin_clamp";
    case Cause::ArcCosClamp: return "arccos_clamp";
    case Cause::ArcTanhClamp: return "arctanh_clamp";
    case Cause::ArcCoshBelowOne: return "arccosh_below_one";
    case Cause::TrigBeyondRange: return "trig_beyond_range";
    case Cause::RunTimeError: return "run_time_error";
  }
  return "";
}

std::vector<PlotDifference> PlotDifferences(const fcalcd::Formula& formula, double xmin,
                                            double xmax, int columns,
                                            std::int64_t* evaluations,
                                            const std::atomic<bool>* cancel) {
  std::vector<PlotDifference> differences;
  if (!formula.Accepted() || columns < 2) return differences;
  const fcalcd::Reading& reading = formula.Read();
  const std::string& text = formula.ExprText();
  std::vector<fcalcd::OperationOutcome> outcomes;

  // The columns' x as the trace accumulates them: in extended precision,
  // stored as doubles. The view's ends join them, so that a stretch is
  // followed to them; columns past X max are left out (the last lies a step
  // beyond it), and the trace stops at a run-time error.
  const double step = numeric::ToDouble((Extended(xmax) - Extended(xmin)) / (columns - 1));
  std::vector<Sample> samples;
  std::int64_t made = 0;
  const auto add = [&](double at) {
    if (samples.empty() || at > samples.back().x) {
      ++made;
      samples.push_back({at, FirstDifference(reading, at, outcomes)});
    }
  };
  std::optional<Sample> stop;  // the first column where a run-time error stops the trace
  double x = xmin;
  for (int c = 0; c < columns; ++c) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) break;
    x = numeric::ToDouble(Extended(x) + Extended(step));
    ++made;
    const std::optional<Found> found = FirstDifference(reading, x, outcomes);
    if (found && found->cause == Cause::RunTimeError) {
      stop = Sample{x, found};
      break;
    }
    if (c == 0 && x > xmin) add(xmin);
    if (x >= xmin && x <= xmax && (samples.empty() || x > samples.back().x))
      samples.push_back({x, found});
  }
  const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
  if (cancelled()) return differences;
  if (!stop) add(xmax);

  // The stretches as the columns show them, counted: only the first
  // kFollowed have their gaps settled, each costing a few hundred
  // evaluations at most; a view of thousands of stretches (TAN(1000*X))
  // keeps the later ones at their columns.
  constexpr int kFollowed = 64;
  std::vector<int> stretchOf(samples.size(), -1);
  int stretches = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    if (!samples[k].found) continue;
    if (k == 0 || !SameOutcome(samples[k - 1].found, samples[k].found)) ++stretches;
    stretchOf[k] = stretches - 1;
  }
  const auto followed = [&](std::size_t k) { return stretchOf[k] >= 0 && stretchOf[k] < kFollowed; };

  // Every gap beside a followed stretch is settled, or left open: then only
  // its ends are told. Gaps between columns where the plot shows the
  // function are not looked into: the plot shows nothing else there.
  // Operations worked out, balls and doubles alike: a long formula's gaps
  // cost more each.
  constexpr std::int64_t kWork = 2000000;
  std::vector<Sample> all;
  std::vector<bool> settled;  // settled[k]: what lies between all[k] and all[k + 1] is known
  if (!samples.empty()) {
    EngineBalls balls(reading, outcomes, samples.front().x);
    Between between(reading, outcomes, balls, kWork, cancel);
    Between::Settled gap;
    for (std::size_t k = 0; k < samples.size(); ++k) {
      all.push_back(samples[k]);
      if (k + 1 == samples.size()) break;
      if (!(followed(k) || followed(k + 1))) {
        settled.push_back(KeyDistance(samples[k].x, samples[k + 1].x) <= 1);
        continue;
      }
      between.Settle(samples[k], samples[k + 1], gap);
      for (const Sample& s : gap.fromA) {
        settled.push_back(true);
        all.push_back(s);
      }
      settled.push_back(gap.whole);
      for (const Sample& s : gap.fromB) {
        if (s.x <= all.back().x) continue;
        all.push_back(s);
        settled.push_back(true);
      }
    }
    made += between.Made();
  }
  if (evaluations != nullptr) *evaluations = made;
  if (cancelled()) return differences;

  // The stretches: runs of the same outcome, each x between two of them
  // settled or only its columns told.
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (!all[k].found) continue;
    std::size_t last = k;
    bool open = false;
    while (last + 1 < all.size() && SameOutcome(all[last + 1].found, all[k].found)) {
      open = open || !settled[last];
      ++last;
    }
    const Found& found = *all[k].found;
    // X^(2) is not worked out for 0 < |x| < 1,4·10⁻¹¹, but is at 0: a stretch
    // that skips one double, where the plot shows the function, goes on past
    // it.
    if (!differences.empty() && !open && !differences.back().atColumnsOnly &&
        !differences.back().except && k >= 2 && !all[k - 1].found &&
        KeyDistance(all[k - 2].x, all[k - 1].x) <= 1 && KeyDistance(all[k - 1].x, all[k].x) <= 1 &&
        SameOutcome(all[k - 2].found, all[k].found)) {
      differences.back().to = all[last].x;
      differences.back().except = all[k - 1].x;
      k = last;
      continue;
    }
    PlotDifference d;
    d.from = all[k].x;
    d.to = all[last].x;
    d.atColumnsOnly = open;
    d.cause = found.cause;
    d.function = NameOf(reading.nodes[found.node]);
    if (found.error != nullptr) d.error = found.error;
    const fcalcd::ReadNode& node = reading.nodes[found.node];
    // A power's text span is its exponent's, as the exponent's class reads it.
    if (node.op == fcalcd::Op::Power) d.exponent = text.substr(node.from, node.to - node.from);
    differences.push_back(d);
    k = last;
  }

  // The trace stops at a run-time error: the rest of the view is not drawn.
  if (stop) {
    PlotDifference d;
    d.from = stop->x;
    d.to = xmax;
    d.untilEnd = true;
    d.cause = Cause::RunTimeError;
    d.function = NameOf(reading.nodes[stop->found->node]);
    d.error = stop->found->error;
    differences.push_back(d);
  }
  return differences;
}

}  // namespace analysis
