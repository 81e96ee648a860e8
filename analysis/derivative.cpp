#include "analysis/derivative.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "constant.h"
#include "expression_tree.h"
#include "formula_text.h"
#include "engine/function_names.h"
#include "simplify.h"

namespace analysis {
namespace {

using Kind = Node::Kind;
using fcalcd::Function;

// The derivative of each function at X, as the engine computes the function;
// the chain rule multiplies it by the argument's derivative.
struct FunctionRule {
  Function function;
  const char* derivative;
};
constexpr std::array<FunctionRule, 21> kFunctionRules = {{
    // 0 beyond ±0.999999999, where the engine holds the argument there. The
    // step is 1 + TRONCA(t) with t in [-1/2, 1/2): 1 for t >= 0, 0 below.
    {Function::ArcTanh, "(1+TRONCA((0.999999999-ABS(X))/(1+ABS(X))/2))/(1-SQR(X))"},
    {Function::ArcSinh, "1/SQRT(SQR(X)+1)"},
    // 0 below 1, where the engine gives 0; the same step.
    {Function::ArcCosh, "(1+TRONCA((X-1)/(1+ABS(X-1))/2))/SQRT(ABS(SQR(X)-1))"},
    {Function::ArcTan, "1/(1+SQR(X))"},
    // 0 beyond ±0.999999, where the engine gives ±1.570796.
    {Function::ArcSin, "(1+TRONCA(0.999999-ABS(X)))/SQRT(1-SQR(X))"},
    // -1/√(1-X²), and 0 up to 0.000001 from 0, where the engine gives 1.570796.
    {Function::ArcCos, "TRONCA(0.000001-ABS(X))/SQRT(1-SQR(X))"},
    // SQR, not ^(2), for a square: the power fails for 0 < |b| < e^-25.
    {Function::Tanh, "1-SQR(TANH(X))"},
    {Function::Sinh, "COSH(X)"},
    {Function::Cosh, "SINH(X)"},
    // Fails exactly where TAN does.
    {Function::Tan, "1+SQR(TAN(X))"},
    {Function::Sin, "COS(X)"},
    {Function::Cos, "-SIN(X)"},
    // Written 1/(2*SQRT(X)); kept as a numeric factor, the 1/2 cancels a 2.
    {Function::Sqrt, "1/2/SQRT(X)"},
    {Function::Sqr, "2*X"},
    {Function::Exp, "EXP(X)"},
    // ln 2 and ln 10 to the digits of the extended format.
    {Function::LogDue, "1/(X*0.6931471805599453094)"},
    {Function::Log, "1/(X*2.302585092994045684)"},
    {Function::Ln, "1/X"},
    // The sign of X; fails, as any division, within 10^-6 of the corner.
    {Function::Abs, "ABS(X)/X"},
    // Constant between their steps.
    {Function::Fact, "0"},
    {Function::Tronca, "0"},
}};

constexpr bool OneRulePerFunction() {
  for (const fcalcd::FunctionName& name : fcalcd::kFunctionNames) {
    int rules = 0;
    for (const FunctionRule& rule : kFunctionRules) rules += rule.function == name.function ? 1 : 0;
    if (rules != 1) return false;
  }
  return true;
}
static_assert(OneRulePerFunction(), "every one of the 21 functions has its rule");

// The rules as trees, by function.
const NodePtr& FunctionDerivative(Function function) {
  static const auto trees = [] {
    std::array<NodePtr, 32> byFunction{};
    for (const FunctionRule& rule : kFunctionRules)
      byFunction[static_cast<std::size_t>(rule.function)] =
          Simplified(ParseFormula(fcalcd::CheckSyntax(rule.derivative)));
    return byFunction;
  }();
  return trees[static_cast<std::size_t>(function)];
}

// The engine's value of a constant subtree; none when it fails or raises,
// as it then does at every evaluation of the formula.
std::optional<double> ConstantValue(const NodePtr& node) {
  const fcalcd::Evaluation outcome = fcalcd::TryEvaluateText("$" + FormulaText(node) + "$", 0.0);
  if (outcome.kind != fcalcd::Evaluation::Value) return std::nullopt;
  return outcome.value;
}

fcalcd::ExponentClass Opposite(fcalcd::ExponentClass c) {
  return c == fcalcd::PositivePower ? fcalcd::NegativePower : fcalcd::PositivePower;
}

class Deriver {
public:
  explicit Deriver(std::size_t limit) : limit_(limit) {}

