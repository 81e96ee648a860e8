#include "analysis/teacher_form.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formula_writer.h"
#include "writing_order.h"

namespace analysis {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// Past these sizes the rewritings are skipped: factoring a polynomial of
// many variables can take very long, and the text is then past reading
// anyway.
constexpr std::size_t kMaxSimplified = 2500;
constexpr std::size_t kMaxFactored = 600;
// Nor of a degree past this: COS(X)-X^(45555/4) is a polynomial of degree
// 45555 in X^(1/4), whose factoring runs for minutes.
constexpr long kMaxFactoredDegree = 100;

// The largest whole exponent in `e`, in size.
long LargestPower(const ex& e) {
  long largest = 0;
  if (GiNaC::is_a<GiNaC::power>(e) && GiNaC::is_a<GiNaC::numeric>(e.op(1))) {
    const GiNaC::numeric n = GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(e.op(1)));
    if (n.is_integer()) largest = n < kMaxFactoredDegree + 1 ? n.to_long() : kMaxFactoredDegree + 1;
  }
  for (const ex& child : e) largest = std::max(largest, LargestPower(child));
  return largest;
}

const GiNaC::realsymbol& X() { return SymbolX(); }

// GiNaC's map takes an object, not a lambda.
template <typename F>
struct Mapped : GiNaC::map_function {
  explicit Mapped(F f) : f_(std::move(f)) {}
  ex operator()(const ex& e) override { return f_(e); }
  F f_;
};
template <typename F>
ex MapChildren(const ex& e, F f) {
  Mapped<F> mapped(std::move(f));
  return e.map(mapped);
}

// Positive wherever it is defined: a positive number, an even power, EXP,
// or a polynomial in X of even powers with positive coefficients (1+X^(2)).
bool Positive(const ex& f, const ex& power) {
  using namespace GiNaC;
  if (is_exactly_a<numeric>(power) && ex_to<numeric>(power).is_even()) return true;
  if (is_exactly_a<numeric>(f)) return ex_to<numeric>(f).is_positive();
  if (is_a<function>(f) && ex_to<function>(f).get_name() == "exp") return true;
  if (!f.is_polynomial(X()) || !Expandable(f)) return false;
  const ex p = f.expand();
  for (int k = p.ldegree(X()); k <= p.degree(X()); ++k) {
    const ex c = p.coeff(X(), k);
    if (c.is_zero()) continue;
    if (k % 2 != 0 || !is_exactly_a<numeric>(c) || !ex_to<numeric>(c).is_positive()) return false;
  }
  return true;
}

// Splits a factored F as outside^2 * inside, outside >= 0.
void SquareOut(const ex& factored, ex& outside, ex& inside) {
  using namespace GiNaC;
  const exvector factors =
      is_exactly_a<mul>(factored) ? exvector(factored.begin(), factored.end()) : exvector{factored};
  ex positive = 1, signed_ = 1;
  inside = 1;
  for (const ex& f : factors) {
    ex base = f, exponent = 1;
    if (is_exactly_a<power>(f) && is_exactly_a<numeric>(f.op(1)) &&
        ex_to<numeric>(f.op(1)).is_pos_integer()) {
      base = f.op(0);
      exponent = f.op(1);
    }
    if (is_exactly_a<numeric>(base)) {
      inside *= f;
      continue;
    }
    const numeric n = ex_to<numeric>(exponent);
    const numeric half = GiNaC::iquo(n, numeric(2));
    inside *= pow(base, n - 2 * half);
    if (half.is_zero()) continue;
    if (Positive(base, half)) positive *= pow(base, half);
    else signed_ *= pow(base, half);
  }
  outside = positive * (signed_.is_equal(1) ? ex(1) : abs(signed_.expand()));
}

