#include "simplify.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "constant.h"

namespace analysis {
namespace {

using Kind = Node::Kind;

bool IsZero(const Node& node) { return node.kind == Kind::Number && node.value == 0; }

// Up to this many terms or factors are compared pairwise, beyond through a
// table of their hashes.
constexpr std::size_t kFewParts = 8;

// A divisor c*B with |c| up to this is taken as c, then B (see simplify.h).
constexpr double kSmallDivisor = 10;

// The numeric factor that a product built here carries first, if any.
const Node* LeadingNumber(const Node& node) {
  if (node.kind != Kind::Product || node.parts.empty()) return nullptr;
  const Part& first = node.parts.front();
  return !first.inverse && first.node->kind == Kind::Number ? first.node.get() : nullptr;
}

// The factors of a product, gathered one by one.
class ProductBuilder {
public:
  void Take(bool inverse, const NodePtr& node) {
    switch (node->kind) {
      case Kind::Number:
        if (!inverse && node->exact && IsConstant(*coefficient_, 1) && !coefficient_->decimal) {
          coefficient_ = node;
          return;
        }
        if (NodePtr folded = Fold(*coefficient_, inverse ? Operation::Divide : Operation::Multiply, *node)) {
          coefficient_ = std::move(folded);
          return;
        }
        break;
      case Kind::Negate:
        coefficient_ = NegatedConstant(*coefficient_);
        Take(inverse, node->operand);
        return;
      case Kind::Product:
        if (!inverse) {
          for (const Part& part : node->parts) Take(part.inverse, part.node);
          return;
        }
        // A divisor that is a product stays whole (see simplify.h), but for
        // a small constant c times one factor: A/(c*B) is taken as A/c/B.
        if (const Node* number = LeadingNumber(*node); number && node->parts.size() == 2 &&
                                                       !node->parts[1].inverse &&
                                                       std::fabs(number->value) <= kSmallDivisor) {
          if (NodePtr folded = Fold(*coefficient_, Operation::Divide, *number)) {
            coefficient_ = std::move(folded);
            Take(true, node->parts[1].node);
            return;
          }
        }
        break;
      default:
        break;
    }
    factors_.push_back({inverse, node});
  }

  NodePtr Build() {
    if (IsZero(*coefficient_) && coefficient_->exact) return Integer(0);
    CancelCommonFactors();
    std::vector<Part> kept;
    if (!IsConstant(*coefficient_, 1)) kept.push_back({false, coefficient_});
    for (Part& part : factors_)
      if (part.node) kept.push_back(std::move(part));
    if (kept.empty()) return Integer(1);
    if (kept.size() == 1 && !kept.front().inverse) return kept.front().node;
    return NewProduct(std::move(kept));
  }

private:
  // u*.../u becomes 1: the same value, and defined also where u is near 0.
  void CancelCommonFactors() {
    std::size_t divisors = 0;
    for (const Part& part : factors_) divisors += part.inverse ? 1 : 0;
    if (divisors == 0 || divisors == factors_.size()) return;
    if (factors_.size() <= kFewParts) {
      for (Part& divisor : factors_) {
        if (!divisor.inverse || !divisor.node) continue;
        for (Part& factor : factors_)
          if (!factor.inverse && factor.node && factor.node->hash == divisor.node->hash &&
              SameNode(*factor.node, *divisor.node)) {
            factor.node = nullptr;
            divisor.node = nullptr;
            break;
          }
      }
      return;
    }
    std::unordered_multimap<std::size_t, std::size_t> multiplied;
    for (std::size_t i = 0; i < factors_.size(); ++i)
      if (!factors_[i].inverse) multiplied.emplace(factors_[i].node->hash, i);
    for (Part& divisor : factors_) {
      if (!divisor.inverse) continue;
      auto [from, to] = multiplied.equal_range(divisor.node->hash);
      for (auto it = from; it != to; ++it) {
        Part& factor = factors_[it->second];
        if (factor.node && SameNode(*factor.node, *divisor.node)) {
          factor.node = nullptr;
          divisor.node = nullptr;
          multiplied.erase(it);
          break;
        }
      }
    }
  }

  NodePtr coefficient_ = Integer(1);
  std::vector<Part> factors_;  // a cancelled factor has no node
};

// A term of a sum as it came (`node`, subtracted or not), and its signed
// numeric factor, which gathering like terms may change; null once the term
// is gathered into another.
struct Term {
  NodePtr node;
  bool inverse = false;
  NodePtr coefficient;
  bool changed = false;
};

// What a term is besides its numeric factor: a node, or a run of factors.
struct Rest {
  const Node* single = nullptr;
  const Part* parts = nullptr;
  std::size_t count = 0;