  NodePtr Derive(const NodePtr& node) {
    if (!node->hasX) return Integer(0);
    NodePtr derivative;
    switch (node->kind) {
      case Kind::Number:
        derivative = Integer(0);
        break;
      case Kind::Variable:
        derivative = Integer(1);
        break;
      case Kind::Negate:
        derivative = Negated(Derive(node->operand));
        break;
      case Kind::Sum: {
        std::vector<Part> terms;
        for (const Part& part : node->parts) terms.push_back({part.inverse, Derive(part.node)});
        derivative = Add(std::move(terms));
        break;
      }
      case Kind::Product:
        derivative = Product(*node);
        break;
      case Kind::Power:
        derivative = Power(node);
        break;
      case Kind::Call:
        derivative = Call(*node);
        break;
    }
    if (derivative->size > limit_) throw TextTooLong();
    return derivative;
  }

private:
  // The product rule, one term per factor with an X, in the order of the
  // factors; with a divisor that has an X, the quotient rule on the last
  // such divisor (see Quotient).
  NodePtr Product(const Node& product) {
    const std::vector<Part>& parts = product.parts;
    for (std::size_t i = parts.size(); i-- > 0;)
      if (parts[i].inverse && parts[i].node->hasX) return Quotient(parts, i);
    // n factors with an X make n terms of n factors each before like terms
    // meet: bounded like the text, so that memory stays bounded too.
    std::size_t varying = 0;
    for (const Part& part : parts) varying += part.node->hasX ? 1 : 0;
    if (varying > 1 && parts.size() > limit_ / varying) throw TextTooLong();
    std::vector<Part> terms;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i].node->hasX) continue;
      std::vector<Part> factors = parts;
      factors[i] = {false, Derive(parts[i].node)};
      terms.push_back({false, Multiply(std::move(factors))});
    }
    return Add(std::move(terms));
  }

  // g/v^k, v the divisor at `at` and every other divisor equal to it: 
  // (g′·w − k·m·g·w′)/v^k/w, where v′/v = m·w′/w. Dividing by v again and
  // again, never by v^(k+1), fails only where the formula itself does
  // (|v| <= 10^-6), not wherever |v|^(k+1) is that small or beyond the
  // power's bound. Mostly w is v and m is 1; for v = c·u^(e), c constant
  // and e >= 1, w is u and m is e, so 1/X^(2) gives -2/X^(2)/X.
  NodePtr Quotient(const std::vector<Part>& parts, std::size_t at) {
    const NodePtr& v = parts[at].node;
    std::vector<Part> rest;
    std::int64_t k = 0;
    for (const Part& part : parts) {
      if (part.inverse && SameNode(*part.node, *v))
        ++k;
      else
        rest.push_back(part);
    }
    const NodePtr g = Multiply(std::move(rest));
    NodePtr w = v, m = Integer(1);
    LogarithmicFactor(v, w, m);
    const NodePtr numerator = Minus(Times({Derive(g), w}), Times({Integer(k), m, g, Derive(w)}));
    std::vector<Part> quotient{{false, numerator}};
    for (std::int64_t i = 0; i < k; ++i) quotient.push_back({true, v});
    quotient.push_back({true, w});
    return Multiply(std::move(quotient));
  }

  // Finds w and m with v′/v = m·w′/w for v = c·p, c constant and p its one
  // factor with an X: p itself, or the base of p = u^(e) for a constant
  // e >= 1 (where |u| <= 10^-6 makes |v| smaller still, so dividing by u
  // fails nowhere the formula does not). With |c| > 1 the division by p
  // also fails where |p| <= 10^-6 < |c·p|: a sliver next to a zero of p,
  // the price of -1/(X*2.302585092994045684)/X over the same divided by
  // (X*2.302585092994045684) twice and multiplied back.
  static void LogarithmicFactor(const NodePtr& v, NodePtr& w, NodePtr& m) {
    NodePtr p = v;
    if (v->kind == Kind::Product) {
      p = nullptr;
      for (const Part& part : v->parts) {
        if (!part.node->hasX) continue;
        if (p || part.inverse) return;
        p = part.node;
      }
    }
    w = p;
    if (p->kind != Kind::Power || p->exponent->hasX) return;
    const std::optional<double> e = ConstantValue(p->exponent);
    if (!e || *e < 1) return;
    w = p->operand;
    m = Simplified(p->exponent);
  }

  NodePtr Power(const NodePtr& power) {
    const NodePtr& u = power->operand;
    const NodePtr& v = power->exponent;
    if (!v->hasX) return ConstantExponent(power);
    if (!u->hasX) return ConstantBase(power);
    // (u^v)′ = u^v·(v′·ln u + v·u′/u), the power itself kept as it is: no
    // EXP(v*LN(u)), which fails from |v·ln u| = 25 on where the power goes
    // to 50. Where the exponent's text lets a negative base have a power,
    // the logarithm is of |u|.
    const NodePtr logBase =
        Applied(Function::Ln, power->exponentClass == fcalcd::NoRealPower ? u : Applied(Function::Abs, u));
    const NodePtr inner = Add({{false, Times({Derive(v), logBase})},
                               {false, Multiply({{false, v}, {false, Derive(u)}, {true, u}})}});
    return Times({power, inner});
  }

  // (u^e)′ = e·u′·u^(e-1). For a negative base the engine gives
  // s·|u|^e, s the sign the exponent's text gives, whose derivative is
  // -s·e·|u|^(e-1): so the text of e-1 must give the opposite sign. It does
  // for a whole e ((3) and (2)) and a fraction of odd denominator ((1/3)
  // and (-2/3)); where it does not ((2/4), whose e-1 is -1/2), the
  // derivative is written e·u′·u^e/u, with the exponent's own text.
  NodePtr ConstantExponent(const NodePtr& power) {
    const NodePtr& u = power->operand;
    if (!ConstantValue(power->exponent)) return Integer(0);  // no value anywhere
    const NodePtr e = Simplified(power->exponent);
    const NodePtr lowered = Minus(e, Integer(1));
    const fcalcd::ExponentClass loweredClass = ClassOfExponent(lowered);
    if (power->exponentClass == fcalcd::NoRealPower || loweredClass == Opposite(power->exponentClass))
      return Times({e, Derive(u), Raised(u, lowered, loweredClass)});
    return Multiply({{false, e}, {false, Derive(u)}, {false, power}, {true, u}});
  }

  // (c^v)′ = c^v·ln c·v′, with ln |c| where the exponent's text allows a
  // negative c.
  NodePtr ConstantBase(const NodePtr& power) {
    const NodePtr& c = power->operand;
    const std::optional<double> base = ConstantValue(c);
    // No value anywhere; or 0^(v), which is 0 wherever it has one.
    if (!base || *base == 0 || (*base < 0 && power->exponentClass == fcalcd::NoRealPower)) return Integer(0);
    const NodePtr logBase = Applied(Function::Ln, *base < 0 ? Applied(Function::Abs, c) : c);
    return Times({Derive(power->exponent), power, logBase});
  }

  NodePtr Call(const Node& call) {
    const NodePtr& rule = FunctionDerivative(call.function);
    if (IsConstant(*rule, 0)) return rule;
    return Times({Derive(call.operand), Substituted(rule, call.operand)});
  }

  std::size_t limit_;
};