// sqrt(A^2*B) = |A|*sqrt(B): the derivative of ARCSIN(2*X/(1+X^(2))) holds
// sqrt(1-u^2) with 1-u^2 = (1-X^(2))^2/(1+X^(2))^2.
ex RootsOfSquares(const ex& e) {
  using namespace GiNaC;
  const ex mapped = MapChildren(e, [](const ex& child) { return RootsOfSquares(child); });
  if (!is_exactly_a<power>(mapped) || !is_exactly_a<numeric>(mapped.op(1))) return mapped;
  const numeric r = ex_to<numeric>(mapped.op(1));
  if (!r.is_rational() || r.denom() != 2 || TreeSize(mapped.op(0), 300) >= 300) return mapped;
  const ex nd = normal(mapped.op(0)).numer_denom();
  ex outAbove, inAbove, outBelow, inBelow;
  SquareOut(factor(nd.op(0)), outAbove, inAbove);
  SquareOut(factor(nd.op(1)), outBelow, inBelow);
  if (outAbove.is_equal(1) && outBelow.is_equal(1)) return mapped;
  return pow(outAbove / outBelow, r.numer()) * pow(inAbove / inBelow, r);
}

// The denominator of every fractional power of X: with X = t^q they are all
// whole powers of t.
numeric RootDenominator(const ex& e) {
  using namespace GiNaC;
  numeric q = 1;
  if (is_exactly_a<power>(e) && e.op(0).is_equal(X()) && is_exactly_a<numeric>(e.op(1)))
    return ex_to<numeric>(e.op(1)).denom();
  for (const ex& child : e) q = lcm(q, RootDenominator(child));
  return q;
}

ex RootsToPowers(const ex& e, const numeric& q, const GiNaC::symbol& t) {
  using namespace GiNaC;
  if (e.is_equal(X())) return pow(t, q);
  if (is_exactly_a<power>(e) && e.op(0).is_equal(X()) && is_exactly_a<numeric>(e.op(1)))
    return pow(t, e.op(1) * q);
  return MapChildren(e, [&](const ex& child) { return RootsToPowers(child, q, t); });
}

// |u|^2 = u^2: with |u| made a symbol s, the fraction's powers of s keep
// one s at most, above or below (|u|^-3 = 1/(u^2*|u|)).
ex AbsSquaresOut(const ex& e, GiNaC::exmap& symbols) {
  using namespace GiNaC;
  exmap squares;
  for (const auto& [s, value] : symbols)
    if (is_a<function>(value) && ex_to<function>(value).get_name() == "abs")
      squares.emplace(s, value.op(0).to_rational(symbols));
  if (squares.empty()) return e;
  std::function<ex(const ex&)> reduce = [&](const ex& node) -> ex {
    if (is_exactly_a<power>(node) && is_exactly_a<numeric>(node.op(1)) &&
        ex_to<numeric>(node.op(1)).is_integer()) {
      const auto found = squares.find(node.op(0));
      if (found != squares.end()) {
        const numeric n = ex_to<numeric>(node.op(1));
        const numeric half = n.is_negative() ? -iquo(-n, numeric(2)) : iquo(n, numeric(2));
        return pow(found->second, 2 * half) * pow(node.op(0), n - 2 * half);
      }
    }
    return MapChildren(node, reduce);
  };
  return normal(reduce(e));
}

// A product of powers with each base expanded: factor() and sqrfree() hand
// back a factor of several symbols gathered by whichever symbol their order
// of the run put first ((X^(2)+1)*COS(X)+... or X^(2)*(COS(X)+SIN(X))+...).
ex Expanded(const ex& product) {
  using namespace GiNaC;
  const auto one = [](const ex& f) {
    if (is_exactly_a<power>(f)) return pow(expand(f.op(0)), f.op(1));
    return expand(f);
  };
  if (!is_exactly_a<mul>(product)) return one(product);
  exvector factors;
  for (const ex& f : product) factors.push_back(one(f));
  return mul(factors);
}

