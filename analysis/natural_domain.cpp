#include "natural_domain.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "analysis/symbolic.h"
#include "ball_reading.h"
#include "certified_zeros.h"
#include "formula_writer.h"
#include "real_reading.h"

namespace analysis {

using GiNaC::ex;
using GiNaC::numeric;
using fcalcd::Op;
using fcalcd::ReadNode;
using fcalcd::Reading;

namespace {

bool Binary(Op op) {
  return op == Op::Add || op == Op::Subtract || op == Op::Multiply || op == Op::Divide ||
         op == Op::Power;
}
bool Unary(Op op) { return op == Op::Negate || op == Op::Call; }

// The double and long double nearest a real constant; false where GiNaC
// cannot make it one real number.
bool RealValueOf(const ex& e, double& value, long double& precise) {
  const ex v = GiNaC::evalf(e);
  if (!GiNaC::is_a<numeric>(v) || !GiNaC::ex_to<numeric>(v).is_real()) return false;
  value = GiNaC::ex_to<numeric>(v).to_double();
  if (!std::isfinite(value)) return false;
  // What the double misses, as a second double: a limit taken at 1 - √2
  // steps to within 1e-14 of it, closer than a double can tell.
  // With GiNaC's 17 digits the rest would be noise: 40 make it a number.
  const long saved = GiNaC::Digits;
  GiNaC::Digits = 40;
  ex rest;
  try {
    rest = GiNaC::evalf(e - numeric(value));
  } catch (...) {
    GiNaC::Digits = saved;
    throw;
  }
  GiNaC::Digits = saved;
  precise = value;
  if (GiNaC::is_a<numeric>(rest) && GiNaC::ex_to<numeric>(rest).is_real())
    precise += static_cast<long double>(GiNaC::ex_to<numeric>(rest).to_double());
  return true;
}

}  // namespace

LinePoint LinePoint::Exactly(const ex& e) {
  LinePoint p;
  if (!RealValueOf(e, p.value, p.precise)) throw std::domain_error("not a real number");
  p.isExact = true;
  p.exact = e;
  return p;
}

LinePoint LinePoint::Approximately(long double x) {
  LinePoint p;
  p.value = static_cast<double>(x);
  p.precise = x;
  // A whole number found by the balls is one exactly: IsolateZeros gives
  // the point 0 for EXP(X)-1, not an interval about it.
  if (std::nearbyint(x) == x && std::fabs(x) < 1e15) {
    p.isExact = true;
    p.exact = numeric(static_cast<long>(x));
  }
  return p;
}

LinePoint LinePoint::Infinity(bool positive) {
  LinePoint p;
  p.value = positive ? HUGE_VAL : -HUGE_VAL;
  p.precise = positive ? HUGE_VALL : -HUGE_VALL;
  return p;
}

Reading SubReading(const Reading& reading, std::uint32_t top) {
  // The nodes it is made of, found from `top` down, at a cost of their
  // number and not of top's place: every power's exponent of a sum of
  // thousands of powers is read on its own, and a pass over all the nodes
  // before each took the whole line's study (which reads the flag only
  // after) a third of a second.
  std::vector<std::uint32_t> needed{top};
  std::unordered_set<std::uint32_t> seen{top};  // a node two others share is taken once
  for (std::size_t k = 0; k < needed.size(); ++k) {
    const ReadNode& n = reading.nodes[needed[k]];
    if ((Unary(n.op) || Binary(n.op)) && seen.insert(n.a).second) needed.push_back(n.a);
    if (Binary(n.op) && seen.insert(n.b).second) needed.push_back(n.b);
  }
  std::sort(needed.begin(), needed.end());
  const auto indexOf = [&](std::uint32_t i) {
    return static_cast<std::uint32_t>(std::lower_bound(needed.begin(), needed.end(), i) -
                                      needed.begin());
  };
  // Only the literals it reads: a sum of 1500 fractions has 3000 arguments
  // to constrain, each of which would otherwise copy all 3000 literals.
  Reading sub;
  sub.nodes.reserve(needed.size());
  for (const std::uint32_t i : needed) {
    ReadNode n = reading.nodes[i];
    if (Unary(n.op) || Binary(n.op)) n.a = indexOf(n.a);
    if (Binary(n.op)) n.b = indexOf(n.b);
    if (n.op == fcalcd::Op::Literal) {
      sub.literals.push_back(reading.literals[n.literal]);
      n.literal = static_cast<std::uint32_t>(sub.literals.size() - 1);
    }
    sub.nodes.push_back(n);
  }
  return sub;
}

namespace {

// What one operation asks of its argument g.
enum class Condition : std::uint8_t {
  NonZero,      // a divisor; the base of a power with an exponent <= 0
  Positive,     // LN, LOG, LOGDUE; a base with no real power and an exponent < 0
  NonNegative,  // SQRT; a base with no real power and an exponent > 0
  UnitClosed,   // ARCSIN, ARCCOS: -1 <= g <= 1
  AtLeastOne,   // ARCCOSH
  UnitOpen,     // ARCTANH: -1 < g < 1
  CosNonZero,   // TAN
};

bool Holds(Condition c, long double g) {
  switch (c) {
    case Condition::NonZero: return g != 0;
    case Condition::Positive: return g > 0;
    case Condition::NonNegative: return g >= 0;
    case Condition::UnitClosed: return -1 <= g && g <= 1;
    case Condition::AtLeastOne: return g >= 1;
    case Condition::UnitOpen: return -1 < g && g < 1;
    case Condition::CosNonZero: return std::cos(g) != 0;
  }
  return false;
}

// The values of g where the condition's truth can change.
std::vector<int> Edges(Condition c) {
  switch (c) {
    case Condition::UnitClosed:
    case Condition::UnitOpen: return {-1, 1};
    case Condition::AtLeastOne: return {1};
    default: return {0};
  }
}

// Whether g on the edge value itself meets the condition.
bool HoldsOnEdge(Condition c) {
  return c == Condition::NonNegative || c == Condition::UnitClosed || c == Condition::AtLeastOne;
}

struct Constraint {
  Condition condition;
  std::uint32_t argument;  // node of g
  Reading g;
  ex gex;
  std::shared_ptr<const RealReading> real;  // g, made once for every edge
};

struct Critical {
  LinePoint at;
  std::vector<std::size_t> owners;  // constraints whose edge it is
};

struct Work {
  const Reading& reading;
  const std::atomic<bool>* cancel;
  std::chrono::steady_clock::time_point deadline;
  NaturalDomain result;
  std::vector<Constraint> constraints;
  std::vector<Critical> critical;

