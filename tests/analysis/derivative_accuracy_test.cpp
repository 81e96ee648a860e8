// The written derivatives against the derivative of the same function in
// quadruple precision (reference_function.h): within 1e-12 relative at
// points where both have a value, for the first and the second derivative.
//
// Where the digits go: the engine computes each operation in extended
// precision and rounds it to double, so a derivative that is a sum of terms
// of opposite sign loses what they cancel. Near a zero of f′ no relative
// bound holds; (COS(X)*X-SIN(X))/X/X, the derivative of SIN(X)/X, keeps
// 1e-12 only for |x| above about 0.05 (its terms are of order x and their
// difference of order x³); COSH(X)-SINH(X) loses e^(2x) ulps to the
// cancellation of its own terms. The points below keep away from those.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/derivative.h"
#include "expression_tree.h"
#include "engine/fcalcd.h"
#include "reference_function.h"

namespace {

#ifdef TRACCIAX_REFERENCE_QUAD

// The differences in quadruple precision settle to far less than the bound;
// extended precision could not show 1e-12 at the points next to a clamp.
using Real = reference::Quad;
const Real kSettled = Real(1e-20);

struct Row {
  const char* formula;
  std::vector<double> points;
  double step = 0;  // of the central differences; 0: 2^-10 max(1, |x|)
};

// Every construct and function of the language, textbook functions, and
// the engine's quirks that change the function.
const std::vector<Row> kRows = {
    {"X^(2)", {-1.5, 0.7, 3}},
    {"X^(3)-3*X", {-2.5, 0.3, 2}},
    {"(X-1)^(3)", {-1.5, 0.5, 2.5}},
    {"X^(-2)", {-1.5, 0.5, 4}},
    {"X^(1/3)", {-8.5, -0.4, 0.6, 27}},  // a real cube root on both sides
    {"X^(2/4)", {-3.3, 0.8}},            // even numerator: |X|^(1/2)
    {"X^(6/2)", {-1.7, 2.2}},            // |X|^3, even as the text says
    {"X^(0.5)", {0.2, 9}},
    {"X^(-2/3)", {-2.5, 0.7}},           // even numerator, negative exponent
    {"X^(2/X)", {-1.5, 2}},              // |X|^(2/X) on both sides: ln |X|
    {"-X^(3)", {-1.1, 2.3}},             // (-X)^3
    {"-(X^(2))+X", {-1.1, 2.3}},
    {"X*SIN(X)", {-2, 0.5, 4}},
    {"SIN(X)/X", {-3, 1.5, 7}},
    {"LN(X)/X", {0.5, 5}},
    {"(X^(2)+1)/(X-1)", {-2, 0.5, 3}},
    {"1/X^(2)", {-0.3, 2}},
    {"X^(X)", {0.3, 2.5}},
    {"2^(X)", {-3, 1.25}},
    {"(-8)^(2/X)", {-2, 1.5}},           // |-8|^(2/X): the text gives the sign
    {"(X^(2)+1)^(SIN(X))", {-1.2, 0.4, 2}},
    {"EXP(X^(2))", {-1.5, 0.5}},
    {"X*EXP(-X)", {-0.5, 3}},
    {"SQRT(X^(2)+1)", {-2, 0.5}},
    {"SQRT(X)", {0.01, 2}, 1e-5},
    {"ABS(X-1)", {-3, 2}},
    {"SQR(SIN(X))+COS(X)^(2)*X", {0.3, 2}},
    {"TAN(X)", {-0.9, 0.4, 2.5}},
    {"SINH(X)+COSH(X/2)", {-2, 0.7}},
    {"TANH(X)", {-1.5, 0.2, 3}},
    {"ARCTAN(X)", {-4, 0.5}},
    {"ARCSINH(X)", {-2, 0.5, 30}},
    {"ARCCOSH(X)", {1.5, 20}},
    {"ARCCOSH(X)+X", {0.5, -3}},  // 0 below 1
    {"ARCTANH(X)", {-0.7, 0.3}},
    {"ARCTANH(X)+X", {-2, 1.5}, 1e-6},  // held at ±0.999999999
    {"ARCSIN(X)", {-0.7, 0.3, 0.99}, 1e-5},
    {"ARCSIN(X)+X", {0.9999995, -0.9999995}, 1e-8},  // held at ±1.570796
    {"ARCCOS(X)", {-0.7, 0.3, 0.99}, 1e-5},
    {"ARCCOS(X)+X", {0.0000005, -0.0000005}, 1e-8},  // held at 1.570796
    {"LN(X^(2)+1)", {-2, 0.5}},
    {"LOG(X)", {0.02, 3}, 1e-5},
    {"LOGDUE(X^(2)+1)", {-2, 0.5}},
    {"TRONCA(X)*X", {-2.5, 1.5}},        // TRONCA(-2.5) is -3
    {"TRONCA(-3)*X", {1}},               // -4
    {"FACT(X)+X^(2)", {3.5}},
    {"X$X^(2)", {3}},                    // the formula ends at the "$"
    {"1.2.3*X", {3}},                    // 12
    {"SIN(X)+X^(2)-3*X+LN(ABS(X)+1)+EXP(0-X/10)+COS(X/2)+SQRT(ABS(X))+ARCTAN(X)", {-3.5, 2}},
};

// The engine's value of a formula text, or none where it fails or raises.
std::optional<double> EngineValue(const std::string& text, double x) {
  const fcalcd::Evaluation outcome = fcalcd::TryEvaluate(fcalcd::CheckSyntax(text), x);
  if (outcome.kind != fcalcd::Evaluation::Value) return std::nullopt;
  return outcome.value;
}

// The written `derivative` of `of` at x against the reference.
void ExpectAgreement(const std::string& of, const std::string& derivative, double x, double step,
                     const std::string& what) {
  const analysis::NodePtr tree = analysis::ParseFormula(fcalcd::CheckSyntax(of));
  const Real h = step > 0 ? step : std::ldexp(std::max(1.0, std::fabs(x)), -10);
  const auto expected = reference::Differentiate<Real>(*tree, x, h);
  const std::optional<double> got = EngineValue(derivative, x);
  ASSERT_TRUE(expected) << what << " of " << of << ": no reference at " << x;
  ASSERT_TRUE(got) << what << " " << derivative << " fails at " << x;
  // The reference must itself be good to far more than the bound.
  ASSERT_TRUE(expected->error <= kSettled * (1 + reference::Abs(expected->value)))
      << of << " at " << x << ": " << reference::Text(expected->value) << " ± "
      << reference::Text(expected->error);
  const Real deviation = reference::Abs(*got - expected->value);
  EXPECT_TRUE(deviation <= Real(1e-12) * reference::Abs(expected->value))
      << what << " of " << of << " = " << derivative << " at " << x << ": " << *got << " against "
      << reference::Text(expected->value);
}

TEST(DerivativeAccuracy, ReferenceTreeIsTheEnginesFunction) {
  // The reference is only as good as the tree it evaluates: at every point
  // the tree's value, rounded, is the engine's.
  for (const Row& row : kRows) {
    const fcalcd::Formula formula = fcalcd::CheckSyntax(row.formula);
    const analysis::NodePtr tree = analysis::ParseFormula(formula);
    for (const double x : row.points) {
      const auto expected = reference::Evaluate<Real>(*tree, x);
      const std::optional<double> got = EngineValue(row.formula, x);
      ASSERT_TRUE(expected && got) << row.formula << " at " << x;
      EXPECT_NEAR(*got, static_cast<double>(*expected), 1e-13 * std::fabs(*got)) << row.formula << " at " << x;
    }
  }
}

TEST(DerivativeAccuracy, FirstDerivativeWithin1e12) {
  for (const Row& row : kRows) {
    const std::string first = analysis::DerivativeText(fcalcd::CheckSyntax(row.formula));
    for (const double x : row.points) ExpectAgreement(row.formula, first, x, row.step, "f'");
  }
}

TEST(DerivativeAccuracy, SecondDerivativeWithin1e12OfTheFirstOnesDerivative) {
  for (const Row& row : kRows) {
    const std::string first = analysis::DerivativeText(fcalcd::CheckSyntax(row.formula));
    const std::string second = analysis::DerivativeText(fcalcd::CheckSyntax(first));
    for (const double x : row.points) ExpectAgreement(first, second, x, row.step, "f''");
  }
}

#else

TEST(DerivativeAccuracy, NeedsQuadruplePrecision) {
  GTEST_SKIP() << "the reference needs __float128 and GCC's libquadmath";
}

#endif

}  // namespace