// The ways of writing one fraction N/D: the numerator expanded or
// factored, the denominator factored or square-free ((X^(2)-1)^(2)). All of
// them are worked out from N and D expanded: normal() leaves them in
// whatever partly gathered form GiNaC's order of the run led it to, while
// expanded, factored and square-free they are the same on every run, up to
// signs and numbers the writer settles. `restore` puts back what the
// symbols stand for.
template <typename Restore>
void Written(const ex& numerator, const ex& denominator, Restore restore, bool factorAbove,
             std::vector<ex>& candidates) {
  using namespace GiNaC;
  const ex above = expand(numerator), below = expand(denominator);
  if (TreeSize(lst{above, below}, kMaxFactored) >= kMaxFactored ||
      LargestPower(lst{above, below}) > kMaxFactoredDegree) {
    candidates.push_back(restore(above / below));
    return;
  }
  // An irreducible numerator, or a denominator whose factors are all
  // repeated alike, gives one form twice: written once.
  std::vector<ex> aboves{above}, belows{Expanded(factor(below))};
  const ex factored = factorAbove ? Expanded(factor(above)) : above;
  if (!factored.is_equal(above)) aboves.push_back(factored);
  const ex squareFree = Expanded(sqrfree(below));
  if (!squareFree.is_equal(belows.front())) belows.push_back(squareFree);
  for (const ex& a : aboves)
    for (const ex& b : belows) candidates.push_back(restore(a / b));
}

// EXP(c*u) as E^c, E one symbol for EXP(u) with u in its own form.
// normal() relates EXP(X) and EXP(-X) through whichever of them its order
// of the run meets first: the derivative of (EXP(X)-EXP(-X))/(EXP(X)+EXP(-X))
// came over EXP(2*X) on one run and over EXP(-2*X) on the next. As powers
// of one symbol the fraction has one form.
class Exponentials {
public:
  ex Replace(const ex& e) {
    using namespace GiNaC;
    if (is_a<function>(e) && ex_to<function>(e).get_name() == "exp") {
      const ex& u = e.op(0);
      numeric c = 1;
      ex own = u;
      if (is_exactly_a<add>(u)) {
        order_.Split(u, c, own);
      } else if (is_exactly_a<mul>(u)) {
        c = CoefficientOf(u);
        if (!c.is_rational()) c = 1;
        own = u / c;
      } else if (is_exactly_a<numeric>(u)) {
        return e;
      }
      return pow(SymbolFor(own), c);
    }
    if (is_exactly_a<numeric>(e) || is_a<symbol>(e)) return e;
    return MapChildren(e, [this](const ex& child) { return Replace(child); });
  }

  // E^c back as EXP(c*u), so that a power below the line comes back as
  // EXP(-X) above it, not as 1/EXP(X).
  ex Restore(const ex& e) const {
    using namespace GiNaC;
    if (back_.empty()) return e;
    if (is_a<symbol>(e)) {
      const auto found = back_.find(e);
      return found == back_.end() ? e : found->second;
    }
    if (is_exactly_a<power>(e) && is_a<symbol>(e.op(0)) && is_exactly_a<numeric>(e.op(1))) {
      const auto found = back_.find(e.op(0));
      if (found != back_.end()) return exp(e.op(1) * found->second.op(0));
    }
    if (is_exactly_a<numeric>(e)) return e;
    return MapChildren(e, [this](const ex& child) { return Restore(child); });
  }

private:
  ex SymbolFor(const ex& own) {
    for (const auto& [u, s] : symbols_)
      if (u.is_equal(own)) return s;
    const GiNaC::symbol s("E");
    symbols_.emplace_back(own, s);
    back_.emplace(s, GiNaC::exp(own));
    return s;
  }

  WritingOrder order_;
  std::vector<std::pair<ex, ex>> symbols_;
  GiNaC::exmap back_;
};

// One fraction: X's roots made powers of one symbol, the functions made
// symbols, then over a common denominator.
void Fractions(const ex& e, std::vector<ex>& candidates) {
  using namespace GiNaC;
  const numeric q = RootDenominator(e);
  const symbol t("t");
  Exponentials exponentials;
  const ex rational = exponentials.Replace(q == 1 ? e : RootsToPowers(e, q, t));
  exmap symbols;
  const ex nd = AbsSquaresOut(normal(rational.to_rational(symbols)), symbols).numer_denom();
  const ex back = pow(X(), numeric(1) / q);
  const auto restore = [&](const ex& part) {
    ex restored = part.subs(symbols, subs_options::no_pattern);
    if (q != 1) restored = restored.subs(t == back, subs_options::no_pattern);
    return exponentials.Restore(restored);
  };
  Written(nd.op(0), nd.op(1), restore, true, candidates);
}

