#include "formula_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/symbolic.h"
#include "writing_order.h"

namespace analysis {

namespace {

using fcalcd::Op;
using fcalcd::ReadNode;
using GiNaC::ex;
using GiNaC::numeric;

// How loosely a node binds, as the grammar has it: a sum, a product, a
// power, a signed factor, a factor.
int Level(Op op) {
  switch (op) {
    case Op::Add:
    case Op::Subtract: return 0;
    case Op::Multiply:
    case Op::Divide: return 1;
    case Op::Power: return 2;
    case Op::Negate: return 3;
    default: return 4;
  }
}

// The least level each operand of a node takes without brackets.
int LeftLevel(Op op) { return op == Op::Power ? 2 : Level(op); }
int RightLevel(Op op) { return Level(op) + 1; }

class Writer {
public:
  Writer(const fcalcd::Reading& reading, std::size_t maxLength)
      : reading_(reading), maxLength_(maxLength) {}

  std::string Write(std::uint32_t node) {
    Put(node, 0, false);
    return std::move(out_);
  }

private:
  void Append(std::string_view text) {
    out_.append(text);
    if (out_.size() > maxLength_) throw TextTooLong("the formula's text is too long");
  }

  // Whether the node's text starts with "-": written right after an
  // operator, it needs brackets ("-" may not follow "*").
  bool LeadsWithMinus(std::uint32_t i) const {
    for (;;) {
      const ReadNode& n = reading_.nodes[i];
      if (n.op == Op::Negate) return true;
      if (Level(n.op) > 2) return false;  // X, a literal, a call
      if (Level(reading_.nodes[n.a].op) < LeftLevel(n.op)) return false;
      i = n.a;
    }
  }

  void Put(std::uint32_t i, int minLevel, bool afterOperator) {
    const bool wrap =
        Level(reading_.nodes[i].op) < minLevel || (afterOperator && LeadsWithMinus(i));
    if (wrap) Append("(");
    Body(i);
    if (wrap) Append(")");
  }

  void Body(std::uint32_t i) {
    const ReadNode& n = reading_.nodes[i];
    switch (n.op) {
      case Op::X: Append("X"); return;
      case Op::Literal: {
        const fcalcd::Literal& literal = reading_.literals[n.literal];
        std::string digits = literal.digits;
        if (literal.fractionDigits > 0) {
          while (digits.size() <= literal.fractionDigits) digits.insert(0, "0");
          digits.insert(digits.size() - literal.fractionDigits, ".");
        }
        Append(digits);
        return;
      }
      case Op::Negate:
        Append("-");
        Put(n.a, 4, false);
        return;
      case Op::Call:
        Append(fcalcd::NameOf(n.function));
        Append("(");
        Put(n.a, 0, false);
        Append(")");
        return;
      case Op::Power:
        Put(n.a, 2, false);
        Append("^(");
        Put(n.b, 0, false);
        Append(")");
        return;
      case Op::Add:
      case Op::Subtract:
      case Op::Multiply:
      case Op::Divide: {
        // A sum of thousands of terms is a chain of that many nodes down
        // their left operands: walked in a loop, not a call a term, so its
        // length costs no stack (a study's is 1 MB).
        std::vector<std::uint32_t> chain{i};
        for (;;) {
          const ReadNode& last = reading_.nodes[chain.back()];
          const Op left = reading_.nodes[last.a].op;
          if (Level(left) > 1 || Level(left) < LeftLevel(last.op)) break;
          chain.push_back(last.a);
        }
        const ReadNode& first = reading_.nodes[chain.back()];
        Put(first.a, LeftLevel(first.op), false);
        static constexpr char kSign[] = {'+', '-', '*', '/'};
        for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
          const ReadNode& node = reading_.nodes[*k];
          Append(std::string_view(&kSign[static_cast<int>(node.op) - static_cast<int>(Op::Add)], 1));
          Put(node.b, RightLevel(node.op), true);
        }
        return;
      }
      case Op::NoFactor: break;
    }
    throw NotWritable("a part that cannot be read");
  }

  const fcalcd::Reading& reading_;
  const std::size_t maxLength_;
  std::string out_;
};

bool IsX(const ex& e) { return e.is_equal(SymbolX()); }

class Builder {
public:
  fcalcd::Reading Finish(const ex& e) {
    Expr(e);
    return std::move(reading_);
  }

private:
  std::uint32_t Push(ReadNode node) {
    reading_.nodes.push_back(node);
    return static_cast<std::uint32_t>(reading_.nodes.size() - 1);
  }
  std::uint32_t Node(Op op, std::uint32_t a = 0, std::uint32_t b = 0) {
    ReadNode node;
    node.op = op;
    node.a = a;
    node.b = b;
    return Push(node);
  }

