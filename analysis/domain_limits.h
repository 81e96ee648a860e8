// The limits of f at every end of its natural domain, from each side that
// lies in it: at -inf and +inf, at a pole, at an open end, at a point left
// out of the domain. GiNaC's series give them exactly where the expression
// expands about the point (x = a ± t, or x = ±1/t at the infinities, t > 0),
// or where its exponentials that run to an infinity (EXP(X) at ±∞, EXP(1/X)
// at 0) are all powers of one. Where it does not, the limits of f's
// operands may settle it by the textbook's rules (1/LN(X) at 0⁺: 1/(−∞) is
// 0; composed_limit.h). Where neither does (SIN(1/t), EXP(X^(2)) beside
// EXP(X), X/LN(X) at +∞), f is evaluated nearer and nearer the point with
// long doubles and the trend of the values read off: an estimate, and said
// to be one.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <ginac/ginac.h>

#include "engine/reading.h"
#include "natural_domain.h"

namespace analysis {

// The side x comes from: Left for x -> a⁻ and for +inf, Right for x -> a⁺
// and for -inf, Both where the two sides agree.
enum class Side : std::uint8_t { Left, Right, Both };

struct LimitValue {
  enum Kind : std::uint8_t {
    Finite,         // `value`
    PlusInfinity,
    MinusInfinity,
    None,           // no limit: SIN(X) at +inf, SIN(1/X) at 0
    Unknown,        // neither the series nor the values tell
  };
  Kind kind = Unknown;
  LinePoint value;  // Finite only
  bool certain = false;
};

struct Limit {
  LinePoint at;  // ±inf for the infinities
  Side side = Side::Both;
  LimitValue result;
};

// lim g(x) for x -> at from `side` (Left or Right). `g` is an expression in
// SymbolX(); `numeric` evaluates the same g at a long double x, the
// fallback where the series fails. `room` is how far from a point g is
// surely defined on that side (the stretch of the domain there); for an
// infinity, the size of the stretch's finite end, the samples starting
// beyond it (HUGE_VAL or 0 where the stretch is the whole line).
using Evaluate = long double (*)(const void* context, long double x, bool& defined);
struct LimitTarget {
  GiNaC::ex g;  // 0 (an empty ex()) leaves g to the samples
  Evaluate evaluate = nullptr;
  const void* context = nullptr;
  // How far towards an infinity the samples go; f - m·x loses its digits
  // to the cancellation far out, so the slant's samples stop sooner.
  double reach = 1e12;
};
LimitValue OneSidedLimit(const LimitTarget& target, const LinePoint& at, Side side, double room);

// An Evaluate whose context is a RealReading: f itself.
long double EvaluateRealReading(const void* context, long double x, bool& defined);

// The limits at the ends of every interval of `domain`, the two sides of a
// point left out merged into one Both where they agree, and at the first
// pole of each TAN-like periodic exclusion. Closed ends give f's value
// there. Empty where the domain was not Found or the formula is past the
// bounds of symbolic.h; cut short when `cancel` is set; past a second of
// work, the ends left are given as Unknown.
std::vector<Limit> LimitsAtDomainEnds(const fcalcd::Reading& reading, const NaturalDomain& domain,
                                      const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