// One fraction as GiNaC's normal() makes it, which knows a root's square
// and its inverse: SQRT(X^(2)-4)^(2) = X^(2)-4, so the derivative of
// SQRT(X^(2)-4)/(X-3) has (4-3*X) above.
void NormalFraction(const ex& e, std::vector<ex>& candidates) {
  using namespace GiNaC;
  Exponentials exponentials;
  const ex nd = normal(exponentials.Replace(e)).numer_denom();
  exmap symbols;
  const ex above = expand(nd.op(0)).to_polynomial(symbols);
  const ex below = expand(nd.op(1)).to_polynomial(symbols);
  const auto restore = [&](const ex& part) {
    return exponentials.Restore(part.subs(symbols, subs_options::no_pattern));
  };
  // Its numerator factored is the other way's: factoring is the dearest
  // step, and is done there alone.
  Written(above, below, restore, false, candidates);
}

}  // namespace

ex TeacherForm(const ex& e) {
  if (TreeSize(e, kMaxSimplified) >= kMaxSimplified || !Expandable(e)) return e;
  std::vector<ex> candidates{e};
  const ex rooted = RootsOfSquares(e);
  candidates.push_back(rooted);
  NormalFraction(rooted, candidates);
  Fractions(rooted, candidates);
  // SIN(u)^(2)+COS(u)^(2) = 1, which normal() does not know: the fraction
  // is written again with the squares of one in terms of the other, and the
  // shorter kept. The derivative of COS(X)/(1+SIN(X)) is then -1/(SIN(X)+1).
  if (rooted.has(GiNaC::sin(GiNaC::wild())) && rooted.has(GiNaC::cos(GiNaC::wild()))) {
    const ex w = GiNaC::wild();
    for (const bool toSines : {true, false}) {
      const ex pythagorean =
          toSines ? rooted.subs(GiNaC::pow(GiNaC::cos(w), 2) == 1 - GiNaC::pow(GiNaC::sin(w), 2),
                                GiNaC::subs_options::algebraic)
                  : rooted.subs(GiNaC::pow(GiNaC::sin(w), 2) == 1 - GiNaC::pow(GiNaC::cos(w), 2),
                                GiNaC::subs_options::algebraic);
      if (pythagorean.is_equal(rooted)) continue;
      NormalFraction(pythagorean, candidates);
      Fractions(pythagorean, candidates);
    }
  }
  ex best = e;
  std::size_t bestLength = std::string::npos;
  for (const ex& candidate : candidates) {
    try {
      const std::size_t length = FormulaText(candidate, bestLength).size();
      if (length < bestLength) {
        best = candidate;
        bestLength = length;
      }
    } catch (const TextTooLong&) {
    } catch (const NotWritable&) {
    }
  }
  return best;
}

TeacherDerivative DeriveAsTeacher(const fcalcd::Formula& formula, int order,
                                  std::size_t maxLength, const SymbolicLimits& limits) {
  TeacherDerivative result;
  const auto cannot = [&](const std::string& reason) {
    result.status = TeacherDerivative::Status::Cannot;
    result.reason = reason;
    return result;
  };
  if (!formula.Accepted()) return cannot("the formula is not accepted");
  try {
    ex d = MathematicalReading(formula.Read(), limits);
    for (int k = 0; k < order; ++k) d = TeacherForm(Derive(d, limits));
    result.text = FormulaText(d, maxLength);
    result.derivative = d;
  } catch (const CannotDerive& e) {
    return cannot(e.what());
  } catch (const NotWritable& e) {
    return cannot(e.what());
  } catch (const DerivativeTooBig&) {
    result.status = TeacherDerivative::Status::TooLong;
  } catch (const TextTooLong&) {
    result.status = TeacherDerivative::Status::TooLong;
  } catch (const std::exception& e) {
    // GiNaC's own: a division by zero in a constant (X+1/0), a pole.
    return cannot(e.what());
  }
  return result;
}

}  // namespace analysis
