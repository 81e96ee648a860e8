#include "real_reading.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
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

// Underflow is told apart from a true zero where it happens: a product,
// quotient, power or exponential of non-zero values that comes out 0.
inline long double Underflow(long double r, Flags& flags) {
  if (r == 0) flags.underflowed = true;
  return r;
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
      // -0 is the root of a true zero, or of a negative value lost to underflow.
      if (v == 0 && std::signbit(v)) flags.negativeZero = true;
      return std::sqrt(v);
    case Function::Sqr:
      return v != 0 ? Underflow(v * v, flags) : v * v;
    case Function::Exp:
      return Underflow(std::exp(v), flags);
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
  if (b > 0) return Underflow(std::pow(b, e), flags);
  if (b < 0) {
    if (exponentClass == fcalcd::NoRealPower) {
      flags.undefined = true;
      return kNaN;
    }
    const long double magnitude = Underflow(std::pow(-b, e), flags);
    return exponentClass == fcalcd::NegativePower ? -magnitude : magnitude;
  }
  if (b == 0) {
    if (e > 0) return 0;
    if (e <= 0) flags.zeroAtEdge = true;  // 0^0, 0^-1: undefined, if b is a true zero
  }
  return kNaN;
}

inline void Run(const RealReading::Step* step, const RealReading::Step* end, long double* slot,
                Flags& flags) {
  constexpr long double kNaN = __builtin_nanl("");
  for (; step != end; ++step) {
    const long double a = slot[step->a];
    const long double b = slot[step->b];
    long double r;
    switch (static_cast<StepCode>(step->code)) {
      case StepCode::Literal:  // constants are in their slots already
        continue;
      case StepCode::NoFactor:
        flags.undefined = true;
        r = kNaN;
        break;
      case StepCode::Negate: r = -a; break;
      case StepCode::Add: r = a + b; break;
      case StepCode::Subtract: r = a - b; break;
      case StepCode::Multiply:
        r = a * b;
        if (r == 0 && a != 0 && b != 0) flags.underflowed = true;
        break;
      case StepCode::Divide:
        if (b == 0) {
          flags.zeroAtEdge = true;
          r = kNaN;
        } else {
          r = a / b;
          if (r == 0 && a != 0) flags.underflowed = true;
        }
        break;
      case StepCode::Power: r = Power(a, b, step->exponentClass, flags); break;
      default: r = Call(step->code, a, flags); break;
    }
    slot[step->out] = r;
  }
}

RealValue Judge(long double value, const Flags& flags) {
  RealValue result;
  if (flags.undefined || (flags.zeroAtEdge && !flags.underflowed)) return result;
  if (flags.zeroAtEdge || (flags.negativeZero && flags.underflowed) || std::isnan(value)) {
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
  std::vector<long double> slot(constantSlots, 0);
  std::vector<Step> constantSteps;
  for (const PlannedStep& planned : plan.constantSteps) {
    const fcalcd::ReadNode& node = reading.nodes[planned.node];
    if (planned.code == static_cast<std::uint8_t>(StepCode::Literal))
      slot[planned.out] = LiteralValue(reading.literals[node.literal]);
    constantSteps.push_back({planned.code, planned.exponentClass, planned.a, planned.b, planned.out});
  }
  Run(constantSteps.data(), constantSteps.data() + constantSteps.size(), slot.data(), constantFlags_);
  constants_.assign(slot.begin() + 1, slot.end());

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
  Run(steps_.data(), steps_.data() + steps_.size(), slot, flags);
  return Judge(slot[root_], flags);
}

RealValue EvaluateReal(const fcalcd::Reading& reading, long double x) {
  return RealReading(reading).At(x);
}

}  // namespace analysis
