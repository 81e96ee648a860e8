#include "analysis/symbolic.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace analysis {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

// Constant between its steps: the derivative is 0 wherever it exists.
ex StepDerivative(const ex&, unsigned) { return 0; }

}  // namespace

REGISTER_FUNCTION(tronca, derivative_func(StepDerivative).print_func<GiNaC::print_context>(
                              [](const ex& v, const GiNaC::print_context& c) {
                                c.s << "tronca(" << v << ")";
                              }))
REGISTER_FUNCTION(fact, derivative_func(StepDerivative))

const GiNaC::realsymbol& SymbolX() {
  static const GiNaC::realsymbol x("x");
  return x;
}

namespace {

using fcalcd::ExponentClass;
using fcalcd::Op;
using fcalcd::ReadNode;

bool IsSum(Op op) { return op == Op::Add || op == Op::Subtract; }
bool IsProduct(Op op) { return op == Op::Multiply || op == Op::Divide; }

// How deep GiNaC will recurse through the reading's tree: a chain of "+"
// and "-" (or of "*" and "/") is one flat sum (product) to GiNaC, so only
// the nesting of one inside another counts.
void CheckBounds(const fcalcd::Reading& reading, const SymbolicLimits& limits) {
  const std::vector<ReadNode>& nodes = reading.nodes;
  if (nodes.empty()) throw CannotDerive("the formula is empty");
  if (nodes.size() > limits.maxNodes) throw CannotDerive("the formula is too large");
  std::vector<std::size_t> depth(nodes.size(), 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ReadNode& n = nodes[i];
    switch (n.op) {
      case Op::NoFactor:
        throw CannotDerive("the formula holds a part that cannot be read");
      case Op::X:
      case Op::Literal:
        break;
      case Op::Negate:
      case Op::Call:
        depth[i] = depth[n.a] + 1;
        break;
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply:
      case Op::Divide: {
        const bool sameGroup = IsSum(n.op) ? IsSum(nodes[n.a].op) : IsProduct(nodes[n.a].op);
        depth[i] = std::max(depth[n.a] + (sameGroup ? 0 : 1), depth[n.b] + 1);
        break;
      }
      case Op::Power:
        depth[i] = std::max(depth[n.a], depth[n.b]) + 1;
        break;
    }
    if (depth[i] > limits.maxDepth) throw CannotDerive("the formula is nested too deep");
  }
}

ex LiteralValue(const fcalcd::Literal& literal) {
  if (literal.digits.empty()) return 0;
  const numeric digits(literal.digits.c_str());
  return digits / GiNaC::pow(numeric(10), numeric(static_cast<long>(literal.fractionDigits)));
}

bool IsFraction(const ex& e) {
  return GiNaC::is_exactly_a<numeric>(e) && GiNaC::ex_to<numeric>(e).is_rational() &&
         !GiNaC::ex_to<numeric>(e).is_integer();
}

// A base that is itself a power with an even numerator, b^(2/3) say, is
// |b|^(2/3). GiNaC rewrites (b^(2/3))^(1/2) as b^(1/3), true for b > 0 only;
// with the bars it is |b|^(1/3), as the engine computes it.
ex NonNegativeBase(const ex& base) {
  if (GiNaC::is_exactly_a<GiNaC::power>(base) && IsFraction(base.op(1)) &&
      GiNaC::ex_to<numeric>(base.op(1)).numer().is_even())
    return GiNaC::pow(GiNaC::abs(base.op(0)), base.op(1));
  return base;
}

// b^e by the real rules, the class being what the exponent's text says of a
// negative base.
ex RealPower(const ex& b, const ex& e, ExponentClass textClass) {
  if (!GiNaC::is_exactly_a<numeric>(e) || !GiNaC::ex_to<numeric>(e).is_rational()) {
    // Only "(2/X)"-like texts give a negative base a power with a variable
    // exponent: an even numerator makes it |b|^e.
    if (textClass == fcalcd::PositivePower) return GiNaC::pow(GiNaC::abs(b), e);
    return GiNaC::pow(NonNegativeBase(b), e);
  }
  const numeric r = GiNaC::ex_to<numeric>(e);
  // A number to a power GiNaC would work out exactly: 8^(3·10^19) has more
  // digits than any memory holds.
  if (GiNaC::is_exactly_a<numeric>(b)) {
    const numeric base = GiNaC::abs(GiNaC::ex_to<numeric>(b));
    const double bits = GiNaC::abs(r.numer()).to_double() *
                        static_cast<double>(base.numer().int_length() + base.denom().int_length());
    if (base != 1 && !base.is_zero() && bits > 1e6)
      throw CannotDerive("a power of numbers too large to work out exactly");
  }
  const bool oddRoot = r.denom().is_odd();
  // The class the real power of r has: an odd root keeps the sign of the
  // base for an odd numerator; an even root has none for a negative base.
  const ExponentClass realClass = !oddRoot          ? fcalcd::NoRealPower
                                  : r.numer().is_odd() ? fcalcd::NegativePower
                                                       : fcalcd::PositivePower;
  if (GiNaC::is_exactly_a<numeric>(b) && GiNaC::ex_to<numeric>(b).is_negative() &&
      !r.is_integer()) {
    // A negative constant base: GiNaC would take the complex root.
    const ex magnitude = GiNaC::pow(-b, r);
    if (textClass == fcalcd::PositivePower) return magnitude;
    if (textClass == fcalcd::NegativePower) return -magnitude;
    throw CannotDerive("the formula has no real value");
  }
  if (textClass == fcalcd::NoRealPower || textClass == realClass)
    return GiNaC::pow(oddRoot ? b : NonNegativeBase(b), r);
  if (textClass == fcalcd::PositivePower) return GiNaC::pow(GiNaC::abs(b), r);
  return b * GiNaC::pow(GiNaC::abs(b), r - 1);  // sign(b)*|b|^r
}

ex CallOf(fcalcd::Function function, const ex& v) {
  using F = fcalcd::Function;
  switch (function) {
    case F::Sin: return GiNaC::sin(v);
    case F::Cos: return GiNaC::cos(v);
    case F::Tan: return GiNaC::tan(v);
    case F::Sinh: return GiNaC::sinh(v);
    case F::Cosh: return GiNaC::cosh(v);
    case F::Tanh: return GiNaC::tanh(v);
    case F::ArcSin: return GiNaC::asin(v);
    case F::ArcCos: return GiNaC::acos(v);
    case F::ArcTan: return GiNaC::atan(v);
    case F::ArcSinh: return GiNaC::asinh(v);
    case F::ArcCosh: return GiNaC::acosh(v);
    case F::ArcTanh: return GiNaC::atanh(v);
    case F::Exp: return GiNaC::exp(v);
    case F::Ln: return GiNaC::log(v);
    case F::Log: return GiNaC::log(v) / GiNaC::log(ex(10));
    case F::LogDue: return GiNaC::log(v) / GiNaC::log(ex(2));
    case F::Sqrt: return RealPower(v, GiNaC::numeric(1, 2), fcalcd::NoRealPower);
    case F::Sqr: return GiNaC::pow(v, 2);
    case F::Abs: return GiNaC::abs(v);
    case F::Tronca: return tronca(v);
    case F::Fact: return fact(v);
    case F::None: break;
  }
  throw CannotDerive("a function without a name");
}

// The top of a chain of "+" and "-" (or "*" and "/") gathers all its
// operands into one sum (product): built a node at a time, each partial sum
// would be copied into the next, quadratic in the number of terms.
ex Chain(const fcalcd::Reading& reading, std::uint32_t top, const std::vector<ex>& values) {
  const bool sum = IsSum(reading.nodes[top].op);
  GiNaC::exvector operands;
  std::uint32_t i = top;
  for (;;) {
    const ReadNode& n = reading.nodes[i];
    const ex& right = values[n.b];
    if (sum)
      operands.push_back(n.op == Op::Subtract ? -right : right);
    else
      operands.push_back(n.op == Op::Divide ? GiNaC::pow(right, -1) : right);
    const Op left = reading.nodes[n.a].op;
    if (sum ? !IsSum(left) : !IsProduct(left)) {
      operands.push_back(values[n.a]);
      break;
    }
    i = n.a;
  }
  std::reverse(operands.begin(), operands.end());
  if (sum) return GiNaC::add(operands);
  return GiNaC::mul(operands);
}

}  // namespace

