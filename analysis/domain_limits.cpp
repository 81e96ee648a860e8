#include "domain_limits.h"

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/symbolic.h"
#include "ball_reading.h"
#include "composed_limit.h"
#include "real_reading.h"

namespace analysis {

using GiNaC::ex;
using GiNaC::numeric;

namespace {

// The series is tried on expressions of this many nodes at most: beyond,
// GiNaC's expansion may take longer than the whole study may.
constexpr std::size_t kSeriesNodes = 400;
// The largest common denominator of a formula's roots taken as a power of
// t: past it the series' orders run too far.
constexpr long kRootsDenominator = 12;
// How many operands the series is tried on where the whole's failed: each
// try may cost as much as the whole's did.
constexpr std::size_t kOperandSeries = 3;

// Functions whose series GiNaC takes for complex ones (abs) or has none
// for (the steps).
bool SeriesUnsafe(const ex& e) {
  if (GiNaC::is_a<GiNaC::function>(e)) {
    const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
    if (name == "abs" || name == "tronca" || name == "fact") return true;
  }
  for (const ex& child : e)
    if (SeriesUnsafe(child)) return true;
  return false;
}

bool RealNumber(const ex& e, double& value) {
  const ex v = GiNaC::evalf(e);
  if (!GiNaC::is_a<numeric>(v) || !GiNaC::ex_to<numeric>(v).is_real()) return false;
  value = GiNaC::ex_to<numeric>(v).to_double();
  return std::isfinite(value);
}

LimitValue Infinite(bool positive, bool certain) {
  LimitValue r;
  r.kind = positive ? LimitValue::PlusInfinity : LimitValue::MinusInfinity;
  r.certain = certain;
  return r;
}

LimitValue FiniteValue(const LinePoint& v, bool certain) {
  LimitValue r;
  r.kind = LimitValue::Finite;
  r.value = v;
  r.certain = certain;
  return r;
}

// The limit of h as t -> 0⁺ from h's leading term c·t^k, where c may hold
// powers of log t (which runs to -inf); false where GiNaC gives no series
// or a leading coefficient that is not a real number.
bool LeadingTerm(const ex& substituted, const GiNaC::possymbol& t, const GiNaC::symbol& logT,
                 LimitValue& out, double* leadingSign = nullptr, int* leadingDegree = nullptr) {
  // Expanded, so that a constant term which is 0 (3 - 2√2 - 2 + 2√2 - 1 at
  // 1 - √2) is seen to be 0 before the series divides by it.
  if (!Expandable(substituted)) return false;
  const ex h = substituted.expand(GiNaC::expand_options::expand_function_args);
  if (TreeSize(h, 10 * kSeriesNodes + 1) > 10 * kSeriesNodes) return false;
  // Further orders only where the nearer ones gave nothing but the Order
  // term: a root's series in t⁶ or t⁵ starts late (X^(5/3) at 0 is t¹⁰).
  for (const int order : {3, 6, 10, 16, 24}) {
    const ex s = h.series(t == 0, order);
    // Only the Order term (1/(x^3 - 2) at infinity, to order 3): further.
    if (GiNaC::series_to_poly(s).is_zero()) continue;
    const int k = s.ldegree(t);
    ex c = s.coeff(t, k);
    c = c.subs(GiNaC::log(t) == logT);
    if (c.has(t)) return false;
    // A rational function of log t (x/ln x at +∞ leads with -t^(-1)/log t):
    // as log t runs to -∞ it behaves as its numerator's leading term over
    // its denominator's, log t to the difference of their degrees.
    int logPower = 0;
    if (c.has(logT)) {
      const ex fraction = GiNaC::normal(c);
      const ex numerator = fraction.numer(), denominator = fraction.denom();
      if (!numerator.is_polynomial(logT) || !denominator.is_polynomial(logT)) return false;
      logPower = numerator.degree(logT) - denominator.degree(logT);
      c = numerator.lcoeff(logT) / denominator.lcoeff(logT);
      if (c.has(logT)) return false;
    }
    double sign = 0;
    if (!RealNumber(c, sign) || sign == 0) return false;
    // log t < 0 near 0⁺: its odd powers turn the sign.
    if (logPower % 2 != 0) sign = -sign;
    if (leadingSign) *leadingSign = sign;
    if (leadingDegree) *leadingDegree = k;
    if (k > 0 || (k == 0 && logPower < 0)) {
      out = FiniteValue(LinePoint::Exactly(0), true);
    } else if (k < 0 || logPower > 0) {
      out = Infinite(sign > 0, true);
    } else {
      out = FiniteValue(LinePoint::Exactly(GiNaC::normal(c)), true);
    }
    return true;
  }
  return false;
}

// The order of w as t -> 0⁺: the degree of its leading term, negative
// where w runs to an infinity, and that term's sign; false where GiNaC
// gives no series.
bool LeadingDegree(const ex& w, const GiNaC::possymbol& t, int& degree, double* sign = nullptr) {
  const GiNaC::symbol logT("L");
  LimitValue ignored;
  return LeadingTerm(w, t, logT, ignored, sign, &degree);
}

bool IsExp(const ex& e) {
  return GiNaC::is_a<GiNaC::function>(e) && GiNaC::ex_to<GiNaC::function>(e).get_name() == "exp";
}

void CollectExps(const ex& e, GiNaC::exset& found) {
  if (IsExp(e)) found.insert(e);
  for (const ex& child : e) CollectExps(child, found);
}

// ln S where S runs to 0 or to an infinity as ω^k (e^x + 1 at +∞ is
// ω^(-1)·(1 + ω)): k·ln ω + ln(S·ω^(-k)), with ln ω written in t, so that
// what is left has a series in ω. GiNaC's own series of ln S carries ln ω
// in its coefficients, or fails (t·ln(1/ω + 1)). With t for ω and log t
// for ln ω, the same for t itself.
struct LogsOfOmega : GiNaC::map_function {
  const GiNaC::possymbol& omega;
  const ex logOmega;
  LogsOfOmega(const GiNaC::possymbol& omega, const ex& logOmega) : omega(omega), logOmega(logOmega) {}
  ex operator()(const ex& e) override {
    const ex mapped = e.map(*this);
    if (!GiNaC::is_a<GiNaC::function>(mapped) ||
        GiNaC::ex_to<GiNaC::function>(mapped).get_name() != "log" || !mapped.op(0).has(omega))
      return mapped;
    const ex& argument = mapped.op(0);
    try {
      const ex s = argument.series(omega == 0, 2);
      if (GiNaC::series_to_poly(s).is_zero()) return mapped;
      const int k = s.ldegree(omega);
      if (k == 0) return mapped;
      return k * logOmega + GiNaC::log(GiNaC::expand(argument * GiNaC::pow(omega, -k)));
    } catch (const std::exception&) {
      return mapped;
    }
  }
};

// The limit of h as t -> 0⁺ where h holds exponentials whose arguments run
// to an infinity (EXP(X) at ±∞, EXP(1/X) at 0), which GiNaC gives no series
// for. Where every such argument is r·W plus a part with a finite limit,
// for one W and integers r, exp(W) is ω^(-1) or ω with ω -> 0⁺, and ω
// shrinks faster than any power of t or of log t: the leading power of ω
// in h decides the limit, its coefficient's sign or own limit the rest.
// This is the step of Gruntz's algorithm for a single class of growth,
// enough for a school's exponentials (x·e^(-x), 1/(1+e^(-x)), x·e^(1/x),
// e^x - x); towers such as EXP(EXP(X)) or EXP(X^(2)) beside EXP(X) are left
// to the samples, and said to be estimates.
bool ExponentialLimit(const ex& h, const GiNaC::possymbol& t, const GiNaC::symbol& logT,
                      LimitValue& out, double* leadingSign = nullptr) {
  GiNaC::exset exps;
  CollectExps(h, exps);
  // The exponentials whose argument runs to an infinity, and the ratio of
  // each argument to the first one's, a rational number where they are of
  // one class.
  std::vector<ex> growing;
  std::vector<numeric> ratios;
  for (const ex& e : exps) {
    int degree = 0;
    if (!LeadingDegree(e.op(0), t, degree)) return false;
    if (degree >= 0) continue;  // a finite argument: exp has its series
    GiNaC::exset inner;
    CollectExps(e.op(0), inner);
    if (!inner.empty()) return false;  // a tower
    growing.push_back(e);
    LimitValue ratio;
    if (!LeadingTerm(e.op(0) / growing.front().op(0), t, logT, ratio) ||
        ratio.kind != LimitValue::Finite || !ratio.value.isExact ||
        !GiNaC::is_a<numeric>(ratio.value.exact) ||
        !GiNaC::ex_to<numeric>(ratio.value.exact).is_rational())
      return false;
    ratios.push_back(GiNaC::ex_to<numeric>(ratio.value.exact));
  }
  if (growing.empty()) return false;
  // W is the first argument times the ratios' common divisor, so that every
  // argument is a whole multiple of W: which one comes first changes W's
  // sign at most, and ω not at all.
  numeric divisor = ratios.front();
  for (const numeric& r : ratios)
    divisor = GiNaC::gcd(divisor.numer(), r.numer()) / GiNaC::lcm(divisor.denom(), r.denom());
  const ex base = growing.front().op(0) * divisor;
  int baseDegree = 0;
  double baseSign = 0;
  if (!LeadingDegree(base, t, baseDegree, &baseSign) || baseSign == 0) return false;
  GiNaC::exmap toOmega;
  const GiNaC::possymbol omega("omega");
  for (std::size_t i = 0; i < growing.size(); ++i) {
    const numeric r = ratios[i] / divisor;
    // w = r·W + v, v with a finite limit.
    const ex rest = GiNaC::normal(growing[i].op(0) - r * base);
    int restDegree = 0;
    if (!rest.is_zero() && (!LeadingDegree(rest, t, restDegree) || restDegree < 0)) return false;
    // exp(W) = ω^(-1) where W -> +∞, ω where W -> -∞.
    const numeric power = baseSign > 0 ? -r : r;
    toOmega[growing[i]] = GiNaC::pow(omega, power) * GiNaC::exp(rest);
  }
  // ln ω = -W where exp(W) = ω^(-1), W where exp(W) = ω.
  LogsOfOmega logs(omega, baseSign > 0 ? ex(-base) : base);
  const ex inOmega = logs(h.subs(toOmega, GiNaC::subs_options::no_pattern));
  GiNaC::exset left;
  CollectExps(inOmega, left);
  for (const ex& e : left) {
    int degree = 0;
    if (!LeadingDegree(e.op(0), t, degree) || degree < 0) return false;
  }
  for (const int order : {2, 4}) {
    const ex s = inOmega.series(omega == 0, order);
    if (GiNaC::series_to_poly(s).is_zero()) continue;
    const int e = s.ldegree(omega);
    const ex c = GiNaC::normal(s.coeff(omega, e));
    if (c.has(omega) || c.is_zero()) return false;
    if (e == 0) {
      double sign = 0;
      int degree = 0;
      if (!LeadingTerm(c, t, logT, out, &sign, &degree)) return false;
      if (leadingSign) *leadingSign = degree > 0 ? sign : 0;
      return true;
    }
    LimitValue ignored;
    double sign = 0;
    if (!LeadingTerm(c, t, logT, ignored, &sign) || sign == 0) return false;
    out = e > 0 ? FiniteValue(LinePoint::Exactly(0), true) : Infinite(sign > 0, true);
    if (leadingSign) *leadingSign = e > 0 ? sign : 0;
    return true;
  }
  return false;
}

// x replaced by `near`, with the odd roots of negative bases made real:
// b^(p/q) with q odd is the real root, as the formula means it, while
// GiNaC takes the complex one. Where b's leading term near t = 0⁺ is
// negative, b^(p/q) is written ±(-b)^(p/q), the sign that of (-1)^p:
// (-t^6)^(1/3) is -t^2. Done while substituting, before GiNaC can fold a
// negative base's power into a complex number. The leading power of t
// comes out of the root too, b^(p/q) = t^(kp/q)·(b/t^k)^(p/q) for t > 0:
// GiNaC makes no series of some roots of bases that vanish at t = 0
// ((2t⁵ - t¹⁰)^(1/5)) but does of those of bases that do not.
struct RealSubstitution : GiNaC::map_function {
  const ex& near;
  const GiNaC::possymbol& t;
  const GiNaC::symbol& logT;
  RealSubstitution(const ex& near, const GiNaC::possymbol& t, const GiNaC::symbol& logT)
      : near(near), t(t), logT(logT) {}
  ex operator()(const ex& e) override {
    if (e.is_equal(SymbolX())) return near;
    if (GiNaC::is_a<GiNaC::power>(e) && GiNaC::is_a<numeric>(e.op(1))) {
      const numeric r = GiNaC::ex_to<numeric>(e.op(1));
      if (r.is_rational() && !r.is_integer()) {
        const ex base = (*this)(e.op(0));
        LimitValue ignored;
        double sign = 0;
        int degree = 0;
        if (!LeadingTerm(base, t, logT, ignored, &sign, &degree) || sign == 0 ||
            (sign < 0 && !r.denom().is_odd()))
          return GiNaC::pow(base, r);
        ex magnitude = sign < 0 ? ex(-base) : base;
        ex root = GiNaC::pow(magnitude, r);
        if (degree != 0) {
          magnitude = GiNaC::expand(magnitude * GiNaC::pow(t, -degree));
          root = GiNaC::pow(t, degree * r) * GiNaC::pow(magnitude, r);
        }
        return sign < 0 && r.numer().is_odd() ? ex(-root) : root;
      }
    }
    return e.map(*this);
  }
};

// The least common multiple of the denominators of g's rational exponents,
// 0 past `most`: in t to that power every root of a power of x is whole.
long RootsDenominator(const ex& g, long most) {
  long lcm = 1;
  bool past = false;
  const std::function<void(const ex&)> walk = [&](const ex& e) {
    if (past) return;
    if (GiNaC::is_a<GiNaC::power>(e) && GiNaC::is_a<numeric>(e.op(1))) {
      const numeric r = GiNaC::ex_to<numeric>(e.op(1));
      if (r.is_rational() && !r.is_integer()) {
        const numeric d = r.denom();
        if (d > most) {
          past = true;
          return;
        }
        lcm = GiNaC::lcm(numeric(lcm), d).to_long();
        if (lcm > most) {
          past = true;
          return;
        }
      }
    }
    for (const ex& child : e) walk(child);
  };
  walk(g);
  return past ? 0 : lcm;
}

// The leading term of g about the point, x = a ± t or x = ±1/t with t > 0;
// `from`, where given, the side a limit 0 is reached from (+1 above, -1
// below), 0 for any other limit.
bool SeriesLimit(const ex& g, const LinePoint& at, Side side, LimitValue& out, int* from = nullptr) {
  if (g.is_zero()) return false;
  if (TreeSize(g, kSeriesNodes + 1) > kSeriesNodes || SeriesUnsafe(g)) return false;
  if (!at.Infinite() && !at.isExact) return false;
  const GiNaC::possymbol t("t");
  const GiNaC::symbol logT("L");
  const GiNaC::realsymbol& x = SymbolX();
  // t, then t² and t⁶ in its place: a square or cube root about the point
  // has a series in those (√(x² - 4) at 2⁺ is 2t·√(1 + t²/4) with x = 2 + t²)
  // where GiNaC makes none of Puiseux's. Other roots (a fifth, a tenth) in
  // t to the power of their denominators, as far as kRootsDenominator.
  std::vector<int> powers{1, 2, 6};
  const long roots = RootsDenominator(g, kRootsDenominator);
  if (roots > 1 && 6 % roots != 0) powers.push_back(static_cast<int>(roots));
  for (const int power : powers) {
    const ex step = GiNaC::pow(t, power);
    ex near;
    if (at.Infinite())
      near = at.value > 0 ? 1 / step : -1 / step;
    else
      near = side == Side::Right ? at.exact + step : at.exact - step;
    ex h;
    try {
      RealSubstitution substitute(near, t, logT);
      h = substitute(g);
    } catch (const std::exception&) {
      h = g.subs(x == near);
    }
    double sign = 0;
    int degree = 0;
    const auto settled = [&](double s) {
      if (from) *from = s > 0 ? 1 : s < 0 ? -1 : 0;
      return true;
    };
    try {
      if (LeadingTerm(h, t, logT, out, &sign, &degree)) return settled(degree > 0 ? sign : 0);
    } catch (const std::exception&) {
    }
    try {
      if (power == 1 && ExponentialLimit(h, t, logT, out, &sign)) return settled(sign);
    } catch (const std::exception&) {
    }
    // The logarithm of what runs to 0 or ∞ as t^k, split as k·log t plus the
    // logarithm of the rest, where GiNaC's series of the whole fails
    // (t·ln(1 + 1/t), LN(1+X)/X at +∞).
    try {
      if (power == 1 && h.has(GiNaC::log(GiNaC::wild()))) {
        LogsOfOmega logs(t, GiNaC::log(t));
        const ex split = logs(h);
        if (!split.is_equal(h) && LeadingTerm(split, t, logT, out, &sign, &degree))
          return settled(degree > 0 ? sign : 0);
      }
    } catch (const std::exception&) {
    }
  }
  return false;
}


// A value read off samples, taken for the simple number it is so close to:
// closer than 1e-7 of its size, or than the values still moved over the
// last stretch (√x·LN(x) is still -3e-6 at 1e-14 on its way to 0).
LinePoint Snapped(long double v, long double moved = 0) {
  const long double tolerance = std::max(1e-7L * std::max(1.0L, std::fabs(v)), moved);
  if (std::fabs(v) < std::max(1e-9L, moved)) return LinePoint::Exactly(0);
  for (long q = 1; q <= 12; ++q) {
    const long double p = std::nearbyint(v * q);
    if (std::fabs(v - p / q) < tolerance && std::fabs(p) < 1e15L)
      return LinePoint::Exactly(numeric(static_cast<long>(p), q));
  }
  // ARCTAN(X) at the infinities: ±π/2.
  const long double turns = v / 3.141592653589793238462643383279502884L;
  for (long q = 1; q <= 12; ++q) {
    const long double p = std::nearbyint(turns * q);
    if (p != 0 && std::fabs(turns - p / q) < tolerance && std::fabs(p) < 1e6L)
      return LinePoint::Exactly(numeric(static_cast<long>(p), q) * GiNaC::Pi);
  }
  return LinePoint::Approximately(v);
}

// The trend of g along x -> at: the values at steps a quarter of a decade
// apart, read from their later half. Steady or shrinking steps: a value;
// steps of one sign that do not shrink: an infinity; steps of both signs
// that do not shrink: no limit.
LimitValue SampledLimit(const LimitTarget& target, const LinePoint& at, Side side, double room,
                        double reach) {
  std::vector<long double> values;
  const int steps = 4 * static_cast<int>(std::lround(std::log10(reach)));
  for (int j = 0; j <= steps; ++j) {
    const long double step = std::pow(10.0L, j / 4.0L);
    long double x;
    if (at.Infinite()) {
      const long double start = std::isfinite(room) ? std::max(10.0L, 2.0L * room) : 10.0L;
      x = (at.value > 0 ? 1 : -1) * start * step;
    } else {
      const long double scale = std::max(1.0L, std::fabs(at.precise));
      const long double first = std::min(0.1L * scale, static_cast<long double>(room) / 2);
      const long double h = first / step;
      x = side == Side::Right ? at.precise + h : at.precise - h;
      if (x == at.precise) break;
    }
    bool defined = false;
    const long double v = target.evaluate(target.context, x, defined);
    if (defined && !std::isnan(v)) values.push_back(v);
  }
  LimitValue unknown;
  if (values.size() < 12) return unknown;
  std::vector<long double> tail(values.begin() + values.size() / 2, values.end());
  const std::size_t n = tail.size();
  if (std::all_of(tail.begin(), tail.end(), [](long double v) { return std::isinf(v) && v > 0; }))
    return Infinite(true, false);
  if (std::all_of(tail.begin(), tail.end(), [](long double v) { return std::isinf(v) && v < 0; }))
    return Infinite(false, false);
  // Past the range, a value stands for its infinity: a run of them that
  // swaps signs (EXP(X)*SIN(X)) is an oscillation without bound.
  for (long double& v : tail)
    if (std::isinf(v)) v = v > 0 ? LDBL_MAX / 4 : -LDBL_MAX / 4;
  bool up = false, down = false;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const long double d = tail[i + 1] - tail[i];
    const long double noise = 1e-12L * std::max(1.0L, std::fabs(tail[i]));
    if (d > noise) up = true;
    if (d < -noise) down = true;
  }
  const long double last = tail.back();
  if (!up && !down) return FiniteValue(Snapped(last), false);
  const std::size_t mid = n / 2;
  const long double early = std::fabs(tail[mid] - tail[0]);
  const long double late = std::fabs(tail[n - 1] - tail[mid]);
  if (up != down) {
    if (late < 0.5L * early) return FiniteValue(Snapped(last, late), false);
    return Infinite(up, false);
  }
  const auto spread = [&](std::size_t from, std::size_t to) {
    const auto [lo, hi] = std::minmax_element(tail.begin() + from, tail.begin() + to);
    return *hi - *lo;
  };
  const long double earlySpread = spread(0, mid + 1), lateSpread = spread(mid, n);
  // Shrinking swings, or ones down at the rounding of a difference of two
  // large terms (x·ARCTAN(x) - π/2·x near 1e8 swings by 3e-11 about -1).
  const long double size = std::max(1.0L, std::fabs(last));
  if ((lateSpread < 0.25L * earlySpread && lateSpread < 1e-4L * size) || lateSpread < 1e-9L * size)
    return FiniteValue(Snapped(last, lateSpread), false);
  LimitValue none;
  none.kind = LimitValue::None;
  return none;
}

}  // namespace