// A derivative may be this long, plus 8 characters for each of the
// formula's: a few times the formula for any a person writes.
constexpr std::size_t kLengthAllowance = std::size_t{1} << 20;
constexpr std::size_t kLengthPerCharacter = 8;

// The formula's text without the "$" markers.
std::string OwnText(const fcalcd::Formula& formula) {
  const std::string& exprText = formula.ExprText();
  return exprText.substr(1, exprText.size() - 2);
}

}  // namespace

Derivative Differentiate(const fcalcd::Formula& formula) {
  if (!formula.Accepted()) throw std::invalid_argument("the derivative of a rejected formula");
  const std::size_t limit = kLengthAllowance + kLengthPerCharacter * formula.ExprText().size();
  Derivative result;
  NodePtr function;
  try {
    function = Simplified(ParseFormula(formula));
  } catch (const NowhereDefined&) {
    result.text = "0";
    return result;
  }
  try {
    result.text = FormulaText(Deriver(limit).Derive(function), limit);
  } catch (const TextTooLong&) {
    result.status = Derivative::Status::TooLong;
    return result;
  }
  if (!fcalcd::CheckSyntax(result.text).Accepted())
    throw std::logic_error("a derivative the check rejects: " + result.text);
  return result;
}

Derivative Differentiate(const fcalcd::Formula& formula, int order) {
  if (!formula.Accepted()) throw std::invalid_argument("the derivative of a rejected formula");
  Derivative result;
  result.text = OwnText(formula);
  for (int i = 0; i < order; ++i) {
    result = Differentiate(fcalcd::CheckSyntax(result.text));
    if (result.status != Derivative::Status::Written) break;
  }
  return result;
}

std::string DerivativeText(const fcalcd::Formula& formula) { return NthDerivativeText(formula, 1); }

std::string NthDerivativeText(const fcalcd::Formula& formula, int order) {
  Derivative derivative = Differentiate(formula, order);
  if (derivative.status == Derivative::Status::TooLong) throw DerivativeTooLong();
  return std::move(derivative.text);
}

}  // namespace analysis