ex MathematicalReading(const fcalcd::Reading& reading, const SymbolicLimits& limits) {
  CheckBounds(reading, limits);
  const std::vector<ReadNode>& nodes = reading.nodes;
  // A node that is the left operand of a node of its own group is part of
  // that node's chain and needs no value of its own.
  std::vector<bool> inChain(nodes.size(), false);
  for (const ReadNode& n : nodes)
    if ((IsSum(n.op) && IsSum(nodes[n.a].op)) || (IsProduct(n.op) && IsProduct(nodes[n.a].op)))
      inChain[n.a] = true;
  std::vector<ex> values(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ReadNode& n = nodes[i];
    if (inChain[i]) continue;
    switch (n.op) {
      case Op::X: values[i] = SymbolX(); break;
      case Op::Literal: values[i] = LiteralValue(reading.literals[n.literal]); break;
      case Op::Negate: values[i] = -values[n.a]; break;
      case Op::Call: values[i] = CallOf(n.function, values[n.a]); break;
      case Op::Power: values[i] = RealPower(values[n.a], values[n.b], n.exponentClass); break;
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply:
      case Op::Divide: values[i] = Chain(reading, static_cast<std::uint32_t>(i), values); break;
      case Op::NoFactor: throw CannotDerive("the formula holds a part that cannot be read");
    }
    // Operands are used once: free them as soon as they are taken.
    if (n.op != Op::X && n.op != Op::Literal) {
      values[n.a] = ex();
      if (n.op != Op::Negate && n.op != Op::Call) values[n.b] = ex();
    }
  }
  return values.back();
}

