#include "composed_limit.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/symbolic.h"

namespace analysis {

using GiNaC::ex;
using GiNaC::numeric;

namespace {

// Where the values of a finite limit L come from: above L, below it, from
// both sides or we cannot tell, or they are L all along (a constant). It
// decides 1/u at u -> 0, and it is known only as far as the rules carry it.
enum class Approach : std::uint8_t { Unknown, Above, Below, Constant };

struct Trend {
  enum Kind : std::uint8_t { Finite, PlusInfinity, MinusInfinity };
  Kind kind = Finite;
  ex value;      // Finite: the exact number
  int sign = 0;  // Finite: the sign of value
  Approach approach = Approach::Unknown;
};
using Maybe = std::optional<Trend>;

// -1, 0 or +1; none where the number is not real, or so close to 0 that
// 17 digits cannot tell it from 0 while GiNaC cannot show it is 0.
std::optional<int> SignOf(const ex& v) {
  if (GiNaC::normal(v).is_zero()) return 0;
  const ex e = GiNaC::evalf(v);
  if (!GiNaC::is_a<numeric>(e) || !GiNaC::ex_to<numeric>(e).is_real()) return std::nullopt;
  const double d = GiNaC::ex_to<numeric>(e).to_double();
  if (!std::isfinite(d) || std::fabs(d) < 1e-12) return std::nullopt;
  return d > 0 ? 1 : -1;
}

Maybe Finite(const ex& value, Approach approach) {
  const std::optional<int> sign = SignOf(value);
  if (!sign) return std::nullopt;
  Trend t;
  t.value = value;
  t.sign = *sign;
  t.approach = approach;
  return t;
}

Trend Infinity(bool positive) {
  Trend t;
  t.kind = positive ? Trend::PlusInfinity : Trend::MinusInfinity;
  return t;
}

bool IsFinite(const Trend& t) { return t.kind == Trend::Finite; }
int InfinitySign(const Trend& t) { return t.kind == Trend::PlusInfinity ? 1 : -1; }

Approach Flipped(Approach a) {
  if (a == Approach::Above) return Approach::Below;
  if (a == Approach::Below) return Approach::Above;
  return a;
}

// The approach of φ(u) for φ increasing (direction +1) or decreasing (-1)
// about u's limit.
Approach Through(Approach a, int direction) { return direction < 0 ? Flipped(a) : a; }

int ApproachSign(Approach a) {
  return a == Approach::Above ? 1 : a == Approach::Below ? -1 : 0;
}

Trend Negated(const Trend& t) {
  if (!IsFinite(t)) return Infinity(t.kind == Trend::MinusInfinity);
  Trend n = t;
  n.value = -t.value;
  n.sign = -t.sign;
  n.approach = Flipped(t.approach);
  return n;
}

// A finite limit 0 whose side is known only because the operand must be
// positive there (a logarithm's, an even root's argument).
Trend FromAboveIfZero(Trend t) {
  if (IsFinite(t) && t.sign == 0 && t.approach != Approach::Constant) t.approach = Approach::Above;
  return t;
}

Maybe Sum(const Trend& a, const Trend& b) {
  if (IsFinite(a) && IsFinite(b)) {
    Approach approach = Approach::Unknown;
    if (a.approach == Approach::Constant) approach = b.approach;
    else if (b.approach == Approach::Constant || a.approach == b.approach) approach = a.approach;
    return Finite(a.value + b.value, approach);
  }
  if (IsFinite(a)) return b;
  if (IsFinite(b)) return a;
  if (a.kind == b.kind) return a;
  return std::nullopt;  // ∞ - ∞
}

Maybe Product(const Trend& a, const Trend& b) {
  if (IsFinite(a) && IsFinite(b)) {
    Approach approach = Approach::Unknown;
    if (a.approach == Approach::Constant && b.approach == Approach::Constant) {
      approach = Approach::Constant;
    } else if (a.approach == Approach::Constant || b.approach == Approach::Constant) {
      const Trend& constant = a.approach == Approach::Constant ? a : b;
      const Trend& moving = a.approach == Approach::Constant ? b : a;
      approach = constant.sign == 0 ? Approach::Constant : Through(moving.approach, constant.sign);
    } else if (a.sign == 0 && b.sign == 0) {
      const int s = ApproachSign(a.approach) * ApproachSign(b.approach);
      approach = s > 0 ? Approach::Above : s < 0 ? Approach::Below : Approach::Unknown;
    } else if (a.sign == 0 || b.sign == 0) {
      // Near the point the other factor has its limit's sign.
      const Trend& zero = a.sign == 0 ? a : b;
      const Trend& other = a.sign == 0 ? b : a;
      approach = Through(zero.approach, other.sign);
    }
    return Finite(a.value * b.value, approach);
  }
  const int sa = IsFinite(a) ? a.sign : InfinitySign(a);
  const int sb = IsFinite(b) ? b.sign : InfinitySign(b);
  if (sa == 0 || sb == 0) return std::nullopt;  // 0 · ∞
  return Infinity(sa * sb > 0);
}

// u^r for u >= 0 near the point, r rational and not 0.
Maybe NonNegativePower(const Trend& u, const numeric& r) {
  const bool grows = r.is_positive();
  if (u.kind == Trend::MinusInfinity) return std::nullopt;
  if (u.kind == Trend::PlusInfinity) {
    if (grows) return Infinity(true);
    return Finite(0, Approach::Above);
  }
  if (u.sign < 0) return std::nullopt;
  if (u.sign == 0) {
    if (u.approach == Approach::Constant) return grows ? Finite(0, Approach::Constant) : std::nullopt;
    return grows ? Finite(0, Approach::Above) : Maybe(Infinity(true));
  }
  const Approach approach =
      u.approach == Approach::Constant ? Approach::Constant : Through(u.approach, grows ? 1 : -1);
  return Finite(GiNaC::pow(u.value, r), approach);
}

// u^n, n a whole number other than 0, u of any sign.
Maybe WholePower(const Trend& u, const numeric& n) {
  const bool even = n.is_even();
  if (!IsFinite(u) && n.is_positive()) return Infinity(u.kind == Trend::PlusInfinity || even);
  if (!IsFinite(u))
    return Finite(0, u.kind == Trend::PlusInfinity || even ? Approach::Above : Approach::Below);
  if (u.sign == 0) {
    if (u.approach == Approach::Constant) return n.is_positive() ? Finite(0, Approach::Constant) : std::nullopt;
    if (n.is_positive()) return Finite(0, even ? Approach::Above : u.approach);
    if (even) return Infinity(true);
    if (u.approach == Approach::Unknown) return std::nullopt;  // 1/u with u of either sign
    return Infinity(u.approach == Approach::Above);
  }
  // d(u^n)/du has the sign of n·L^(n-1), and L^(n-1) < 0 for L < 0, n even.
  const int direction = (n.is_positive() ? 1 : -1) * (u.sign < 0 && even ? -1 : 1);
  const Approach approach =
      u.approach == Approach::Constant ? Approach::Constant : Through(u.approach, direction);
  return Finite(GiNaC::pow(u.value, n), approach);
}

// u^(p/q), q > 1: the real power. An even q needs u >= 0; an odd q is the
// real root, of the sign of (-1)^p below 0.
Maybe RootPower(Trend u, const numeric& r) {
  const bool evenRoot = r.denom().is_even();
  const bool oddNumerator = r.numer().is_odd();
  if (evenRoot) return NonNegativePower(FromAboveIfZero(u), r);
  const bool below = u.kind == Trend::MinusInfinity ||
                     (IsFinite(u) && (u.sign < 0 || (u.sign == 0 && u.approach == Approach::Below)));
  if (IsFinite(u) && u.sign == 0 && u.approach == Approach::Unknown) {
    // Of either sign: |u|^r for an even p; for an odd p, only the value.
    if (!oddNumerator) return NonNegativePower(FromAboveIfZero(u), r);
    if (r.is_positive()) return Finite(0, Approach::Unknown);
    return std::nullopt;
  }
  if (!below) return NonNegativePower(u, r);
  const Maybe magnitude = NonNegativePower(Negated(u), r);
  if (!magnitude || !oddNumerator) return magnitude;
  return Negated(*magnitude);
}

Maybe Power(const Trend& u, const numeric& r) {
  if (r.is_integer()) return WholePower(u, r);
  return RootPower(u, r);
}

Maybe Logarithm(const Trend& u) {
  if (u.kind == Trend::PlusInfinity) return Infinity(true);
  if (u.kind == Trend::MinusInfinity || u.sign < 0) return std::nullopt;
  if (u.sign == 0) {
    // Where the logarithm is defined its argument is positive: 0⁺.
    if (u.approach == Approach::Constant) return std::nullopt;
    return Infinity(false);
  }
  return Finite(GiNaC::log(u.value), u.approach);
}

Maybe Exponential(const Trend& u) {
  if (u.kind == Trend::PlusInfinity) return Infinity(true);
  if (u.kind == Trend::MinusInfinity) return Finite(0, Approach::Above);
  return Finite(GiNaC::exp(u.value), u.approach);
}

// u^v, v not a rational number: e^(v·ln u), for a base that is positive
// near the point (the exponent's own limit is what decides 1^∞ or 0^0,
// and those the product below leaves open).
Maybe VariablePower(const Trend& u, const Trend& v) {
  if (IsFinite(u) && u.sign == 0 && u.approach != Approach::Above) return std::nullopt;
  const Maybe log = Logarithm(u);
  if (!log) return std::nullopt;
  const Maybe exponent = Product(v, *log);
  if (!exponent) return std::nullopt;
  return Exponential(*exponent);
}

// A continuous function at a finite limit inside its domain, increasing
// (direction +1), decreasing (-1) or neither near it (0).
Maybe Continuous(const ex& value, const Trend& u, int direction) {
  Approach approach = Approach::Unknown;
  if (u.approach == Approach::Constant) approach = Approach::Constant;
  else if (direction != 0) approach = Through(u.approach, direction);
  return Finite(value, approach);
}

// Whether a ≤ L ≤ b (or a < L < b) for a finite limit L.
bool Within(const Trend& u, int low, int high, bool open) {
  const std::optional<int> fromLow = SignOf(u.value - low);
  const std::optional<int> toHigh = SignOf(high - u.value);
  if (!fromLow || !toHigh) return false;
  return open ? *fromLow > 0 && *toHigh > 0 : *fromLow >= 0 && *toHigh >= 0;
}

Maybe Function(const std::string& name, const Trend& u) {
  using GiNaC::Pi;
  if (name == "exp") return Exponential(u);
  if (name == "log") return Logarithm(u);
  if (name == "abs") {
    if (!IsFinite(u)) return Infinity(true);
    if (u.sign == 0 && u.approach != Approach::Constant) return Finite(0, Approach::Above);
    return Continuous(GiNaC::abs(u.value), u, u.sign);
  }
  if (!IsFinite(u)) {
    const bool plus = u.kind == Trend::PlusInfinity;
    if (name == "atan") return Finite(plus ? Pi / 2 : -Pi / 2, plus ? Approach::Below : Approach::Above);
    if (name == "tanh") return Finite(plus ? 1 : -1, plus ? Approach::Below : Approach::Above);
    if (name == "sinh" || name == "asinh") return Infinity(plus);
    if (name == "cosh") return Infinity(true);
    if (name == "acosh" && plus) return Infinity(true);
    return std::nullopt;  // SIN, COS, TAN swing; the others are not defined there
  }
  const ex& L = u.value;
  if (name == "sin" || name == "cos") {
    const bool sine = name == "sin";
    const ex value = sine ? GiNaC::sin(L) : GiNaC::cos(L);
    const std::optional<int> slope = sine ? SignOf(GiNaC::cos(L)) : SignOf(-GiNaC::sin(L));
    if (!slope) return std::nullopt;
    if (*slope != 0) return Continuous(value, u, *slope);
    // At a crest or a trough the values come from below 1, above -1.
    const std::optional<int> crest = SignOf(value);
    if (!crest || u.approach == Approach::Constant) return Continuous(value, u, 0);
    return Finite(value, *crest > 0 ? Approach::Below : Approach::Above);
  }
  if (name == "tan") {
    const std::optional<int> cosine = SignOf(GiNaC::cos(L));
    if (!cosine || *cosine == 0) return std::nullopt;  // a pole
    return Continuous(GiNaC::tan(L), u, 1);
  }
  if (name == "sinh") return Continuous(GiNaC::sinh(L), u, 1);
  if (name == "cosh") {
    if (u.sign == 0 && u.approach != Approach::Constant) return Finite(1, Approach::Above);
    return Continuous(GiNaC::cosh(L), u, u.sign);
  }
  if (name == "tanh") return Continuous(GiNaC::tanh(L), u, 1);
  if (name == "atan") return Continuous(GiNaC::atan(L), u, 1);
  if (name == "asinh") return Continuous(GiNaC::asinh(L), u, 1);
  if (name == "asin" && Within(u, -1, 1, false)) return Continuous(GiNaC::asin(L), u, 1);
  if (name == "acos" && Within(u, -1, 1, false)) return Continuous(GiNaC::acos(L), u, -1);
  if (name == "acosh") {
    const std::optional<int> fromOne = SignOf(L - 1);
    if (fromOne && *fromOne >= 0) return Continuous(GiNaC::acosh(L), u, 1);
    return std::nullopt;
  }
  if (name == "atanh") {
    if (Within(u, -1, 1, true)) return Continuous(GiNaC::atanh(L), u, 1);
    // At ±1 the argument can only come from inside.
    const std::optional<int> fromOne = SignOf(L - 1);
    const std::optional<int> fromMinusOne = SignOf(L + 1);
    if (u.approach == Approach::Constant) return std::nullopt;
    if (fromOne && *fromOne == 0) return Infinity(true);
    if (fromMinusOne && *fromMinusOne == 0) return Infinity(false);
    return std::nullopt;
  }
  return std::nullopt;  // the steps, or what these rules do not know
}

class Composer {
public:
  Composer(const LinePoint& at, Side side, const OperandLimit& operand, std::size_t tries)
      : at_(at), side_(side), operand_(operand), tries_(tries) {}

