#include "expression_tree.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

#include "constant.h"
#include "numeric/float_errors.h"

namespace analysis {
namespace {

using Kind = Node::Kind;

std::size_t Mix(std::size_t seed, std::size_t value) {
  // boost::hash_combine's step, widened to 64 bits.
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 12) + (seed >> 4));
}

std::size_t AddSizes(std::size_t a, std::size_t b) {
  const std::size_t most = std::numeric_limits<std::size_t>::max() / 2;
  return a > most - std::min(b, most) ? most : a + b;
}

std::shared_ptr<Node> Begin(Kind kind) {
  auto node = std::make_shared<Node>();
  node->kind = kind;
  node->hash = Mix(0, static_cast<std::size_t>(kind));
  return node;
}

// A part's contribution to the hash of its sum or product; added up, so the
// order of the parts does not count.
std::size_t PartHash(const Part& part) { return Mix(part.node->hash, part.inverse ? 1 : 2); }

NodePtr WithParts(Kind kind, std::vector<Part> parts) {
  auto node = Begin(kind);
  std::size_t sum = 0, size = 0;
  for (const Part& part : parts) {
    sum += PartHash(part);
    size = AddSizes(size, part.node->size + 3);
    node->hasX = node->hasX || part.node->hasX;
  }
  node->hash = Mix(node->hash, sum);
  node->size = size;
  node->parts = std::move(parts);
  return node;
}

}  // namespace

