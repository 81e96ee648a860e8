#include "expression_tree.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

#include "constant.h"
#include "float_errors.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return c == '.' || c == 'X' || IsDigit(c); }

// The evaluator's grammar over a normalised text (see eval_context.h), one
// rule per function, building the tree instead of the value. What the
// evaluator does with a value (fail, clamp, raise) is not decided here: the
// tree keeps the operations, and the Power keeps the exponent's class.
class Parser {
public:
  explicit Parser(const std::string& exprText)
      : cursor_(exprText.c_str() + 1), end_(exprText.c_str() + exprText.size()) {}

  NodePtr Formula() { return Expression(); }

private:
  char Current() const { return *cursor_; }

  // Expression = Term { ("+" | "-") Term }
  NodePtr Expression() {
    NodePtr first = Term();
    if (Current() != '+' && Current() != '-') return first;
    std::vector<Part> terms{{false, std::move(first)}};
    for (char op; (op = Current()) == '+' || op == '-';) {
      ++cursor_;
      terms.push_back({op == '-', Term()});
    }
    return NewSum(std::move(terms));
  }

  // Term = Power { ("*" | "/") Power }
  NodePtr Term() {
    NodePtr first = Power();
    if (Current() != '*' && Current() != '/') return first;
    std::vector<Part> factors{{false, std::move(first)}};
    for (char op; (op = Current()) == '*' || op == '/';) {
      ++cursor_;
      factors.push_back({op == '/', Power()});
    }
    return NewProduct(std::move(factors));
  }

  // Power = SignedFactor { "^" SignedFactor }
  NodePtr Power() {
    NodePtr base = SignedFactor();
    while (Current() == '^') {
      // The class is the evaluator's own verdict on the text after this
      // "^"; a negative base takes its sign from it.
      bool unused = false;
      const fcalcd::EvalContext at{cursor_, end_, unused, 0.0, depth_};
      const fcalcd::ExponentClass exponentClass = fcalcd::ClassifyExponent(at);
      ++cursor_;
      const char* const exponentStart = cursor_;
      NodePtr exponent = SignedFactor();
      std::string written;
      if (exponentClass != fcalcd::NoRealPower)
        written.assign(exponentStart, static_cast<std::size_t>(cursor_ - exponentStart));
      base = NewPower(std::move(base), std::move(exponent), exponentClass, std::move(written));
    }
    return base;
  }

  // SignedFactor = [ "-" ] Factor
  NodePtr SignedFactor() {
    if (Current() != '-') return Factor();
    ++cursor_;
    return NewNegate(Factor());
  }

  // Factor = ReadNumber | ParenGroup | CallFunction
  NodePtr Factor() {
    // Where the evaluator stops nesting, every evaluation fails.
    if (depth_ >= fcalcd::kMaxDepth) throw NowhereDefined();
    const char c = Current();
    if (c == 'X') {
      ++cursor_;
      return NewVariable();
    }
    if (IsNumberChar(c)) return ReadNumber();
    if (c == '(') return ParenGroup();
    return CallFunction();
  }

  // The whole run of number characters is one literal ('1.2.3' is 12).
  NodePtr ReadNumber() {
    const char* const start = cursor_;
    while (IsNumberChar(Current())) ++cursor_;
    try {
      return ConstantFromLiteral(std::string_view(start, static_cast<std::size_t>(cursor_ - start)));
    } catch (const numeric::FloatError&) {
      throw NowhereDefined();  // the literal overflows at every evaluation
    }
  }

  // ParenGroup = "(" Expression [ ")" ]; the brackets leave no node.
  NodePtr ParenGroup() {
    ++depth_;
    ++cursor_;
    NodePtr inner = Expression();
    if (Current() == ')') ++cursor_;
    --depth_;
    return inner;
  }

  // CallFunction = name Factor; the longest name the text begins with.
  NodePtr CallFunction() {
    fcalcd::Function function = fcalcd::Function::None;
    std::size_t length = 0;
    const auto left = static_cast<std::size_t>(end_ - cursor_);
    for (const fcalcd::FunctionName& entry : fcalcd::kFunctionNames) {
      const std::size_t n = entry.name.size();
      if (n > length && n <= left && std::string_view(cursor_, n) == entry.name) {
        function = entry.function;
        length = n;
      }
    }
    // The check lets no other Factor through; any text it accepts has one.
    if (function == fcalcd::Function::None) throw std::logic_error("no Factor where the check saw one");
    cursor_ += length;
    ++depth_;
    NodePtr argument = Factor();
    --depth_;
    return NewCall(function, std::move(argument));
  }

  const char* cursor_;
  const char* end_;
  int depth_ = 0;
};

}  // namespace

NodePtr ParseFormula(const fcalcd::Formula& formula) {
  if (!formula.Accepted()) throw std::invalid_argument("only an accepted formula has a tree");
  return Parser(formula.ExprText()).Formula();
}

}  // namespace analysis
