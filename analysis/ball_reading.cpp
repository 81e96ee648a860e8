#include "ball_reading.h"

#include "analysis/study.h"

#include <arb.h>
#include <arf.h>
#include <flint/flint.h>

#include <string>
#include <vector>

#include "reading_steps.h"

namespace analysis {

namespace {

using fcalcd::Function;

// What the steps have met so far over the interval.
struct BallFlags {
  bool undefined = false;      // an argument wholly outside its domain
  bool unknown = false;        // one across its domain's edge
  bool discontinuous = false;  // a TRONCA or FACT stepping across a whole number
};

// An exact double into an Arb number (a double is a dyadic number).
struct Arf {
  arf_t value;
  Arf() { arf_init(value); }
  ~Arf() { arf_clear(value); }
  Arf(const Arf&) = delete;
  Arf& operator=(const Arf&) = delete;
};

struct Arb {
  arb_t value;
  Arb() { arb_init(value); }
  ~Arb() { arb_clear(value); }
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
};

// The ball's ends, rounded outward.
void Ends(const arb_t ball, Arf& lo, Arf& hi, long prec) {
  arb_get_lbound_arf(lo.value, ball, prec);
  arb_get_ubound_arf(hi.value, ball, prec);
}

// TRONCA of an exact number: trunc v, less 1 below 0.
void TroncaOf(arf_t out, const arf_t v) {
  if (arf_sgn(v) >= 0) {
    arf_floor(out, v);
  } else {
    arf_ceil(out, v);
    arf_sub_ui(out, out, 1, ARF_PREC_EXACT, ARF_RND_DOWN);
  }
}

// The whole number FACT takes the factorial of: trunc v, at least 1 (where
// FACT is 1 either way).
void FactorialArgument(arf_t out, const arf_t v) {
  if (arf_sgn(v) >= 0) arf_floor(out, v);
  else arf_ceil(out, v);
  if (arf_cmp_si(out, 1) < 0) arf_one(out);
}

void FactorialOf(arb_t out, const arf_t n, long prec) {
  if (arf_cmp_si(n, 1000) <= 0) {
    arb_fac_ui(out, static_cast<ulong>(arf_get_si(n, ARF_RND_DOWN)), prec);
  } else {
    arb_set_arf(out, n);
    arb_add_ui(out, out, 1, prec);
    arb_gamma(out, out, prec);
  }
}

// A monotone step function (TRONCA, FACT) over the ball: exact where the
// argument stays on one step, the hull of the two ends' values otherwise.
void Steps(arb_t out, const arb_t v, bool factorial, long prec, BallFlags& flags) {
  if (!arb_is_finite(v)) {
    flags.discontinuous = true;
    arb_indeterminate(out);
    return;
  }
  Arf lo, hi, stepLo, stepHi;
  Ends(v, lo, hi, prec);
  if (factorial) {
    FactorialArgument(stepLo.value, lo.value);
    FactorialArgument(stepHi.value, hi.value);
  } else {
    TroncaOf(stepLo.value, lo.value);
    TroncaOf(stepHi.value, hi.value);
  }
  const bool oneStep = arf_equal(stepLo.value, stepHi.value);
  if (!oneStep) flags.discontinuous = true;
  if (!factorial) {
    arb_set_interval_arf(out, stepLo.value, stepHi.value, prec);
    return;
  }
  FactorialOf(out, stepLo.value, prec);
  if (oneStep) return;
  Arb top;
  FactorialOf(top.value, stepHi.value, prec);
  arb_union(out, out, top.value, prec);
}

// Where an argument lies against a domain [from, to] of a function of it
// (ends included or not): inside, outside, or across its edge.
enum class Place { Inside, Outside, Across };

Place Against(const arb_t v, long prec, bool hasFrom, long from, bool fromIncluded, bool hasTo,
              long to, bool toIncluded) {
  if (!arb_is_finite(v)) return Place::Across;
  Arf lo, hi;
  Ends(v, lo, hi, prec);
  bool inside = true;
  bool outside = false;
  if (hasFrom) {
    const int cmpLo = arf_cmp_si(lo.value, from);
    const int cmpHi = arf_cmp_si(hi.value, from);
    inside = inside && (fromIncluded ? cmpLo >= 0 : cmpLo > 0);
    outside = outside || (fromIncluded ? cmpHi < 0 : cmpHi <= 0);
  }
  if (hasTo) {
    const int cmpLo = arf_cmp_si(lo.value, to);
    const int cmpHi = arf_cmp_si(hi.value, to);
    inside = inside && (toIncluded ? cmpHi <= 0 : cmpHi < 0);
    outside = outside || (toIncluded ? cmpLo > 0 : cmpLo >= 0);
  }
  return inside ? Place::Inside : outside ? Place::Outside : Place::Across;
}

// The part of the ball within [from, to] (a monotone function's enclosure
// over its domain, where the argument runs across an edge).
void Clamp(arb_t out, const arb_t v, long from, long to, long prec) {
  Arf lo, hi;
  Ends(v, lo, hi, prec);
  if (arf_cmp_si(lo.value, from) < 0) arf_set_si(lo.value, from);
  if (arf_cmp_si(hi.value, to) > 0) arf_set_si(hi.value, to);
  arb_set_interval_arf(out, lo.value, hi.value, prec);
}

void Logarithm(arb_t out, const arb_t v, std::uint8_t code, long prec, BallFlags& flags) {
  if (arb_is_nonpositive(v)) {
    flags.undefined = true;
    arb_indeterminate(out);
    return;
  }
  if (!arb_is_positive(v)) {
    flags.unknown = true;  // unbounded below towards 0
    arb_indeterminate(out);
    return;
  }
  arb_log(out, v, prec);
  if (code == CallCode(Function::Ln)) return;
  Arb base;
  if (code == CallCode(Function::Log)) arb_const_log10(base.value, prec);
  else arb_const_log2(base.value, prec);
  arb_div(out, out, base.value, prec);
}

void Call(arb_t out, const arb_t v, std::uint8_t code, long prec, BallFlags& flags) {
  switch (static_cast<Function>(code - static_cast<std::uint8_t>(StepCode::Call))) {
    case Function::Ln:
    case Function::Log:
    case Function::LogDue:
      Logarithm(out, v, code, prec, flags);
      return;
    case Function::Sqrt:
      if (arb_is_negative(v)) {
        flags.undefined = true;
        arb_indeterminate(out);
        return;
      }
      if (!arb_is_nonnegative(v)) flags.unknown = true;
      arb_sqrtpos(out, v, prec);  // the root of the ball's part at or above 0
      return;
    case Function::Sqr: arb_sqr(out, v, prec); return;
    case Function::Exp: arb_exp(out, v, prec); return;
    case Function::Sin: arb_sin(out, v, prec); return;
    case Function::Cos: arb_cos(out, v, prec); return;
    case Function::Tan: {
      // No point has a cosine of exactly 0 (pi is not dyadic), so a tangent
      // is never certainly undefined; a ball whose cosine holds 0 may hold a pole.
      Arb cosine;
      arb_cos(cosine.value, v, prec);
      if (arb_contains_zero(cosine.value)) {
        flags.unknown = true;
        arb_indeterminate(out);
        return;
      }
      arb_tan(out, v, prec);
      return;
    }
    case Function::Sinh: arb_sinh(out, v, prec); return;
    case Function::Cosh: arb_cosh(out, v, prec); return;
    case Function::Tanh: arb_tanh(out, v, prec); return;
    case Function::ArcTan: arb_atan(out, v, prec); return;
    case Function::ArcSinh: arb_asinh(out, v, prec); return;
    case Function::ArcSin:
    case Function::ArcCos: {
      const Place place = Against(v, prec, true, -1, true, true, 1, true);
      if (place == Place::Outside) {
        flags.undefined = true;
        arb_indeterminate(out);
        return;
      }
      if (place == Place::Across && !arb_is_finite(v)) {
        flags.unknown = true;
        arb_indeterminate(out);
        return;
      }
      Arb inside;
      if (place == Place::Across) {
        flags.unknown = true;
        Clamp(inside.value, v, -1, 1, prec);
      } else {
        arb_set(inside.value, v);
      }
      if (code == CallCode(Function::ArcSin)) arb_asin(out, inside.value, prec);
      else arb_acos(out, inside.value, prec);
      return;
    }
    case Function::ArcCosh: {
      const Place place = Against(v, prec, true, 1, true, false, 0, false);
      if (place == Place::Outside) {
        flags.undefined = true;
        arb_indeterminate(out);
        return;
      }
      if (place == Place::Across) {
        flags.unknown = true;
        if (!arb_is_finite(v)) {
          arb_indeterminate(out);
          return;
        }
        Arb inside;
        Arf lo, hi;
        Ends(v, lo, hi, prec);
        arf_one(lo.value);
        arb_set_interval_arf(inside.value, lo.value, hi.value, prec);
        arb_acosh(out, inside.value, prec);
        return;
      }
      arb_acosh(out, v, prec);
      return;
    }
    case Function::ArcTanh: {
      const Place place = Against(v, prec, true, -1, false, true, 1, false);
      if (place == Place::Outside) {
        flags.undefined = true;
        arb_indeterminate(out);
      } else if (place == Place::Across) {
        flags.unknown = true;  // unbounded towards either edge
        arb_indeterminate(out);
      } else {
        arb_atanh(out, v, prec);
      }
      return;
    }
    case Function::Abs: arb_abs(out, v); return;
    case Function::Tronca: Steps(out, v, false, prec, flags); return;
    case Function::Fact: Steps(out, v, true, prec, flags); return;
    case Function::None: break;
  }
  flags.undefined = true;
  arb_indeterminate(out);
}

// b ^ e by the rules of the language read as mathematics.
void Power(arb_t out, const arb_t b, const arb_t e, std::uint8_t exponentClass, long prec,
           BallFlags& flags) {
  if (arb_is_positive(b)) {
    arb_pow(out, b, e, prec);
    return;
  }
  if (arb_is_negative(b)) {
    if (exponentClass == fcalcd::NoRealPower) {
      flags.undefined = true;
      arb_indeterminate(out);
      return;
    }
    Arb magnitude;
    arb_neg(magnitude.value, b);
    arb_pow(out, magnitude.value, e, prec);
    if (exponentClass == fcalcd::NegativePower) arb_neg(out, out);
    return;
  }
  if (arb_is_zero(b)) {
    if (arb_is_positive(e)) {
      arb_zero(out);
    } else if (arb_is_nonpositive(e)) {
      flags.undefined = true;
      arb_indeterminate(out);
    } else {
      flags.unknown = true;
      arb_zero(out);  // the only value where there is one
    }
    return;
  }
  // The base runs across 0. At 0 a power needs a positive exponent; below
  // 0, a class that gives one.
  if (exponentClass == fcalcd::NoRealPower || !arb_is_positive(e)) flags.unknown = true;
  if (!arb_is_positive(e) || !arb_is_finite(b)) {
    arb_indeterminate(out);  // unbounded towards a zero base
    return;
  }
  // |b|^e rises with |b| for e > 0: from 0 up to the largest |b|'s power.
  Arf lo, hi, top;
  Ends(b, lo, hi, prec);
  arf_neg(lo.value, lo.value);
  arf_max(top.value, lo.value, hi.value);
  Arb largest;
  arb_set_arf(largest.value, top.value);
  arb_pow(largest.value, largest.value, e, prec);
  Arf bound, zero;
  arb_get_ubound_arf(bound.value, largest.value, prec);
  if (exponentClass == fcalcd::NegativePower) {
    Arf below;
    arf_neg(below.value, bound.value);
    arb_set_interval_arf(out, below.value, bound.value, prec);
  } else {
    arb_set_interval_arf(out, zero.value, bound.value, prec);
  }
}

void Run(const std::vector<PlannedStep>& steps, arb_ptr slot, long prec, BallFlags& flags) {
  for (const PlannedStep& step : steps) {
    arb_ptr out = slot + step.out;
    arb_srcptr a = slot + step.a;
    arb_srcptr b = slot + step.b;
    switch (static_cast<StepCode>(step.code)) {
      case StepCode::Literal: break;  // set when the program was made
      case StepCode::NoFactor:
        flags.undefined = true;
        arb_indeterminate(out);
        break;
      case StepCode::Negate: arb_neg(out, a); break;
      case StepCode::Add: arb_add(out, a, b, prec); break;
      case StepCode::Subtract: arb_sub(out, a, b, prec); break;
      case StepCode::Multiply: arb_mul(out, a, b, prec); break;
      case StepCode::Divide:
        if (arb_is_zero(b)) {
          flags.undefined = true;
          arb_indeterminate(out);
        } else if (arb_contains_zero(b)) {
          flags.unknown = true;
          arb_indeterminate(out);
        } else {
          arb_div(out, a, b, prec);
        }
        break;
      case StepCode::Power: Power(out, a, b, step.exponentClass, prec, flags); break;
      default: Call(out, a, step.code, prec, flags); break;
    }
  }
}

int SignOf(arb_srcptr ball) { return arb_is_positive(ball) ? 1 : arb_is_negative(ball) ? -1 : 0; }

// The sign of each slot where its ball holds 0 but the rules of the
// operations still tell it: a ball of EXP(1/X) over [-1e-5; -1e-300] is
// [0 ± 10^-43000], its lower end lost to the radius, yet EXP is positive and
// X negative, so their product is negative. Only signs are carried, never
// values, so a value far below the least double keeps its sign. Where the
// evaluation met an undefined or unknown step the caller does not ask.
int SignByRules(const std::vector<PlannedStep>& steps, arb_srcptr slot, std::uint32_t slotCount,
                std::uint32_t root) {
  std::vector<signed char> sign(slotCount);
  std::vector<bool> zero(slotCount);  // exactly 0: the 0 of "-(...)" read as 0 - (...)
  for (std::uint32_t i = 0; i < slotCount; ++i) {
    sign[i] = static_cast<signed char>(SignOf(slot + i));
    zero[i] = arb_is_zero(slot + i) != 0;
  }
  for (const PlannedStep& step : steps) {
    int s = sign[step.out];
    if (s != 0) continue;
    const int a = sign[step.a], b = sign[step.b];
    switch (static_cast<StepCode>(step.code)) {
      case StepCode::Negate: s = -a; break;
      case StepCode::Add: s = zero[step.a] ? b : zero[step.b] ? a : a == b ? a : 0; break;
      case StepCode::Subtract: s = zero[step.a] ? -b : zero[step.b] ? a : a == -b ? a : 0; break;
      case StepCode::Multiply:
      case StepCode::Divide: s = a * b; break;
      case StepCode::Power:
        // b^e > 0 for b > 0; a negative base's power takes its class's sign.
        if (a > 0) s = 1;
        else if (a < 0 && step.exponentClass != fcalcd::NoRealPower)
          s = step.exponentClass == fcalcd::NegativePower ? -1 : 1;
        break;
      case StepCode::Literal:
      case StepCode::NoFactor:
        break;
      default:
        switch (static_cast<Function>(step.code - static_cast<std::uint8_t>(StepCode::Call))) {
          case Function::Exp:
          case Function::Cosh: s = 1; break;
          case Function::Sqr:
          case Function::Abs: s = a != 0 ? 1 : 0; break;
          case Function::Sqrt: s = a > 0 ? 1 : 0; break;
          // Odd and rising through 0: the argument's sign.
          case Function::Sinh:
          case Function::Tanh:
          case Function::ArcTan:
          case Function::ArcSinh: s = a; break;
          default: break;
        }
        break;
    }
    sign[step.out] = static_cast<signed char>(s);
  }
  return sign[root];
}

}  // namespace

struct BallReading::Program {
  long prec = 128;
  std::vector<PlannedStep> steps;
  arb_ptr slot = nullptr;
  std::uint32_t slotCount = 0;
  std::uint32_t root = 0;
  bool empty = true;
  BallFlags constantFlags;
};

BallReading::BallReading(const fcalcd::Reading& reading, long precision)
    : program_(std::make_unique<Program>()) {
  Program& p = *program_;
  p.prec = precision;
  StepPlan plan = PlanSteps(reading);
  p.empty = plan.empty;
  if (plan.empty) return;
  p.slotCount = plan.slotCount;
  p.root = plan.root;
  p.slot = _arb_vec_init(p.slotCount);
  for (const PlannedStep& step : plan.constantSteps) {
    if (step.code != static_cast<std::uint8_t>(StepCode::Literal)) continue;
    const fcalcd::Literal& literal = reading.literals[reading.nodes[step.node].literal];
    if (literal.digits.empty()) continue;  // 0, as the slots start
    const std::string text = literal.digits + "e-" + std::to_string(literal.fractionDigits);
    if (arb_set_str(p.slot + step.out, text.c_str(), p.prec) != 0) arb_indeterminate(p.slot + step.out);
  }
  // The constants once: what they met stays with every evaluation.
  Run(plan.constantSteps, p.slot, p.prec, p.constantFlags);
  p.steps = std::move(plan.steps);
}

BallReading::~BallReading() {
  if (program_ && program_->slot) _arb_vec_clear(program_->slot, program_->slotCount);
}

Enclosure BallReading::Over(double a, double b) {
  Program& p = *program_;
  Enclosure result;
  if (p.empty) {
    result.domain = Definedness::Undefined;
    return result;
  }
  if (a == b) {
    arb_set_d(p.slot, a);
  } else {
    Arf lo, hi;
    arf_set_d(lo.value, a);
    arf_set_d(hi.value, b);
    arb_set_interval_arf(p.slot, lo.value, hi.value, p.prec);
  }
  BallFlags flags = p.constantFlags;
  Run(p.steps, p.slot, p.prec, flags);

  result.domain = flags.undefined ? Definedness::Undefined
                  : flags.unknown ? Definedness::Unknown
                                  : Definedness::Defined;
  result.continuous = result.domain == Definedness::Defined && !flags.discontinuous;
  const arb_srcptr root = p.slot + p.root;
  if (result.domain != Definedness::Undefined && arb_is_finite(root)) {
    Arf lo, hi;
    Ends(root, lo, hi, p.prec);
    result.lower = arf_get_d(lo.value, ARF_RND_FLOOR);
    result.upper = arf_get_d(hi.value, ARF_RND_CEIL);
    result.exact = arb_is_exact(root) != 0;
    result.sign = SignOf(root);
  }
  if (result.domain == Definedness::Defined && result.sign == 0)
    result.sign = SignByRules(p.steps, p.slot, p.slotCount, p.root);
  return result;
}

bool BallReading::LastContains(const std::string& decimal) const {
  const Program& p = *program_;
  if (p.empty) return false;
  Arb value;
  if (arb_set_str(value.value, decimal.c_str(), 4 * p.prec) != 0) return false;
  return arb_contains(p.slot + p.root, value.value) != 0;
}

std::string BallReading::LastText(long digits) const {
  const Program& p = *program_;
  if (p.empty) return "undefined";
  char* text = arb_get_str(p.slot + p.root, digits, 0);
  std::string result = text;
  flint_free(text);
  return result;
}

void EndStudyThread() { flint_cleanup(); }

}  // namespace analysis