  bool None() const { return !single && count == 0; }
  std::size_t Hash() const { return single ? single->hash : ProductHash(parts, count); }
  bool Same(const Rest& other) const {
    if (single || other.single) return single && other.single && SameNode(*single, *other.single);
    return SameParts(parts, count, other.parts, other.count);
  }
};

Rest RestOf(const NodePtr& node) {
  Rest rest;
  if (node->kind == Kind::Number) return rest;
  if (node->kind != Kind::Product) {
    rest.single = node.get();
    return rest;
  }
  const std::size_t skip = LeadingNumber(*node) ? 1 : 0;
  rest.parts = node->parts.data() + skip;
  rest.count = node->parts.size() - skip;
  if (rest.count == 1 && !rest.parts->inverse) rest = Rest{rest.parts->node.get(), nullptr, 0};
  return rest;
}

// The rest as a node of its own.
NodePtr RestNode(const NodePtr& node, const Rest& rest) {
  if (!rest.single) return NewProduct(std::vector<Part>(rest.parts, rest.parts + rest.count));
  if (rest.single == node.get()) return node;
  for (const Part& part : node->parts)
    if (part.node.get() == rest.single) return part.node;
  return nullptr;
}

Term TermOf(bool inverse, const NodePtr& node) {
  Term term{node, inverse, nullptr, false};
  const Node* number = node->kind == Kind::Number ? node.get() : LeadingNumber(*node);
  term.coefficient = !number ? Integer(1) : node->kind == Kind::Number ? node : node->parts.front().node;
  if (inverse) term.coefficient = NegatedConstant(*term.coefficient);
  return term;
}

void ExpandTerms(bool inverse, const NodePtr& node, std::vector<Term>& terms) {
  switch (node->kind) {
    case Kind::Number:
      if (node->value == 0) return;
      break;
    case Kind::Sum:
      for (const Part& part : node->parts) ExpandTerms(inverse != part.inverse, part.node, terms);
      return;
    case Kind::Negate:
      ExpandTerms(!inverse, node->operand, terms);
      return;
    default:
      break;
  }
  terms.push_back(TermOf(inverse, node));
}

// A numeric multiple of a sum among other terms, 2*(X-1)+X, opened into
// its terms, 2*X-2+X, so that like terms meet; a term alone stays 2*(X-1).
void OpenMultiplesOfSums(std::vector<Term>& terms) {
  if (terms.size() < 2) return;
  bool any = false;
  for (const Term& term : terms) {
    const Rest rest = RestOf(term.node);
    any = any || (rest.single && rest.single->kind == Kind::Sum);
  }
  if (!any) return;
  std::vector<Term> opened;
  for (Term& term : terms) {
    const Rest rest = RestOf(term.node);
    if (!rest.single || rest.single->kind != Kind::Sum) {
      opened.push_back(std::move(term));
      continue;
    }
    std::vector<Term> inner;
    for (const Part& part : rest.single->parts) {
      Term t = TermOf(part.inverse, part.node);
      t.coefficient = Fold(*t.coefficient, Operation::Multiply, *term.coefficient);
      if (!t.coefficient) break;
      t.changed = true;
      inner.push_back(std::move(t));
    }
    if (inner.size() == rest.single->parts.size())
      opened.insert(opened.end(), inner.begin(), inner.end());
    else
      opened.push_back(std::move(term));
  }
  terms = std::move(opened);
}

// Like terms (the same rest, in any order of its factors) gathered into the
// first of them, constant terms into the first constant; where the sum of
// their numeric factors cannot be folded exactly, they stay apart.
void GatherLikeTerms(std::vector<Term>& terms) {
  const auto gather = [](Term& earlier, Term& later) {
    NodePtr sum = Fold(*earlier.coefficient, Operation::Add, *later.coefficient);
    if (!sum) return false;
    earlier.coefficient = std::move(sum);
    earlier.changed = true;
    later.coefficient = nullptr;
    return true;
  };
  const auto alike = [](const Rest& a, const Rest& b) { return a.None() ? b.None() : !b.None() && a.Same(b); };
  if (terms.size() <= kFewParts) {
    for (std::size_t j = 1; j < terms.size(); ++j) {
      const Rest later = RestOf(terms[j].node);
      for (std::size_t i = 0; i < j; ++i)
        if (terms[i].coefficient && alike(RestOf(terms[i].node), later) && gather(terms[i], terms[j])) break;
    }
    return;
  }
  std::unordered_multimap<std::size_t, std::size_t> seen;  // hash of the rest -> index
  constexpr std::size_t kConstant = 0x5bd1e995;
  // Like terms whose numeric factors do not fold stay apart, each kept for
  // the terms after it; only the first few of them are tried, so that many
  // such terms (a product of many factors differentiated twice) cost a
  // bounded number of comparisons each rather than one per term before.
  constexpr int kTriesPerTerm = 4;
  for (std::size_t j = 0; j < terms.size(); ++j) {
    const Rest later = RestOf(terms[j].node);
    const std::size_t key = later.None() ? kConstant : later.Hash();
    bool gathered = false;
    int tries = 0;
    auto [from, to] = seen.equal_range(key);
    for (auto it = from; it != to && !gathered && tries < kTriesPerTerm; ++it) {
      if (!alike(RestOf(terms[it->second].node), later)) continue;
      ++tries;
      gathered = gather(terms[it->second], terms[j]);
    }
    if (!gathered) seen.emplace(key, j);
  }
}

// The term written with its sign in front: as it came where nothing
// changed it, else its numeric factor's magnitude times its rest.
Part Written(const Term& term) {
  const bool negative = term.coefficient->value < 0;
  const NodePtr magnitude = negative ? NegatedConstant(*term.coefficient) : term.coefficient;
  if (term.node->kind == Kind::Number) return {negative, magnitude};
  if (!term.changed && negative == term.inverse) return {negative, term.node};
  const NodePtr rest = RestNode(term.node, RestOf(term.node));
  return {negative, IsConstant(*magnitude, 1) ? rest : Times({magnitude, rest})};
}

}  // namespace

NodePtr Multiply(std::vector<Part> factors) {
  ProductBuilder builder;
  for (const Part& part : factors) builder.Take(part.inverse, part.node);
  return builder.Build();
}

NodePtr Times(const std::vector<NodePtr>& factors) {
  std::vector<Part> parts;
  parts.reserve(factors.size());
  for (const NodePtr& factor : factors) parts.push_back({false, factor});
  return Multiply(std::move(parts));
}

NodePtr Add(std::vector<Part> parts) {
  std::vector<Term> terms;
  terms.reserve(parts.size());
  for (const Part& part : parts) ExpandTerms(part.inverse, part.node, terms);
  OpenMultiplesOfSums(terms);
  GatherLikeTerms(terms);
  std::vector<Part> kept;
  kept.reserve(terms.size());
  for (const Term& term : terms)
    if (term.coefficient && !(IsZero(*term.coefficient) && term.coefficient->exact)) kept.push_back(Written(term));
  if (kept.empty()) return Integer(0);
  if (kept.size() == 1) return kept.front().inverse ? Times({Integer(-1), kept.front().node}) : kept.front().node;
  return NewSum(std::move(kept));
}

NodePtr Minus(NodePtr a, NodePtr b) { return Add({{false, std::move(a)}, {true, std::move(b)}}); }

NodePtr Negated(const NodePtr& node) {
  switch (node->kind) {
    case Kind::Number:
      return NegatedConstant(*node);
    case Kind::Sum:
      return Add({{true, node}});
    default:
      return Times({Integer(-1), node});
  }
}

NodePtr Raised(NodePtr base, NodePtr exponent, fcalcd::ExponentClass exponentClass,
               std::string writtenExponent) {
  // u^(1) is u and u^(0) is 1: the same values, defined also where the
  // power's bound fails them.
  if (IsConstant(*exponent, 1)) return base;
  if (IsConstant(*exponent, 0)) return Integer(1);
  // (-u)^(n) for a whole n that the engine reads with the sign of n's parity
  // is ±u^(n): the engine raises |b| either way.
  const Node* number = LeadingNumber(*base);
  const bool negated = base->kind == Kind::Negate || (base->kind == Kind::Number && base->value < 0) ||
                       (number && number->value < 0);
  if (negated && exponent->kind == Kind::Number && exponent->exact && exponent->exact->den == 1) {
    const bool odd = exponent->exact->num % 2 != 0;
    if (exponentClass == (odd ? fcalcd::NegativePower : fcalcd::PositivePower)) {
      NodePtr power = Raised(Negated(base), std::move(exponent), exponentClass, std::move(writtenExponent));
      return odd ? Negated(power) : power;
    }
  }
  return NewPower(std::move(base), std::move(exponent), exponentClass, std::move(writtenExponent));
}

NodePtr Applied(fcalcd::Function function, NodePtr argument) {
  if (function == fcalcd::Function::Abs && argument->kind == Kind::Number)
    return argument->value < 0 ? NegatedConstant(*argument) : argument;
  return NewCall(function, std::move(argument));
}

namespace {

// Rebuilds `node` by the rules above, with `x` in place of X (or X itself).
NodePtr Rebuilt(const NodePtr& node, const NodePtr& x) {
  switch (node->kind) {
    case Kind::Number:
      return node;
    case Kind::Variable:
      return x ? x : node;
    case Kind::Negate:
      return Negated(Rebuilt(node->operand, x));
    case Kind::Sum:
    case Kind::Product: {
      std::vector<Part> parts;
      parts.reserve(node->parts.size());
      for (const Part& part : node->parts) parts.push_back({part.inverse, Rebuilt(part.node, x)});
      return node->kind == Kind::Sum ? Add(std::move(parts)) : Multiply(std::move(parts));
    }
    case Kind::Power: {
      // An exponent that gives a negative base its sign is kept as written
      // (the patterns substituted into hold no such exponent with an X).
      const bool keepExponent = node->exponentClass != fcalcd::NoRealPower;
      return Raised(Rebuilt(node->operand, x), keepExponent ? node->exponent : Rebuilt(node->exponent, x),
                    node->exponentClass, node->text);
    }
    case Kind::Call:
      return Applied(node->function, Rebuilt(node->operand, x));
  }
  return node;
}

}  // namespace

NodePtr Simplified(const NodePtr& parsed) { return Rebuilt(parsed, nullptr); }

NodePtr Substituted(const NodePtr& pattern, const NodePtr& x) { return Rebuilt(pattern, x); }

}  // namespace analysis
