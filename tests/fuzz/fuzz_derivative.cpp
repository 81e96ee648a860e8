// Formula bytes: where the check accepts them, their derivative.
//
// Holds for every accepted input: differentiating ends and raises nothing
// but the verdict that the text would be too long; the derivative is
// accepted by the check, and so is the derivative of that; and at a few x
// where the formula is smooth, the derivative's value agrees with central
// differences of the formula to a loose tolerance. The differences are
// taken of the formula's function in extended precision
// (reference_function.h): the engine's own values, each operation rounded
// to double, blur them past use wherever the formula loses digits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "analysis/derivative.h"
#include "expression_tree.h"
#include "engine/fcalcd.h"
#include "reference_function.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& formula, const std::string& derivative,
                       double x) {
  std::fprintf(stderr, "fuzz_derivative: %s\n  formula    %s\n  derivative %s\n  x = %.17g\n", what,
               formula.c_str(), derivative.c_str(), x);
  std::abort();
}

std::optional<double> Value(const fcalcd::Formula& formula, double x) {
  const fcalcd::Evaluation outcome = fcalcd::TryEvaluate(formula, x);
  if (outcome.kind != fcalcd::Evaluation::Value) return std::nullopt;
  return outcome.value;
}

// The derivative of `formula`, checked for acceptance; none when too long.
std::optional<std::string> Derive(const fcalcd::Formula& formula) {
  analysis::Derivative derivative;
  try {
    derivative = analysis::Differentiate(formula);
  } catch (const std::exception& error) {
    Fail(error.what(), formula.ExprText(), "", 0);
  }
  if (derivative.status == analysis::Derivative::Status::TooLong) return std::nullopt;
  if (!fcalcd::CheckSyntax(derivative.text).Accepted())
    Fail("the check rejects the derivative", formula.ExprText(), derivative.text, 0);
  return derivative.text;
}

// Whether the TRONCA and FACT in `node` keep one whole part of their
// arguments over [x - h, x + h]: steps closer together than the differences
// can see (TRONCA(X^(110)) near 1.3) look smooth to them, while the
// derivative there is 0.
bool NoStepNear(const analysis::Node& node, long double x, long double h) {
  using Kind = analysis::Node::Kind;
  switch (node.kind) {
    case Kind::Number:
    case Kind::Variable:
      return true;
    case Kind::Negate:
      return NoStepNear(*node.operand, x, h);
    case Kind::Sum:
    case Kind::Product:
      for (const analysis::Part& part : node.parts)
        if (!NoStepNear(*part.node, x, h)) return false;
      return true;
    case Kind::Power:
      return NoStepNear(*node.operand, x, h) && NoStepNear(*node.exponent, x, h);
    case Kind::Call:
      if (node.function == fcalcd::Function::Tronca || node.function == fcalcd::Function::Fact) {
        const auto first = reference::Evaluate(*node.operand, x - h);
        for (int i = -7; i <= 8; ++i) {
          const auto other = reference::Evaluate(*node.operand, x + i * h / 8);
          if (!first || !other || std::trunc(*first) != std::trunc(*other) || (*first < 0) != (*other < 0))
            return false;
        }
      }
      return NoStepNear(*node.operand, x, h);
  }
  return false;
}

// The derivative's value at x, as the engine computes its text, against
// central differences of the formula's function in extended precision,
// where those settle (the function is smooth there) and where the function
// keeps its digits (as a power of a power of a number near 1 may not): the
// engine's value agrees with it, and so does its value with every step
// blurred by 1e-18.
void CompareAt(const analysis::Node& tree, const fcalcd::Formula& formula, const std::string& text,
               const fcalcd::Formula& derivative, double x) {
  const long double h = 1e-3L * std::max(1.0, std::fabs(x));
  if (!NoStepNear(tree, x, h)) return;
  for (const long double at : {x - h, static_cast<long double>(x), x + h}) {
    const std::optional<double> engine = Value(formula, static_cast<double>(at));
    const std::optional<long double> exact = reference::Evaluate(tree, at);
    reference::Jitter jitter{1e-18L};
    const std::optional<long double> blurred = reference::Evaluate(tree, at, jitter);
    if (!engine || !exact || !blurred || std::fabs(*engine - *exact) > 1e-9L * std::fabs(*exact) ||
        std::fabs(*blurred - *exact) > 1e-12L * std::fabs(*exact))
      return;
  }
  const auto expected = reference::Differentiate<long double, 4>(tree, x, h);
  if (!expected || !std::isfinite(expected->value) ||
      expected->error > 1e-8L * std::fabs(expected->value) + 1e-12L)
    return;
  const std::optional<double> got = Value(derivative, x);
  if (!got) return;
  const long double scale = 1 + std::fabs(*Value(formula, x));
  if (std::fabs(*got - expected->value) > 1e-6L * std::fabs(expected->value) + 1e-9L * scale)
    Fail("the derivative disagrees with the differences", formula.ExprText(), text, x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fcalcd::Formula formula =
      fcalcd::CheckSyntax(std::string(reinterpret_cast<const char*>(data), size));
  if (!formula.Accepted()) return 0;
  const std::optional<std::string> first = Derive(formula);
  if (!first) return 0;
  const fcalcd::Formula derivative = fcalcd::CheckSyntax(*first);
  if (first->size() <= 65536) Derive(derivative);  // a long one takes time the fuzzer spends better
  const analysis::NodePtr tree = analysis::ParseFormula(formula);
  for (const double x : {-2.75, -0.6, 0.35, 1.3, 4.2}) CompareAt(*tree, formula, *first, derivative, x);
  return 0;
}