std::size_t ExpandedTerms(const ex& e, std::size_t cap) {
  const std::size_t past = cap + 1;
  if (GiNaC::is_a<GiNaC::add>(e)) {
    std::size_t n = 0;
    for (const ex& term : e)
      if ((n += ExpandedTerms(term, cap)) > cap) return past;
    return n;
  }
  if (GiNaC::is_a<GiNaC::mul>(e)) {
    std::size_t n = 1;
    for (const ex& factor : e)
      if ((n *= ExpandedTerms(factor, cap)) > cap) return past;
    return n;
  }
  if (GiNaC::is_a<GiNaC::power>(e)) {
    const std::size_t k = ExpandedTerms(e.op(0), cap);
    if (k > cap || ExpandedTerms(e.op(1), cap) > cap) return past;
    const ex& exponent = e.op(1);
    if (k < 2 || !GiNaC::is_a<numeric>(exponent) || !GiNaC::ex_to<numeric>(exponent).is_integer())
      return 1;
    // A sum of k terms to the n-th power (or its reciprocal, once put over
    // one denominator): C(n + k - 1, k - 1) terms, at least n + 1.
    const numeric n = GiNaC::abs(GiNaC::ex_to<numeric>(exponent));
    if (n >= numeric(static_cast<long>(cap))) return past;
    const long double power = n.to_double();
    long double count = 1;
    for (std::size_t j = 1; j < k; ++j)
      if ((count = count * (power + j) / j) > cap) return past;
    return static_cast<std::size_t>(count);
  }
  for (const ex& argument : e)  // a function's arguments, expanded on their own
    if (ExpandedTerms(argument, cap) > cap) return past;
  return 1;
}

namespace {

class Differentiator {
public:
  explicit Differentiator(const SymbolicLimits& limits) : limits_(limits) {}

