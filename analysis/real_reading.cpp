#include "real_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "reading_steps.h"

namespace analysis {

namespace {

using fcalcd::Function;
using Flags = RealReading::Flags;

// The literal's exact decimal, rounded once to the nearest long double; the
// engine's double would carry its own rounding into every derivative.
long double LiteralValue(const fcalcd::Literal& literal) {
  if (literal.digits.empty()) return 0;
  const std::string text = literal.digits + "e-" + std::to_string(literal.fractionDigits);
  return std::strtold(text.c_str(), nullptr);
}

// n! for a whole n >= 1: the product while it is exact (20! < 2^64), the
// gamma function beyond, infinity past the long double range.
long double Factorial(long double n) {
  if (n <= 20) {
    long double product = 1;
    for (int k = 2; k <= static_cast<int>(n); ++k) product *= k;
    return product;
  }
  if (n > 1760) return HUGE_VALL;
  return std::tgamma(n + 1);
}

// A product, quotient, power or exponential of non-zero values that comes
// out 0 is no zero: (X-2)^(113571) is positive at 2,5, though far below the
// long doubles. It is kept as the least long double of its sign, a value
// that keeps the sign and no double can tell from 0 (the study shows it as
// the least double of that sign); the step that would make more of it than
// that is caught in Run.
constexpr long double kLeast = std::numeric_limits<long double>::denorm_min();

inline long double Underflow(long double r, bool negative) {
  if (r == 0) return negative ? -kLeast : kLeast;
  return r;
}

// A value below the normal long doubles: one kept from an underflow, or one
// that lost its digits on the way there.
inline bool Tiny(long double v) {
  return v != 0 && std::fabs(v) < std::numeric_limits<long double>::min();
}

// The step's value. Every domain test is written so that NaN, a value the
// long doubles lost, passes it and carries on as NaN: only a value known to
// lie outside makes the formula undefined.
inline long double Call(std::uint8_t code, long double v, Flags& flags) {
  constexpr long double kNaN = __builtin_nanl("");
  switch (static_cast<Function>(code - static_cast<std::uint8_t>(StepCode::Call))) {
    case Function::Ln:
    case Function::Log:
    case Function::LogDue:
      if (v < 0) {
        flags.undefined = true;
        return kNaN;
      }
      if (v == 0) {
        flags.zeroAtEdge = true;
        return kNaN;
      }
      // log10 and log2 themselves: ln v / ln 10 would round twice.
      if (code == CallCode(Function::Ln)) return std::log(v);
      return code == CallCode(Function::Log) ? std::log10(v) : std::log2(v);
    case Function::Sqrt:
      if (v < 0) {
        flags.undefined = true;
        return kNaN;
      }
      // -0 is a true zero: a negative value lost to underflow is kept below 0.
      return std::sqrt(v);
    case Function::Sqr:
      return v != 0 ? Underflow(v * v, false) : v * v;
    case Function::Exp:
      return Underflow(std::exp(v), false);
    case Function::Sin: return std::sin(v);
    case Function::Cos: return std::cos(v);
    // No long double lies close enough to an odd multiple of pi/2 for its
    // cosine to round to 0, so the tangent has a value at every finite v.
    case Function::Tan: return std::tan(v);
    case Function::Sinh: return std::sinh(v);
    case Function::Cosh: return std::cosh(v);
    case Function::Tanh: return std::tanh(v);
    case Function::ArcTan: return std::atan(v);
    // The library's asinh works on |v| and puts the sign back, so a large
    // negative v does not cancel as ln(v + sqrt(v^2 + 1)) would.
    case Function::ArcSinh: return std::asinh(v);
    case Function::ArcSin:
    case Function::ArcCos:
      if (v < -1 || v > 1) {
        flags.undefined = true;
        return kNaN;
      }
      return code == CallCode(Function::ArcSin) ? std::asin(v) : std::acos(v);
    case Function::ArcCosh:
      if (v < 1) {
        flags.undefined = true;
        return kNaN;
      }
      return std::acosh(v);
    case Function::ArcTanh:
      if (v <= -1 || v >= 1) {
        flags.undefined = true;
        return kNaN;
      }
      return std::atanh(v);
    case Function::Abs: return std::fabs(v);
    case Function::Tronca:
      // Below 0 the next lower whole number even for a whole v: TRONCA(-3) = -4.
      return v < 0 ? std::trunc(v) - 1 : std::trunc(v);
    case Function::Fact: {
      const long double n = std::trunc(v);
      return n < 1 ? 1 : Factorial(n);
    }
    case Function::None: break;
  }
  flags.undefined = true;
  return kNaN;
}

// b ^ e by the rules of the language read as mathematics.
inline long double Power(long double b, long double e, std::uint8_t exponentClass, Flags& flags) {
  constexpr long double kNaN = __builtin_nanl("");
  if (b > 0) return Underflow(std::pow(b, e), false);
  if (b < 0) {
    if (exponentClass == fcalcd::NoRealPower) {
      flags.undefined = true;
      return kNaN;
    }
    const long double magnitude = Underflow(std::pow(-b, e), false);
    return exponentClass == fcalcd::NegativePower ? -magnitude : magnitude;
  }
  if (b == 0) {
    if (e > 0) return 0;
    if (e <= 0) flags.zeroAtEdge = true;  // 0^0, 0^-1: undefined, if b is a true zero
  }
  return kNaN;
}

inline bool TwoOperands(std::uint8_t code) {
  return code >= static_cast<std::uint8_t>(StepCode::Add) &&
         code <= static_cast<std::uint8_t>(StepCode::Power);
}

// One step's value from its operands.
inline long double Step(std::uint8_t code, std::uint8_t exponentClass, long double a, long double b,
                        Flags& flags) {
  constexpr long double kNaN = __builtin_nanl("");
  switch (static_cast<StepCode>(code)) {
    case StepCode::Literal:  // never run: constants are in their slots already
    case StepCode::NoFactor:
      flags.undefined = true;
      return kNaN;
    case StepCode::Negate: return -a;
    case StepCode::Add: return a + b;
    case StepCode::Subtract: return a - b;
    case StepCode::Multiply: {
      const long double r = a * b;
      return a != 0 && b != 0 ? Underflow(r, std::signbit(a) != std::signbit(b)) : r;
    }
    case StepCode::Divide:
      if (b == 0) {
        flags.zeroAtEdge = true;
        return kNaN;
      }
      return a != 0 ? Underflow(a / b, std::signbit(a) != std::signbit(b)) : a / b;
    case StepCode::Power: return Power(a, b, exponentClass, flags);
    default: return Call(code, a, flags);
  }
}

// Whether r, worked out from an operand kept from an underflow, says more
// than that operand could: the step is worked out again with such operands
// at 0, and where that gives another value (LN of it, a quotient by it, a
// root that raises it into the normal numbers) r is the long doubles'
// invention. A sum that absorbs it, or a COS or EXP of it, gives the same.
inline bool MadeFromTiny(std::uint8_t code, std::uint8_t exponentClass, long double a,
                         long double b, long double r) {
  if (Tiny(r)) return false;
  const bool two = TwoOperands(code);
  if (!Tiny(a) && !(two && Tiny(b))) return false;
  Flags atZero;
  const long double r0 =
      Step(code, exponentClass, Tiny(a) ? 0 : a, two && Tiny(b) ? 0 : b, atZero);
  return atZero.undefined || atZero.zeroAtEdge || !(r0 == r);
}

// The rounding of one long double operation.
constexpr long double kRounding = std::numeric_limits<long double>::epsilon() / 2;

// How much a function multiplies a relative error in its argument v, where
// it gave r: |v·f'(v)/f(v)|, or a bound of it that costs no second
// transcendental function (|v·cos v / sin v| <= |v / sin v|): this runs at
// every sample of the study. A function's own rounding is added apart.
long double Amplification(std::uint8_t code, long double v, long double r) {
  const long double av = std::fabs(v);
  const auto ratio = [](long double num, long double den) {
    num = std::fabs(num);
    den = std::fabs(den);
    if (num == 0) return 0.0L;
    return den == 0 ? HUGE_VALL : num / den;
  };
  constexpr long double kLn10 = 2.302585092994045684017991454684364208L;
  constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
  switch (static_cast<Function>(code - static_cast<std::uint8_t>(StepCode::Call))) {
    case Function::Ln: return ratio(1, r);
    case Function::Log: return ratio(1, r * kLn10);
    case Function::LogDue: return ratio(1, r * kLn2);
    case Function::Sqrt: return 0.5L;
    case Function::Sqr: return 2;
    case Function::Exp:
    case Function::Cosh: return av;
    case Function::Sinh: return av + 1;
    case Function::Sin:
    case Function::Cos: return v == 0 ? 1 : ratio(v, r);
    case Function::Tan: return v == 0 ? 1 : ratio(v * (1 + r * r), r);
    case Function::Tanh: return v == 0 ? 1 : ratio(v * (1 - r * r), r);
    case Function::ArcTan: return v == 0 ? 1 : ratio(v, (1 + v * v) * r);
    case Function::ArcSinh: return 1;
    case Function::ArcSin: return v == 0 ? 1 : ratio(v, std::sqrt(1 - v * v) * r);
    case Function::ArcCos: return ratio(v, std::sqrt(1 - v * v) * r);
    case Function::ArcCosh: return ratio(v, std::sqrt(v * v - 1) * r);
    case Function::ArcTanh: return v == 0 ? 1 : ratio(v, (1 - v * v) * r);
    case Function::Abs: return 1;
    // A step function's value is exact unless the argument's error carries
    // it across a whole number, which a first-order bound cannot tell.
    case Function::Tronca:
    case Function::Fact:
    case Function::None: return 0;
  }
  return 0;
}

// The relative error of one step's value r, from its operands' a and b.
long double StepError(std::uint8_t code, long double a, long double b, long double r, long double ea,
                      long double eb) {
  switch (static_cast<StepCode>(code)) {
    case StepCode::Negate: return ea;
    case StepCode::Add:
    case StepCode::Subtract: {
      const long double carried = std::fabs(a) * ea + std::fabs(b) * eb;
      if (carried == 0) return r == 0 ? 0 : kRounding;
      if (r == 0) return HUGE_VALL;
      return carried / std::fabs(r) + kRounding;
    }
    case StepCode::Multiply:
    case StepCode::Divide: return ea + eb + kRounding;
    case StepCode::Power: {
      if (a == 0) return 0;
      const long double fromExponent = eb == 0 ? 0 : std::fabs(b * std::log(std::fabs(a))) * eb;
      return std::fabs(b) * ea + fromExponent + kRounding;
    }
    default: return Amplification(code, a, r) * ea + kRounding;
  }
}

// The program's steps over the slots; with `error` (Tracked), each slot's
// error bound beside its value. The plain run is the one the plot's
// comparisons and the proofs make millions of times: it does no more.
template <bool Tracked>
inline void Run(const RealReading::Step* step, const RealReading::Step* end, long double* slot,
                [[maybe_unused]] long double* error, Flags& flags) {
  for (; step != end; ++step) {
    if (step->code == static_cast<std::uint8_t>(StepCode::Literal)) continue;
    const long double a = slot[step->a];
    const long double b = slot[step->b];
    const long double r = Step(step->code, step->exponentClass, a, b, flags);
    if (MadeFromTiny(step->code, step->exponentClass, a, b, r)) flags.underflowed = true;
    slot[step->out] = r;
    if constexpr (Tracked)
      error[step->out] = StepError(step->code, a, b, r, error[step->a],
                                   TwoOperands(step->code) ? error[step->b] : 0);
  }
}

// A literal's rounding: none for a whole number the long doubles hold
// exactly (the 1 of X - 1 carries no error into the difference).
long double LiteralError(long double value) {
  return std::nearbyint(value) == value && std::fabs(value) < 0x1p63L ? 0 : kRounding;
}

RealValue Judge(long double value, const Flags& flags) {
  RealValue result;
  if (flags.undefined || (flags.zeroAtEdge && !flags.underflowed)) return result;
  if (flags.underflowed || std::isnan(value)) {
    result.kind = RealValue::OutOfRange;
    return result;
  }
  result.kind = RealValue::Value;
  result.value = value;
  return result;
}

}  // namespace

RealReading::RealReading(const fcalcd::Reading& reading) {
  const StepPlan plan = PlanSteps(reading);
  if (plan.empty) {
    constantFlags_.undefined = true;
    return;
  }
  slotCount_ = plan.slotCount;
  root_ = plan.root;

  // The constants are worked out here, once; what they met (an undefined
  // LN(-1), an underflow) stays with every evaluation.
  const std::uint32_t constantSlots = 1 + static_cast<std::uint32_t>(plan.constantSteps.size());
  std::vector<long double> slot(constantSlots, 0), error(constantSlots, 0);
  std::vector<Step> constantSteps;
  for (const PlannedStep& planned : plan.constantSteps) {
    const fcalcd::ReadNode& node = reading.nodes[planned.node];
    if (planned.code == static_cast<std::uint8_t>(StepCode::Literal)) {
      slot[planned.out] = LiteralValue(reading.literals[node.literal]);
      error[planned.out] = LiteralError(slot[planned.out]);
    }
    constantSteps.push_back({planned.code, planned.exponentClass, planned.a, planned.b, planned.out});
  }
  Run<true>(constantSteps.data(), constantSteps.data() + constantSteps.size(), slot.data(),
            error.data(), constantFlags_);
  constants_.assign(slot.begin() + 1, slot.end());
  constantErrors_.assign(error.begin() + 1, error.end());

  steps_.reserve(plan.steps.size());
  for (const PlannedStep& planned : plan.steps)
    steps_.push_back({planned.code, planned.exponentClass, planned.a, planned.b, planned.out});
}

RealValue RealReading::At(long double x) const {
  if (constantFlags_.undefined) return {};
  // A formula of the usual size keeps its values on the stack; a longer one
  // in a buffer its thread keeps, so that the study's thousands of
  // evaluations of a long formula do not each ask for (and clear) memory.
  constexpr std::uint32_t kOnStack = 128;
  long double local[kOnStack];
  long double* slot = local;
  if (slotCount_ > kOnStack) {
    thread_local std::vector<long double> longer;
    if (longer.size() < slotCount_) longer.resize(slotCount_);
    slot = longer.data();
  }
  slot[0] = x;
  if (!constants_.empty())
    std::memcpy(slot + 1, constants_.data(), constants_.size() * sizeof(long double));
  Flags flags = constantFlags_;
  Run<false>(steps_.data(), steps_.data() + steps_.size(), slot, nullptr, flags);
  return Judge(slot[root_], flags);
}

RealValue RealReading::At(long double x, long double& relativeError) const {
  relativeError = 0;
  if (constantFlags_.undefined) return {};
  // Kept apart from At, whose loop the plot's comparisons and the proofs run
  // millions of times: the study asks this one for its own samples.
  thread_local std::vector<long double> slot, error;
  if (slot.size() < slotCount_) {
    slot.resize(slotCount_);
    error.resize(slotCount_);
  }
  slot[0] = x;
  error[0] = 0;
  std::copy(constants_.begin(), constants_.end(), slot.begin() + 1);
  std::copy(constantErrors_.begin(), constantErrors_.end(), error.begin() + 1);
  Flags flags = constantFlags_;
  Run<true>(steps_.data(), steps_.data() + steps_.size(), slot.data(), error.data(), flags);
  const RealValue value = Judge(slot[root_], flags);
  if (value.kind == RealValue::Value && !std::isnan(error[root_])) relativeError = error[root_];
  else if (value.kind == RealValue::Value) relativeError = HUGE_VALL;
  return value;
}

RealValue EvaluateReal(const fcalcd::Reading& reading, long double x) {
  return RealReading(reading).At(x);
}

}  // namespace analysis