  Maybe Of(const ex& e, bool whole) {
    Maybe found = ByRules(e);
    if (found || whole || !operand_ || tries_ == 0 || !e.has(SymbolX())) return found;
    --tries_;
    LimitValue other;
    int from = 0;
    if (!operand_(e, other, from) || !other.certain) return std::nullopt;
    if (other.kind == LimitValue::PlusInfinity) return Infinity(true);
    if (other.kind == LimitValue::MinusInfinity) return Infinity(false);
    if (other.kind != LimitValue::Finite || !other.value.isExact) return std::nullopt;
    return Finite(other.value.exact, from > 0 ? Approach::Above : from < 0 ? Approach::Below
                                                                       : Approach::Unknown);
  }

private:
  Maybe ByRules(const ex& e) {
    const GiNaC::realsymbol& x = SymbolX();
    if (!e.has(x)) return Finite(e, Approach::Constant);
    if (e.is_equal(x)) {
      if (at_.Infinite()) return Infinity(at_.value > 0);
      return Finite(at_.exact, side_ == Side::Right ? Approach::Above : Approach::Below);
    }
    if (GiNaC::is_exactly_a<GiNaC::add>(e) || GiNaC::is_exactly_a<GiNaC::mul>(e)) {
      const bool sum = GiNaC::is_exactly_a<GiNaC::add>(e);
      Maybe total;
      for (const ex& operand : e) {
        const Maybe next = Of(operand, false);
        if (!next) return std::nullopt;
        total = !total ? next : sum ? Sum(*total, *next) : Product(*total, *next);
        if (!total) return std::nullopt;
      }
      return total;
    }
    if (GiNaC::is_exactly_a<GiNaC::power>(e)) {
      const Maybe base = Of(e.op(0), false);
      if (!base) return std::nullopt;
      const ex& exponent = e.op(1);
      if (GiNaC::is_exactly_a<numeric>(exponent) && GiNaC::ex_to<numeric>(exponent).is_rational() &&
          !exponent.is_zero())
        return Power(*base, GiNaC::ex_to<numeric>(exponent));
      const Maybe power = Of(exponent, false);
      if (!power) return std::nullopt;
      return VariablePower(*base, *power);
    }
    if (GiNaC::is_a<GiNaC::function>(e) && e.nops() == 1) {
      const Maybe argument = Of(e.op(0), false);
      if (!argument) return std::nullopt;
      return Function(GiNaC::ex_to<GiNaC::function>(e).get_name(), *argument);
    }
    return std::nullopt;
  }

  const LinePoint& at_;
  Side side_;
  const OperandLimit& operand_;
  std::size_t tries_;
};

}  // namespace

bool ComposedLimit(const ex& g, const LinePoint& at, Side side, LimitValue& out,
                   const OperandLimit& operand, std::size_t operandTries) {
  // An empty g leaves the limit to the samples.
  if (g.is_zero() || (!at.Infinite() && !at.isExact)) return false;
  try {
    Composer composer(at, side, operand, operandTries);
    const Maybe found = composer.Of(g, true);
    if (!found) return false;
    LimitValue result;
    result.certain = true;
    if (found->kind == Trend::PlusInfinity) result.kind = LimitValue::PlusInfinity;
    else if (found->kind == Trend::MinusInfinity) result.kind = LimitValue::MinusInfinity;
    else {
      result.kind = LimitValue::Finite;
      result.value = LinePoint::Exactly(found->value);
    }
    out = result;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace analysis