  // A whole number >= 0, as the digits of one literal.
  std::uint32_t Literal(const numeric& n) {
    fcalcd::Literal literal;
    std::ostringstream digits;
    digits << n;
    literal.digits = digits.str();
    literal.value = n.to_double();
    literal.overflows = !std::isfinite(literal.value);
    reading_.literals.push_back(std::move(literal));
    ReadNode node;
    node.op = Op::Literal;
    node.literal = static_cast<std::uint32_t>(reading_.literals.size() - 1);
    return Push(node);
  }

  // A rational: p, -p, p/q or -p/q.
  std::uint32_t Number(const numeric& q, bool negate = false) {
    if (!q.is_rational()) throw NotWritable("a number that is not rational");
    const bool negative = q.is_negative() != negate;
    std::uint32_t numerator = Literal(GiNaC::abs(q.numer()));
    if (negative) numerator = Node(Op::Negate, numerator);
    if (q.is_integer()) return numerator;
    return Node(Op::Divide, numerator, Literal(q.denom()));
  }

  std::uint32_t Expr(const ex& e) {
    using namespace GiNaC;
    if (is_exactly_a<numeric>(e)) return Number(ex_to<numeric>(e));
    if (IsX(e)) return Node(Op::X);
    if (is_a<symbol>(e)) throw NotWritable("a symbol other than X");
    if (e.is_equal(Pi)) return Node(Op::Multiply, Literal(4), Call(fcalcd::Function::ArcTan, 1));
    if (is_exactly_a<add>(e)) return Sum(e);
    if (is_exactly_a<mul>(e) || is_exactly_a<power>(e)) return Product(e, false);
    if (is_a<function>(e)) return Function(e);
    throw NotWritable("an expression the formula language has no words for");
  }

  std::uint32_t Call(fcalcd::Function function, const ex& argument) {
    ReadNode node;
    node.op = Op::Call;
    node.function = function;
    node.a = Expr(argument);
    return Push(node);
  }

  std::uint32_t Function(const ex& e) {
    using F = fcalcd::Function;
    static const std::pair<const char*, F> kNames[] = {
        {"sin", F::Sin},     {"cos", F::Cos},       {"tan", F::Tan},       {"sinh", F::Sinh},
        {"cosh", F::Cosh},   {"tanh", F::Tanh},     {"asin", F::ArcSin},   {"acos", F::ArcCos},
        {"atan", F::ArcTan}, {"asinh", F::ArcSinh}, {"acosh", F::ArcCosh}, {"atanh", F::ArcTanh},
        {"exp", F::Exp},     {"log", F::Ln},        {"abs", F::Abs},       {"tronca", F::Tronca},
        {"fact", F::Fact},
    };
    const std::string& name = GiNaC::ex_to<GiNaC::function>(e).get_name();
    if (name == "abs") {
      // ABS(X-1) whether GiNaC holds X-1 or 1-X.
      return Call(F::Abs, IsNegative(e.op(0)) ? ex(-e.op(0)) : e.op(0));
    }
    for (const auto& [ginacName, function] : kNames)
      if (name == ginacName) return Call(function, e.op(0));
    throw NotWritable("a function the formula language does not have: " + name);
  }

  using Factor = WritingOrder::Factor;
  Factor Own(const ex& f, numeric& c) { return order_.Own(f, c); }

  bool IsNegative(const ex& term) {
    const numeric c = order_.Coefficient(term);
    return c.is_real() && c.is_negative();
  }

  // Terms by falling powers of X, a positive one in front where there is one
  // (1-LN(X), not -LN(X)+1).
  std::uint32_t Sum(const ex& e) {
    std::vector<ex> terms(e.begin(), e.end());
    order_.SortTerms(terms);
    const auto positive = std::find_if(terms.begin(), terms.end(),
                                       [this](const ex& t) { return !IsNegative(t); });
    if (positive != terms.end()) std::rotate(terms.begin(), positive, positive + 1);
    std::uint32_t sum = Product(terms.front(), false);
    for (std::size_t i = 1; i < terms.size(); ++i) {
      const bool negative = IsNegative(terms[i]);
      const std::uint32_t term = Product(terms[i], negative);
      sum = Node(negative ? Op::Subtract : Op::Add, sum, term);
    }
    return sum;
  }