  bool Stopped() const {
    return (cancel != nullptr && cancel->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() > deadline;
  }
};

bool HasX(const Reading& reading, std::uint32_t top) {
  const Reading sub = SubReading(reading, top);
  return std::any_of(sub.nodes.begin(), sub.nodes.end(),
                     [](const ReadNode& n) { return n.op == Op::X; });
}

void AddConstraint(Work& w, Condition condition, std::uint32_t argument) {
  if (!HasX(w.reading, argument)) return;  // a constant: the evaluations judge it
  Constraint c{condition, argument, SubReading(w.reading, argument), ex(), nullptr};
  c.gex = MathematicalReading(c.g);
  c.real = std::make_shared<const RealReading>(c.g);
  w.constraints.push_back(std::move(c));
}

// What "^" asks of its base, by the real rules of real_reading.h.
void AddPowerConstraint(Work& w, const ReadNode& n) {
  const ex exponent = MathematicalReading(SubReading(w.reading, n.b));
  const bool realForNegative = n.exponentClass != fcalcd::NoRealPower;
  if (exponent.has(SymbolX())) {
    AddConstraint(w, realForNegative ? Condition::NonZero : Condition::Positive, n.a);
    return;
  }
  double r = 0;
  long double unused = 0;
  if (!RealValueOf(exponent, r, unused)) throw CannotDerive("an exponent without a real value");
  const bool whole = GiNaC::is_a<numeric>(exponent) && GiNaC::ex_to<numeric>(exponent).is_integer();
  if (r > 0) {
    if (!whole && !realForNegative) AddConstraint(w, Condition::NonNegative, n.a);
  } else {
    AddConstraint(w, whole || realForNegative ? Condition::NonZero : Condition::Positive, n.a);
  }
}

void CollectConstraints(Work& w) {
  using F = fcalcd::Function;
  for (const ReadNode& n : w.reading.nodes) {
    if (n.op == Op::Divide) AddConstraint(w, Condition::NonZero, n.b);
    if (n.op == Op::Power) AddPowerConstraint(w, n);
    if (n.op != Op::Call) continue;
    switch (n.function) {
      case F::Ln:
      case F::Log:
      case F::LogDue: AddConstraint(w, Condition::Positive, n.a); break;
      case F::Sqrt: AddConstraint(w, Condition::NonNegative, n.a); break;
      case F::ArcSin:
      case F::ArcCos: AddConstraint(w, Condition::UnitClosed, n.a); break;
      case F::ArcCosh: AddConstraint(w, Condition::AtLeastOne, n.a); break;
      case F::ArcTanh: AddConstraint(w, Condition::UnitOpen, n.a); break;
      case F::Tan: AddConstraint(w, Condition::CosNonZero, n.a); break;
      default: break;
    }
  }
}

void AddCritical(Work& w, const LinePoint& p, std::size_t owner) {
  w.critical.push_back(Critical{p, {owner}});
}

// The zeros of a reading on [a, b] by the balls; false unless every one is
// proved and alone. An interval the balls leave undecided but where the
// reading is defined may hold a double zero: it counts, unproved. With
// `maxZeros`, a search that does not finish or finds more is dropped whole
// (nothing added, false): SIN(X) has thousands in a wide window.
bool BallZeros(Work& w, const Reading& r, const Reading* derivative, double a, double b,
               std::size_t owner, std::size_t maxZeros = SIZE_MAX) {
  IsolationLimits limits;
  // Each interval evaluates the whole reading in balls: a reading of
  // thousands of operations gets fewer of them, to stay within the second.
  limits.maxIntervals = std::clamp<std::size_t>(1'000'000 / (r.nodes.size() + 1), 100, 6000);
  const ZeroIsolation found = IsolateZeros(r, derivative, a, b, limits, w.cancel);
  bool proved = found.outcome == ZeroIsolation::Complete;
  if (maxZeros != SIZE_MAX && (!proved || found.zeros.size() > maxZeros)) return false;
  BallReading balls(r);
  for (const IsolatedZero& z : found.zeros) {
    if (!z.defined && !z.certain) continue;  // an edge of g's own domain
    proved = proved && z.certain && z.unique;
    long double lower = z.lower, upper = z.upper;
    // The first search stops at a share of a wide window; once more over
    // the zero's own interval brings it to a share of that.
    if (z.certain && upper > lower) {
      const ZeroIsolation close = IsolateZeros(r, derivative, z.lower, z.upper, limits, w.cancel);
      if (close.zeros.size() == 1 && close.zeros[0].certain) {
        lower = close.zeros[0].lower;
        upper = close.zeros[0].upper;
      }
    }
    // A whole number inside that makes g exactly 0 is the zero itself:
    // EXP(X)-1 at 0, which a halving only closes in on.
    const long double whole = std::nearbyint((lower + upper) / 2);
    if (lower <= whole && whole <= upper && std::fabs(whole) < 1e15 &&
        balls.At(static_cast<double>(whole)).IsZero()) {
      lower = upper = whole;
    }
    AddCritical(w, LinePoint::Approximately((lower + upper) / 2), owner);
  }
  return proved;
}

// √d written with the square taken out (√8 = 2√2): GiNaC keeps √8.
ex SquareRoot(const ex& d) {
  if (!GiNaC::is_exactly_a<numeric>(d) || !GiNaC::ex_to<numeric>(d).is_rational())
    return GiNaC::sqrt(d);
  const numeric q = GiNaC::ex_to<numeric>(d);
  numeric radicand = q.numer() * q.denom();
  if (!radicand.is_pos_integer() || radicand > numeric(1000000000L)) return GiNaC::sqrt(d);
  numeric outside = 1;
  for (long k = 2; numeric(k * k) <= radicand; ++k)
    while (GiNaC::irem(radicand, numeric(k * k)).is_zero()) {
      radicand = radicand / numeric(k * k);
      outside *= k;
    }
  return outside * GiNaC::sqrt(ex(radicand)) / q.denom();
}

// The roots of one factor of a numerator, exactly up to degree two.
void FactorRoots(Work& w, const ex& factor, std::size_t owner) {
  const GiNaC::realsymbol& x = SymbolX();
  const int degree = factor.degree(x);
  if (degree == 1) {
    AddCritical(w, LinePoint::Exactly(GiNaC::normal(-factor.coeff(x, 0) / factor.coeff(x, 1))),
                owner);
    return;
  }
  if (degree == 2) {
    const ex a = factor.coeff(x, 2), b = factor.coeff(x, 1), c = factor.coeff(x, 0);
    const ex discriminant = GiNaC::expand(b * b - 4 * a * c);
    double d = 0;
    long double unused = 0;
    if (!RealValueOf(discriminant, d, unused)) throw CannotDerive("a root that is not real");
    if (discriminant.is_zero()) {
      AddCritical(w, LinePoint::Exactly(GiNaC::normal(-b / (2 * a))), owner);
    } else if (d > 0) {
      for (const int sign : {-1, 1})
        AddCritical(w,
                    LinePoint::Exactly(GiNaC::expand(
                        GiNaC::normal((-b + sign * SquareRoot(discriminant)) / (2 * a)))),
                    owner);
    }
    return;
  }
  // a·x^n + b: the real n-th roots of -b/a, exactly (x^(3)-2: ∛2).
  bool binomial = true;
  for (int i = 1; i < degree; ++i) binomial = binomial && factor.coeff(x, i).is_zero();
  const ex ratio = -factor.coeff(x, 0) / factor.coeff(x, degree);
  if (binomial && degree <= 4 && GiNaC::is_exactly_a<numeric>(ratio) &&
      GiNaC::ex_to<numeric>(ratio).is_rational()) {
    const numeric r = GiNaC::ex_to<numeric>(ratio);
    const ex root = GiNaC::pow(ex(GiNaC::abs(r)), ex(numeric(1, degree)));
    if (degree % 2 == 1) {
      AddCritical(w, LinePoint::Exactly(r.is_negative() ? -root : root), owner);
    } else if (r.is_positive()) {
      AddCritical(w, LinePoint::Exactly(-root), owner);
      AddCritical(w, LinePoint::Exactly(root), owner);
    }
    return;
  }
  // Cauchy's bound holds every root; the balls prove each one, the factor
  // being square-free.
  double bound = 0;
  for (int i = 0; i < degree; ++i) {
    double ratio = 0;
    long double unused = 0;
    if (!RealValueOf(factor.coeff(x, i) / factor.coeff(x, degree), ratio, unused))
      throw CannotDerive("a coefficient that is not real");
    bound = std::max(bound, std::fabs(ratio));
  }
  const Reading r = ReadingOf(factor);
  const Reading dr = ReadingOf(GiNaC::diff(factor, x));
  if (!BallZeros(w, r, &dr, -(bound + 1), bound + 1, owner)) w.result.certain = false;
}

// The x where g = edge, exactly when g is a rational function; false where
// it is not.
bool RationalRoots(Work& w, const ex& g, const ex& edge, std::size_t owner) {
  const GiNaC::realsymbol& x = SymbolX();
  if (TreeSize(g, 2001) > 2000 || !Expandable(g)) return false;
  const ex h = GiNaC::normal(g - edge);
  const ex top = GiNaC::numer(h);
  if (!top.is_polynomial(x) || !GiNaC::denom(h).is_polynomial(x)) return false;
  const int degree = top.degree(x);
  if (degree == 0) return true;
  if (degree > 24) return false;
  ex factored = top;
  try {
    factored = GiNaC::factor(top);
  } catch (const std::exception&) {
  }
  GiNaC::exvector factors;
  if (GiNaC::is_exactly_a<GiNaC::mul>(factored))
    factors.assign(factored.begin(), factored.end());
  else
    factors.push_back(factored);
  for (ex f : factors) {
    if (GiNaC::is_exactly_a<GiNaC::power>(f)) f = f.op(0);
    if (f.has(x)) FactorRoots(w, GiNaC::expand(f), owner);
  }
  return true;
}

// Where a·X + b = offset + k·turn: (offset - b)/a + k·turn/|a|, the first
// brought within [0, turn/|a|). The poles of TAN(a·X + b) (offset π/2), the
// zeros of SIN(a·X + b) (offset 0), with turn π; the points where
// SIN(a·X + b) = -1 (offset -π/2) with turn 2π.
bool LinearPeriodic(Work& w, const ex& g, const ex& offset, const ex& turn = GiNaC::Pi) {
  const GiNaC::realsymbol& x = SymbolX();
  if (!g.is_polynomial(x) || g.degree(x) != 1) return false;
  const ex a = g.coeff(x, 1), b = g.coeff(x, 0);
  if (a.has(x) || b.has(x)) return false;
  const ex period = GiNaC::normal(turn / GiNaC::abs(a));
  ex first = GiNaC::expand((offset - b) / a);
  double f = 0, p = 0;
  long double unused = 0;
  if (!RealValueOf(first, f, unused) || !RealValueOf(period, p, unused) || !(p > 0)) return false;
  // A whole number of periods, exact: a double would make the point a
  // floating one (3π/2 written 4.71238898).
  first = GiNaC::expand(first - numeric(static_cast<long>(std::floor(f / p))) * period);
  for (const PeriodicExclusion& known : w.result.periodic)
    if (GiNaC::normal(known.first - first).is_zero() && GiNaC::normal(known.period - period).is_zero())
      return true;  // TAN(X)/COS(X): one pole, asked twice
  w.result.periodic.push_back(PeriodicExclusion{first, period});
  return true;
}

// Where s(u) = edge for s one of sin, cos, tan and u = a·X + b: each branch
// of the inverse with its period in u (SIN(X) = -1 at -π/2 + 2kπ, COS(X) = 1/2
// at ±π/3 + 2kπ), branches that meet written once. False where u is not
// linear. Points only: a divisor's zeros (1/(1 + SIN(X))), which the balls
// cannot prove where s only touches the edge.
bool PeriodicSolutions(Work& w, const std::string& name, const ex& u, const ex& edge, double c) {
  const ex full = 2 * GiNaC::Pi;
  if (name == "tan") return LinearPeriodic(w, u, GiNaC::atan(edge));
  if (std::fabs(c) > 1) {
    const GiNaC::realsymbol& x = SymbolX();
    return u.is_polynomial(x) && u.degree(x) == 1;  // no solution at all
  }
  if (name == "sin")
    return LinearPeriodic(w, u, GiNaC::asin(edge), full) &&
           LinearPeriodic(w, u, GiNaC::Pi - GiNaC::asin(edge), full);
  return LinearPeriodic(w, u, GiNaC::acos(edge), full) &&
         LinearPeriodic(w, u, -GiNaC::acos(edge), full);
}

// The x where g = edge, by undoing g's outer steps while each is one to
// one (LN(u) = c where u = e^c, a + b·u = c where u = (c - a)/b) down to a
// rational function; false where a step cannot be undone. A divisor's
// circular function of a linear argument is undone branch by branch.
bool SolveExactly(Work& w, const ex& g, const ex& edge, std::size_t owner, int depth = 0) {
  const GiNaC::realsymbol& x = SymbolX();
  if (depth > 8) return false;
  if (RationalRoots(w, g, edge, owner)) return true;
  double c = 0;
  long double unused = 0;
  if (!RealValueOf(edge, c, unused)) return false;
  // A product is 0 where one of its factors is (each where the others are
  // defined, which their own conditions see to); a negative power never is.
  if (GiNaC::is_exactly_a<GiNaC::mul>(g) && c == 0) {
    for (const ex& part : g) {
      if (!part.has(x)) continue;
      if (GiNaC::is_exactly_a<GiNaC::power>(part) && GiNaC::is_a<numeric>(part.op(1)) &&
          GiNaC::ex_to<numeric>(part.op(1)).is_negative())
        continue;
      if (!SolveExactly(w, part, 0, owner, depth + 1)) return false;
    }
    return true;
  }
  if (GiNaC::is_exactly_a<GiNaC::add>(g) || GiNaC::is_exactly_a<GiNaC::mul>(g)) {
    ex inner, rest = GiNaC::is_exactly_a<GiNaC::add>(g) ? ex(0) : ex(1);
    for (const ex& part : g) {
      if (!part.has(x)) {
        rest = GiNaC::is_exactly_a<GiNaC::add>(g) ? rest + part : rest * part;
      } else if (inner.is_zero()) {
        inner = part;
      } else {
        return false;
      }
    }
    if (GiNaC::is_exactly_a<GiNaC::add>(g)) return SolveExactly(w, inner, edge - rest, owner, depth + 1);
    if (rest.is_zero()) return false;
    return SolveExactly(w, inner, edge / rest, owner, depth + 1);
  }
  if (!GiNaC::is_a<GiNaC::function>(g) && !GiNaC::is_exactly_a<GiNaC::power>(g)) return false;
  const ex& u = g.op(0);
  if (GiNaC::is_exactly_a<GiNaC::power>(g)) {
    // u^p with p > 0 is 0 where u is.
    if (c == 0 && GiNaC::is_a<numeric>(g.op(1)) && GiNaC::ex_to<numeric>(g.op(1)).is_positive())
      return SolveExactly(w, u, 0, owner, depth + 1);
    if (!g.op(1).is_equal(numeric(1, 2))) return false;
    return c < 0 || SolveExactly(w, u, GiNaC::pow(edge, 2), owner, depth + 1);
  }
  const std::string name = GiNaC::ex_to<GiNaC::function>(g).get_name();
  if (name == "abs") {
    if (c < 0) return true;
    if (c == 0) return SolveExactly(w, u, 0, owner, depth + 1);
    return SolveExactly(w, u, edge, owner, depth + 1) && SolveExactly(w, u, -edge, owner, depth + 1);
  }
  if (name == "log") return SolveExactly(w, u, GiNaC::exp(edge), owner, depth + 1);
  if (name == "exp") return c <= 0 || SolveExactly(w, u, GiNaC::log(edge), owner, depth + 1);
  if (name == "sinh") return SolveExactly(w, u, GiNaC::asinh(edge), owner, depth + 1);
  if (name == "atan")
    return std::fabs(c) >= M_PI / 2 || SolveExactly(w, u, GiNaC::tan(edge), owner, depth + 1);
  if (name == "tanh") return std::fabs(c) >= 1 || SolveExactly(w, u, GiNaC::atanh(edge), owner, depth + 1);
  if ((name == "sin" || name == "cos" || name == "tan") &&
      w.constraints[owner].condition == Condition::NonZero)
    return PeriodicSolutions(w, name, u, edge, c);
  return false;
}

// g - edge as a reading: g's own operations, then the edge taken off.
Reading Shifted(const Reading& g, int edge) {
  if (edge == 0) return g;
  Reading r = g;
  fcalcd::Literal one;
  one.digits = "1";
  one.value = 1;
  r.literals.push_back(one);
  ReadNode literal;
  literal.op = Op::Literal;
  literal.literal = static_cast<std::uint32_t>(r.literals.size() - 1);
  r.nodes.push_back(literal);
  ReadNode shift;
  shift.op = edge > 0 ? Op::Subtract : Op::Add;
  shift.a = g.Root();
  shift.b = r.Root();
  r.nodes.push_back(shift);
  return r;
}

// g = 0 for g = c·s(a·X + b)^p with s one of SIN, COS, TAN and p > 0:
// periodic, written once with its period (1/SIN(X): x ≠ kπ).
bool PeriodicZeros(Work& w, ex g) {
  const GiNaC::realsymbol& x = SymbolX();
  for (;;) {
    if (GiNaC::is_exactly_a<GiNaC::mul>(g)) {
      ex inner;
      for (const ex& factor : g)
        if (factor.has(x)) {
          if (!inner.is_zero()) return false;
          inner = factor;
        }
      g = inner;
    } else if (GiNaC::is_exactly_a<GiNaC::power>(g) && GiNaC::is_a<numeric>(g.op(1)) &&
               GiNaC::ex_to<numeric>(g.op(1)).is_positive()) {
      g = g.op(0);
    } else {
      break;
    }
  }
  if (!GiNaC::is_a<GiNaC::function>(g)) return false;
  const std::string name = GiNaC::ex_to<GiNaC::function>(g).get_name();
  if (name == "sin" || name == "tan") return LinearPeriodic(w, g.op(0), 0);
  if (name == "cos") return LinearPeriodic(w, g.op(0), GiNaC::Pi / 2);
  return false;
}

// The edges no algebra gives, by the balls: over a wide window, or, where
// that holds too many to write (LN(SIN(X))), a narrower one, the answer an
// estimate either way.
void SearchedEdges(Work& w, const Reading& r, std::size_t owner) {
  w.result.certain = false;
  for (const double window : {1e4, 1e2, 10.0})
    if (w.Stopped() || BallZeros(w, r, nullptr, -window, window, owner, 24)) return;
}

void FindEdges(Work& w) {
  for (std::size_t i = 0; i < w.constraints.size(); ++i) {
    if (w.Stopped()) {
      w.result.certain = false;
      return;
    }
    const Constraint& c = w.constraints[i];
    if (c.condition == Condition::CosNonZero) {
      if (LinearPeriodic(w, c.gex, GiNaC::Pi / 2)) continue;
      Reading cosine = c.g;
      ReadNode call;
      call.op = Op::Call;
      call.function = fcalcd::Function::Cos;
      call.a = c.g.Root();
      cosine.nodes.push_back(call);
      SearchedEdges(w, cosine, i);
      continue;
    }
    for (const int edge : Edges(c.condition)) {
      bool exact = false;
      try {
        exact = (c.condition == Condition::NonZero && PeriodicZeros(w, c.gex)) ||
                SolveExactly(w, c.gex, edge, i);
      } catch (const std::exception&) {
        exact = false;
      }
      if (!exact) SearchedEdges(w, Shifted(c.g, edge), i);
    }
  }
}

bool SamePoint(const LinePoint& a, const LinePoint& b) {
  if (a.isExact && b.isExact) return GiNaC::expand(a.exact - b.exact).is_zero();
  return std::fabs(a.precise - b.precise) <= 1e-12L * std::max(1.0L, std::fabs(a.precise));
}

void MergeCritical(Work& w) {
  std::sort(w.critical.begin(), w.critical.end(),
            [](const Critical& a, const Critical& b) { return a.at.precise < b.at.precise; });
  std::vector<Critical> merged;
  for (Critical& c : w.critical) {
    if (!merged.empty() && SamePoint(merged.back().at, c.at)) {
      Critical& last = merged.back();
      if (!last.at.isExact && c.at.isExact) last.at = c.at;
      last.owners.insert(last.owners.end(), c.owners.begin(), c.owners.end());
    } else {
      merged.push_back(std::move(c));
    }
  }
  w.critical = std::move(merged);
}

// At an edge, g stands on its edge for the constraints that own it, where
// an evaluation would be a rounding away either way; the others are judged
// by evaluating their arguments there.
bool DefinedAt(const Work& w, const Critical& c) {
  for (std::size_t i = 0; i < w.constraints.size(); ++i) {
    const Constraint& k = w.constraints[i];
    if (std::find(c.owners.begin(), c.owners.end(), i) != c.owners.end()) {
      if (!HoldsOnEdge(k.condition)) return false;
      continue;
    }
    const RealValue g = k.real->At(c.at.precise);
    if (g.kind == RealValue::Undefined) return false;
    if (g.kind == RealValue::Value && !Holds(k.condition, g.value)) return false;
  }
  return true;
}

void BuildIntervals(Work& w) {
  const RealReading f(w.reading);
  const auto definedAt = [&](long double x) { return f.At(x).kind != RealValue::Undefined; };
  // The line as stretches and edges, alternately: stretch 0, edge 0, ...
  const std::size_t n = w.critical.size();
  std::vector<bool> stretchIn(n + 1), edgeIn(n);
  for (std::size_t i = 0; i <= n; ++i) {
    long double probe = 0.5L;
    if (n > 0) {
      if (i == 0) {
        const long double a = w.critical.front().at.precise;
        probe = a - std::max(1.0L, std::fabs(a));
      } else if (i == n) {
        const long double b = w.critical.back().at.precise;
        probe = b + std::max(1.0L, std::fabs(b));
      } else {
        probe = (w.critical[i - 1].at.precise + w.critical[i].at.precise) / 2;
      }
    }
    stretchIn[i] = definedAt(probe);
  }
  for (std::size_t i = 0; i < n; ++i) edgeIn[i] = DefinedAt(w, w.critical[i]);

  bool open = false;
  DomainInterval current;
  const auto close = [&](const LinePoint& to, bool closed) {
    current.to = to;
    current.toClosed = closed;
    w.result.intervals.push_back(current);
    open = false;
  };
  for (std::size_t i = 0; i <= n; ++i) {
    if (stretchIn[i] && !open) {
      current = DomainInterval();
      current.from = i == 0 ? LinePoint::Infinity(false) : w.critical[i - 1].at;
      current.fromClosed = false;
      open = true;
    }
    if (i == n) break;
    const LinePoint& edge = w.critical[i].at;
    if (open) {
      if (!edgeIn[i]) close(edge, false);
      else if (!stretchIn[i + 1]) close(edge, true);
    } else if (edgeIn[i]) {
      current = DomainInterval();
      current.from = edge;
      current.fromClosed = true;
      open = true;
      if (!stretchIn[i + 1]) close(edge, true);
    }
  }
  if (open) close(LinePoint::Infinity(true), false);
}

}  // namespace

std::optional<ExactZeros> SolveZerosExactly(const Reading& reading) {
  Work w{reading, nullptr, std::chrono::steady_clock::now() + std::chrono::milliseconds(200), {},
         {}, {}};
  try {
    MathematicalReading(reading);  // the bounds, once for the whole formula
    AddConstraint(w, Condition::NonZero, reading.Root());
    if (w.constraints.empty()) return std::nullopt;  // no X: nothing to solve
    const Constraint& c = w.constraints.front();
    if (!PeriodicZeros(w, c.gex) && !SolveExactly(w, c.gex, 0, 0)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!w.result.certain || w.Stopped()) return std::nullopt;
  ExactZeros zeros;
  for (const Critical& c : w.critical) zeros.points.push_back(c.at);
  zeros.periodic = w.result.periodic;
  return zeros;
}

NaturalDomain FindNaturalDomain(const Reading& reading, const std::atomic<bool>* cancel) {
  Work w{reading, cancel, std::chrono::steady_clock::now() + std::chrono::milliseconds(800), {},
         {}, {}};
  try {
    MathematicalReading(reading);  // the bounds, once for the whole formula
    CollectConstraints(w);
  } catch (const std::exception&) {
    w.result.outcome = NaturalDomain::TooComplex;
    w.result.certain = false;
    return w.result;
  }
  FindEdges(w);
  if (cancel != nullptr && cancel->load()) {
    w.result.outcome = NaturalDomain::Cancelled;
    w.result.certain = false;
    return w.result;
  }
  MergeCritical(w);
  // Each edge is judged against every condition: a formula of thousands
  // of fractions would take seconds.
  if (w.critical.size() * w.constraints.size() > 1'000'000) {
    w.result.outcome = NaturalDomain::TooComplex;
    w.result.certain = false;
    return w.result;
  }
  BuildIntervals(w);
  return w.result;
}

}  // namespace analysis