bool SameParts(const Part* a, std::size_t na, const Part* b, std::size_t nb) {
  if (na != nb) return false;
  // The parts of like terms mostly stand in the same order (the product
  // rule copies a product's factors and changes one): matched in order,
  // nothing needs sorting. A product of many factors differentiated twice
  // compares thousands of such terms.
  std::size_t same = 0;
  while (same < na && a[same].inverse == b[same].inverse &&
         SameNode(*a[same].node, *b[same].node))
    ++same;
  if (same == na) return true;
  const auto byHash = [](const Part* parts, std::size_t n) {
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t i, std::size_t j) { return PartHash(parts[i]) < PartHash(parts[j]); });
    return order;
  };
  const std::vector<std::size_t> ia = byHash(a, na), ib = byHash(b, nb);
  std::vector<bool> used(nb, false);
  // Within a run of equal hashes any part may match any other.
  std::size_t runStart = 0;
  for (std::size_t k = 0; k < na; ++k) {
    const Part& p = a[ia[k]];
    const std::size_t h = PartHash(p);
    while (runStart < nb && PartHash(b[ib[runStart]]) < h) ++runStart;
    bool found = false;
    for (std::size_t m = runStart; m < nb && PartHash(b[ib[m]]) == h; ++m) {
      const Part& q = b[ib[m]];
      if (!used[ib[m]] && q.inverse == p.inverse && SameNode(*p.node, *q.node)) {
        used[ib[m]] = true;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::size_t ProductHash(const Part* parts, std::size_t n) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += PartHash(parts[i]);
  return Mix(Mix(0, static_cast<std::size_t>(Kind::Product)), sum);
}

bool SameNode(const Node& a, const Node& b) {
  if (&a == &b) return true;
  if (a.kind != b.kind || a.hash != b.hash) return false;
  switch (a.kind) {
    case Kind::Number:
      return a.value == b.value;
    case Kind::Variable:
      return true;
    case Kind::Negate:
      return SameNode(*a.operand, *b.operand);
    case Kind::Sum:
    case Kind::Product:
      return SameParts(a.parts.data(), a.parts.size(), b.parts.data(), b.parts.size());
    case Kind::Power:
      return a.exponentClass == b.exponentClass && SameNode(*a.operand, *b.operand) &&
             SameNode(*a.exponent, *b.exponent);
    case Kind::Call:
      return a.function == b.function && SameNode(*a.operand, *b.operand);
  }
  return false;
}

NodePtr NewNumber(double value, std::string text, std::optional<Rational> exact, bool decimal) {
  auto node = Begin(Kind::Number);
  if (value == 0) value = 0.0;  // -0 and +0 are one constant
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  node->hash = Mix(node->hash, std::hash<std::uint64_t>{}(bits));
  node->size = text.size() + 3;
  node->value = value;
  node->text = std::move(text);
  node->exact = exact;
  node->decimal = decimal;
  return node;
}

NodePtr NewVariable() {
  auto node = Begin(Kind::Variable);
  node->hasX = true;
  node->size = 1;
  return node;
}

NodePtr NewNegate(NodePtr operand) {
  auto node = Begin(Kind::Negate);
  node->hash = Mix(node->hash, operand->hash);
  node->hasX = operand->hasX;
  node->size = AddSizes(operand->size, 3);
  node->operand = std::move(operand);
  return node;
}

NodePtr NewSum(std::vector<Part> terms) { return WithParts(Kind::Sum, std::move(terms)); }

NodePtr NewProduct(std::vector<Part> factors) { return WithParts(Kind::Product, std::move(factors)); }

NodePtr NewPower(NodePtr base, NodePtr exponent, fcalcd::ExponentClass exponentClass,
                 std::string writtenExponent) {
  auto node = Begin(Kind::Power);
  node->hash = Mix(Mix(Mix(node->hash, base->hash), exponent->hash), exponentClass);
  node->hasX = base->hasX || exponent->hasX;
  node->size = AddSizes(AddSizes(base->size, exponent->size), 5);
  node->operand = std::move(base);
  node->exponent = std::move(exponent);
  node->exponentClass = exponentClass;
  node->text = std::move(writtenExponent);
  return node;
}

NodePtr NewCall(fcalcd::Function function, NodePtr argument) {
  auto node = Begin(Kind::Call);
  node->hash = Mix(Mix(node->hash, static_cast<std::size_t>(function)), argument->hash);
  node->hasX = argument->hasX;
  node->size = AddSizes(argument->size, fcalcd::NameOf(function).size() + 2);
  node->operand = std::move(argument);
  node->function = function;
  return node;
}

namespace {

// A sum's or a product's parts, from a chain of the reading's operations of
// one level: the operations of one Expression (or one Term) share where
// their text begins, while a bracketed one begins further in.
bool SameChain(const fcalcd::ReadNode& outer, const fcalcd::ReadNode& inner, bool sums) {
  const auto isSum = [](fcalcd::Op op) { return op == fcalcd::Op::Add || op == fcalcd::Op::Subtract; };
  const auto isProduct = [](fcalcd::Op op) {
    return op == fcalcd::Op::Multiply || op == fcalcd::Op::Divide;
  };
  return inner.from == outer.from && (sums ? isSum(inner.op) : isProduct(inner.op));
}

}  // namespace

NodePtr ParseFormula(const fcalcd::Formula& formula) {
  if (!formula.Accepted()) throw std::invalid_argument("only an accepted formula has a tree");
  // The tree is the engine's own reading of the formula: its operations in
  // reading order, operands first, so one pass builds every subtree before
  // the node that holds it. What the engine does with a value (fail, clamp,
  // raise) is not decided here: the tree keeps the operations, and the
  // Power keeps the exponent's class.
  const fcalcd::Reading& reading = formula.Read();
  const std::string& text = formula.ExprText();
  const std::vector<fcalcd::ReadNode>& nodes = reading.nodes;
  std::vector<NodePtr> built(nodes.size());
  // The parts of the chain each sum or product node ends, while the chain
  // may still grow.
  std::vector<std::vector<Part>> chain(nodes.size());
  const auto partsOf = [&](std::size_t i, std::uint32_t left, bool sums) {
    std::vector<Part> parts;
    if (SameChain(nodes[i], nodes[left], sums) && !chain[left].empty()) {
      parts = std::move(chain[left]);
    } else {
      parts.push_back({false, built[left]});
    }
    return parts;
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const fcalcd::ReadNode& node = nodes[i];
    switch (node.op) {
      case fcalcd::Op::X:
        built[i] = NewVariable();
        break;
      case fcalcd::Op::Literal: {
        const fcalcd::Literal& literal = reading.literals[node.literal];
        // A literal beyond the double range overflows at every evaluation.
        if (literal.overflows) throw NowhereDefined();
        built[i] = ConstantFromLiteral(std::string_view(text).substr(node.from, node.to - node.from),
                                       literal);
        break;
      }
      case fcalcd::Op::NoFactor:
        // In an accepted formula, only a Factor nested deeper than the
        // engine goes: every evaluation fails.
        throw NowhereDefined();
      case fcalcd::Op::Negate:
        built[i] = NewNegate(built[node.a]);
        break;
      case fcalcd::Op::Call:
        built[i] = NewCall(node.function, built[node.a]);
        break;
      case fcalcd::Op::Add:
      case fcalcd::Op::Subtract: {
        std::vector<Part> parts = partsOf(i, node.a, true);
        parts.push_back({node.op == fcalcd::Op::Subtract, built[node.b]});
        built[i] = NewSum(parts);
        chain[i] = std::move(parts);
        break;
      }
      case fcalcd::Op::Multiply:
      case fcalcd::Op::Divide: {
        std::vector<Part> parts = partsOf(i, node.a, false);
        parts.push_back({node.op == fcalcd::Op::Divide, built[node.b]});
        built[i] = NewProduct(parts);
        chain[i] = std::move(parts);
        break;
      }
      case fcalcd::Op::Power: {
        std::string written;
        if (node.exponentClass != fcalcd::NoRealPower) written = text.substr(node.from, node.to - node.from);
        built[i] = NewPower(built[node.a], built[node.b], node.exponentClass, std::move(written));
        break;
      }
    }
    // A chain's inner nodes are wanted only by the node that extends it.
    if (node.op != fcalcd::Op::X && node.op != fcalcd::Op::Literal && node.op != fcalcd::Op::NoFactor) {
      if (!chain[node.a].empty()) chain[node.a].clear();
    }
  }
  return built[reading.Root()];
}

}  // namespace analysis