  ex D(const ex& e) {
    if (!e.has(SymbolX())) return 0;
    const auto found = memo_.find(e);
    if (found != memo_.end()) return found->second;
    ex d = Compute(e);
    memo_.emplace(e, d);
    return d;
  }

private:
  ex Compute(const ex& e) {
    using namespace GiNaC;
    if (limits_.cancel != nullptr && limits_.cancel->load(std::memory_order_relaxed))
      throw CannotDerive("cancelled");
    if (is_a<symbol>(e)) return e.is_equal(SymbolX()) ? 1 : 0;
    if (is_exactly_a<add>(e)) {
      exvector terms;
      terms.reserve(e.nops());
      for (const ex& term : e) terms.push_back(D(term));
      return add(terms);
    }
    if (is_exactly_a<mul>(e)) {
      const std::size_t n = e.nops();
      exvector terms;
      for (std::size_t i = 0; i < n; ++i) {
        const ex di = D(e.op(i));
        if (di.is_zero()) continue;
        Spend(n);
        exvector factors;
        factors.reserve(n);
        for (std::size_t j = 0; j < n; ++j) factors.push_back(j == i ? di : e.op(j));
        terms.push_back(mul(factors));
      }
      return add(terms);
    }
    if (is_exactly_a<power>(e)) {
      const ex& b = e.op(0);
      const ex& k = e.op(1);
      if (!k.has(SymbolX())) return k * pow(b, k - 1) * D(b);
      return e * (D(k) * log(b) + k * D(b) / b);
    }
    if (is_a<function>(e)) return Chain(ex_to<function>(e).get_name(), e) ;
    throw CannotDerive("an expression the derivative does not know");
  }

  // The textbook's rule for f(u): f'(u)*u'.
  ex Chain(const std::string& name, const ex& e) {
    using namespace GiNaC;
    if (name == "tronca" || name == "fact") return 0;
    const ex& u = e.op(0);
    const ex du = D(u);
    if (name == "sin") return cos(u) * du;
    if (name == "cos") return -sin(u) * du;
    if (name == "tan") return du / pow(cos(u), 2);
    if (name == "sinh") return cosh(u) * du;
    if (name == "cosh") return sinh(u) * du;
    // Not 1-TANH(u)^2: near |u| = 18 it is 1 minus a number within 1e-15
    // of 1, with hardly a digit left.
    if (name == "tanh") return du / pow(cosh(u), 2);
    if (name == "exp") return e * du;
    if (name == "log") return du / u;
    if (name == "asin") return du / sqrt(1 - pow(u, 2));
    if (name == "acos") return -du / sqrt(1 - pow(u, 2));
    if (name == "atan") return du / (1 + pow(u, 2));
    if (name == "asinh") return du / sqrt(pow(u, 2) + 1);
    if (name == "acosh") return du / sqrt(pow(u, 2) - 1);
    if (name == "atanh") return du / (1 - pow(u, 2));
    if (name == "abs") return e / u * du;
    throw CannotDerive("a function the derivative does not know: " + name);
  }

  void Spend(std::size_t factors) {
    spent_ += factors;
    if (spent_ > limits_.maxFactors) throw DerivativeTooBig("the derivative grows too large");
  }

  const SymbolicLimits& limits_;
  std::size_t spent_ = 0;
  GiNaC::exmap memo_;  // ordered by GiNaC's own comparison
};

void CountNodes(const ex& e, std::size_t cap, std::size_t& count) {
  if (++count >= cap) return;
  for (const ex& child : e) {
    CountNodes(child, cap, count);
    if (count >= cap) return;
  }
}

}  // namespace

ex Derive(const ex& e, const SymbolicLimits& limits) {
  Differentiator differentiator(limits);
  return differentiator.D(e);
}

std::size_t TreeSize(const ex& e, std::size_t cap) {
  std::size_t count = 0;
  CountNodes(e, cap, count);
  return std::min(count, cap);
}

}  // namespace analysis