LimitValue OneSidedLimit(const LimitTarget& target, const LinePoint& at, Side side, double room) {
  LimitValue symbolic;
  if (SeriesLimit(target.g, at, side, symbolic)) return symbolic;
  // From the operands' limits, the series asked for a few operands the
  // rules leave open (SIN(X)/X at 0 inside a logarithm).
  const OperandLimit bySeries = [&](const ex& operand, LimitValue& out, int& from) {
    return SeriesLimit(operand, at, side, out, &from);
  };
  if (ComposedLimit(target.g, at, side, symbolic, bySeries, kOperandSeries)) return symbolic;
  // Thirteen decades of h towards a point.
  return SampledLimit(target, at, side, room, at.Infinite() ? target.reach : 1e13);
}

long double EvaluateRealReading(const void* context, long double x, bool& defined) {
  const RealValue v = static_cast<const RealReading*>(context)->At(x);
  defined = v.kind == RealValue::Value;
  return v.value;
}

namespace {

bool Same(const LimitValue& a, const LimitValue& b) {
  if (a.kind != b.kind) return false;
  if (a.kind != LimitValue::Finite) return true;
  if (a.value.isExact && b.value.isExact)
    return GiNaC::normal(a.value.exact - b.value.exact).is_zero();
  return std::fabs(a.value.precise - b.value.precise) <=
         1e-9L * std::max(1.0L, std::fabs(a.value.precise));
}

// f's value at a closed end, exactly where GiNaC gives it.
LimitValue ValueAt(const ex& f, const LinePoint& at, const RealReading& real) {
  if (at.isExact && !SeriesUnsafe(f)) {
    try {
      const ex v = GiNaC::normal(f.subs(SymbolX() == at.exact));
      double d = 0;
      if (RealNumber(v, d)) return FiniteValue(LinePoint::Exactly(v), true);
    } catch (const std::exception&) {
    }
  }
  const RealValue v = real.At(at.precise);
  if (v.kind == RealValue::Value && std::isfinite(v.value))
    return FiniteValue(Snapped(v.value), false);
  return LimitValue();
}

// At a closed end: f's value there, or where an end known only to a
// rounding falls just outside, the limit from inside.
LimitValue AtClosedEnd(const LimitTarget& target, const ex& f, const LinePoint& at, Side side,
                       double room, const RealReading& real) {
  const LimitValue v = ValueAt(f, at, real);
  if (v.kind != LimitValue::Unknown) return v;
  try {
    return OneSidedLimit(target, at, side, room);
  } catch (const std::exception&) {
    return LimitValue();
  }
}

bool IsCircular(const ex& e) {
  if (!GiNaC::is_a<GiNaC::function>(e)) return false;
  const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
  return name == "sin" || name == "cos" || name == "tan";
}

void CollectCircular(const ex& e, GiNaC::exset& found) {
  if (IsCircular(e)) {
    found.insert(e);
    return;
  }
  for (const ex& child : e) CollectCircular(child, found);
}

// Whether f is periodic and not constant, so that it has no limit at
// either infinity: x stands only in sines, cosines and tangents of a·x + b,
// the a's rational multiples of one another (every argument then comes
// back to itself, modulo 2π, after one common period P), and f takes two
// values that the balls prove different at two points of its domain. Its
// values at x₀ + kP and at x₁ + kP, for every whole k, are then those two.
bool PeriodicNotConstant(const ex& f, const fcalcd::Reading& reading) {
  const GiNaC::realsymbol& x = SymbolX();
  GiNaC::exset circular;
  CollectCircular(f, circular);
  if (circular.empty()) return false;
  GiNaC::exmap apart;
  std::vector<ex> slopes;
  for (const ex& c : circular) {
    const ex argument = GiNaC::expand(c.op(0));
    if (!argument.is_polynomial(x) || argument.degree(x) != 1) return false;
    const ex a = argument.coeff(x, 1);
    if (a.has(x) || a.is_zero()) return false;
    slopes.push_back(a);
    apart[c] = GiNaC::symbol();
  }
  if (f.subs(apart, GiNaC::subs_options::no_pattern).has(x)) return false;
  for (const ex& a : slopes) {
    const ex ratio = GiNaC::normal(a / slopes.front());
    if (!GiNaC::is_a<numeric>(ratio) || !GiNaC::ex_to<numeric>(ratio).is_rational()) return false;
  }
  BallReading ball(reading);
  std::optional<Enclosure> first;
  for (int k = 0; k < 24; ++k) {
    const Enclosure e = ball.At(0.1 + 0.37 * k);
    if (e.domain != Definedness::Defined || !std::isfinite(e.lower) || !std::isfinite(e.upper)) continue;
    if (!first) first = e;
    else if (e.lower > first->upper || e.upper < first->lower) return true;
  }
  return false;
}

}  // namespace