  // A product as numerator/denominator, the number's sign on its first
  // factor (-2*X, -SIN(X)/X), or all of it negated by `negate`.
  std::uint32_t Product(const ex& e, bool negate) {
    using namespace GiNaC;
    numeric c = 1;
    std::vector<ex> factors;
    if (is_exactly_a<mul>(e)) {
      for (const ex& f : e) {
        if (is_exactly_a<numeric>(f))
          c *= ex_to<numeric>(f);
        else
          factors.push_back(f);
      }
    } else if (is_exactly_a<numeric>(e)) {
      return Number(ex_to<numeric>(e), negate);
    } else {
      factors.push_back(e);
    }
    std::vector<Factor> above, below;
    for (const ex& f : factors) {
      const Factor own = Own(f, c);
      if (is_exactly_a<numeric>(own.second) && ex_to<numeric>(own.second).is_negative())
        below.emplace_back(own.first, -own.second);
      else
        above.push_back(own);
    }
    if (!c.is_rational()) throw NotWritable("a number that is not rational");
    if (negate) c = -c;
    order_.SortFactors(above);
    order_.SortFactors(below);
    // -(X-1)*EXP(-X) is written (1-X)*EXP(-X): a negative product takes its
    // sign into the first sum it multiplies that then starts with a
    // positive term; -2*(X+3) stays so, not 2*(-X-3).
    if (c.is_negative()) {
      const auto sum = std::find_if(above.begin(), above.end(), [this](const Factor& f) {
        return f.second.is_equal(1) && is_exactly_a<add>(f.first) &&
               std::any_of(f.first.begin(), f.first.end(),
                           [this](const ex& t) { return IsNegative(t); });
      });
      if (sum != above.end()) {
        sum->first = -sum->first;
        c = -c;
        order_.SortFactors(above);
      }
    }

    const numeric p = GiNaC::abs(c.numer());
    const numeric q = c.denom();
    std::uint32_t numerator = 0;
    bool first = true;
    // The sign goes on the first factor: its Negate comes right after it,
    // as the reading has it.
    const auto times = [&](std::uint32_t factor) {
      if (first && c.is_negative()) factor = Node(Op::Negate, factor);
      numerator = first ? factor : Node(Op::Multiply, numerator, factor);
      first = false;
    };
    if (p != 1 || above.empty()) times(Literal(p));
    for (const Factor& f : above) times(Power(f.first, f.second));
    if (q == 1 && below.empty()) return numerator;
    std::uint32_t denominator = 0;
    first = true;
    const auto under = [&](std::uint32_t factor) {
      denominator = first ? factor : Node(Op::Multiply, denominator, factor);
      first = false;
    };
    if (q != 1) under(Literal(q));
    for (const Factor& f : below) under(Power(f.first, f.second));
    return Node(Op::Divide, numerator, denominator);
  }

  // b^k for k not negative; SQRT for k = 1/2. The class is the one the
  // engine reads from the exponent's text.
  std::uint32_t Power(const ex& b, const ex& k) {
    using namespace GiNaC;
    if (k.is_equal(1)) return Expr(b);
    if (is_exactly_a<numeric>(k)) {
      const numeric r = ex_to<numeric>(k);
      if (!r.is_rational()) throw NotWritable("an exponent that is not rational");
      if (r.is_negative()) return Node(Op::Divide, Literal(1), Power(b, -k));
      if (r == numeric(1, 2)) return Call(fcalcd::Function::Sqrt, b);
      ReadNode node;
      node.op = Op::Power;
      node.exponentClass = r.numer().is_even()  ? fcalcd::PositivePower
                           : r.denom().is_odd() ? fcalcd::NegativePower
                                                : fcalcd::NoRealPower;
      node.a = Expr(b);
      node.b = Number(r);
      return Push(node);
    }
    ReadNode node;
    node.op = Op::Power;
    node.a = Expr(b);
    node.b = Expr(k);
    // A variable exponent's class, as the engine reads it from the text.
    const std::string exponent = "^(" + Writer(reading_, std::string::npos).Write(node.b) + ")";
    node.exponentClass = fcalcd::ClassifyExponent(exponent.data(), exponent.data() + exponent.size());
    return Push(node);
  }

  fcalcd::Reading reading_;
  WritingOrder order_;
};

}  // namespace

fcalcd::Reading ReadingOf(const ex& e) { return Builder().Finish(e); }

std::string FormulaText(const fcalcd::Reading& reading, std::size_t maxLength) {
  return Writer(reading, maxLength).Write(reading.Root());
}

std::string FormulaText(const ex& e, std::size_t maxLength) {
  // Writing takes a character for every two nodes of the tree or so, at
  // worst ("2/X": a product, 2, a power, X, -1): a tree of over four nodes
  // a character is too long without building its reading, which for the
  // second derivative of a product of sixty factors took seconds.
  if (maxLength < std::string::npos / 8) {
    const std::size_t most = 4 * maxLength + 16;
    if (TreeSize(e, most + 1) > most) throw TextTooLong("the formula's text is too long");
  }
  return FormulaText(ReadingOf(e), maxLength);
}

}  // namespace analysis