std::vector<Limit> LimitsAtDomainEnds(const fcalcd::Reading& reading, const NaturalDomain& domain,
                                      const std::atomic<bool>* cancel) {
  std::vector<Limit> limits;
  if (domain.outcome != NaturalDomain::Found) return limits;
  ex f;
  try {
    f = MathematicalReading(reading);
  } catch (const std::exception&) {
    return limits;
  }
  const RealReading real(reading);
  const LimitTarget target{f, EvaluateRealReading, &real, 1e12};
  const auto stopped = [&] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
  // Past the second the study may spend, the ends left are written as not
  // worked out rather than keep the report waiting (thousands of poles).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  // Asked once, at the first infinity the series leaves unsettled.
  std::optional<bool> periodic;
  const auto limitAt = [&](const LinePoint& at, Side side, double room) {
    if (std::chrono::steady_clock::now() > deadline) return LimitValue();
    try {
      LimitValue value = OneSidedLimit(target, at, side, room);
      if (at.Infinite() && !value.certain) {
        if (!periodic) periodic = PeriodicNotConstant(f, reading);
        if (*periodic) {
          value = LimitValue();
          value.kind = LimitValue::None;
          value.certain = true;
        }
      }
      return value;
    } catch (const std::exception&) {
      return LimitValue();
    }
  };
  // Intervals come in order, so a point left out has its left side last
  // of one interval and its right side first of the next: the two are
  // brought together where they agree.
  const auto add = [&](const LinePoint& at, Side side, const LimitValue& value) {
    if (side == Side::Right && !limits.empty() && limits.back().side == Side::Left &&
        !at.Infinite() && limits.back().at.value == at.value &&
        Same(limits.back().result, value)) {
      Limit& both = limits.back();
      both.side = Side::Both;
      both.result.certain = both.result.certain && value.certain;
      return;
    }
    limits.push_back(Limit{at, side, value});
  };
  for (const DomainInterval& i : domain.intervals) {
    if (stopped()) return limits;
    if (!i.from.Infinite() && !i.to.Infinite() && i.from.value == i.to.value) continue;
    const double width = i.to.value - i.from.value;
    if (i.from.Infinite())
      add(i.from, Side::Right, limitAt(i.from, Side::Right, std::fabs(i.to.value)));
    else if (i.fromClosed)
      add(i.from, Side::Right, AtClosedEnd(target, f, i.from, Side::Right, width, real));
    else
      add(i.from, Side::Right, limitAt(i.from, Side::Right, width));
    if (stopped()) return limits;
    if (i.to.Infinite())
      add(i.to, Side::Left, limitAt(i.to, Side::Left, std::fabs(i.from.value)));
    else if (i.toClosed)
      add(i.to, Side::Left, AtClosedEnd(target, f, i.to, Side::Left, width, real));
    else
      add(i.to, Side::Left, limitAt(i.to, Side::Left, width));
  }
  std::vector<Limit>& ordered = limits;
  for (const PeriodicExclusion& p : domain.periodic) {
    if (stopped()) break;
    const LinePoint at = LinePoint::Exactly(p.first);
    double period = 0;
    if (!RealNumber(p.period, period)) continue;
    const LimitValue left = limitAt(at, Side::Left, period / 2);
    const LimitValue right = limitAt(at, Side::Right, period / 2);
    if (Same(left, right)) {
      LimitValue both = left;
      both.certain = left.certain && right.certain;
      ordered.push_back(Limit{at, Side::Both, both});
    } else {
      ordered.push_back(Limit{at, Side::Left, left});
      ordered.push_back(Limit{at, Side::Right, right});
    }
  }
  return ordered;
}

}  // namespace analysis
