// The derivative as a teacher writes it: textbook functions against the
// derivative from the textbook, by value and for some by text; each rule of
// the language and the engine quirks it must honour; the functions held
// constant by a clamp; what happens to formulas with no value or a
// derivative too long to write.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/derivative.h"
#include "engine/fcalcd.h"

namespace {

std::string Derive(const std::string& formula) {
  return analysis::DerivativeText(fcalcd::CheckSyntax(formula));
}

std::optional<double> Value(const std::string& formula, double x) {
  const fcalcd::Evaluation outcome = fcalcd::TryEvaluate(fcalcd::CheckSyntax(formula), x);
  if (outcome.kind != fcalcd::Evaluation::Value) return std::nullopt;
  return outcome.value;
}

struct Textbook {
  const char* formula;
  const char* derivative;  // as the textbook writes it, in the language
  bool sameText;           // and ours is written exactly so
  std::vector<double> points;
};

TEST(Derivative, TextbookFunctions) {
  const std::vector<Textbook> rows = {
      {"X^(2)", "2*X", true, {-2, 0.5, 3}},
      {"X^(3)-3*X", "3*X^(2)-3", true, {-2, 0.5, 3}},
      {"(X-1)^(3)", "3*(X-1)^(2)", true, {-2, 0.5, 3}},
      {"X^(1/3)", "X^(-2/3)/3", true, {-8, 0.5, 27}},
      {"SIN(X)", "COS(X)", true, {-2, 0.5, 3}},
      {"COS(X)^(2)", "-2*SIN(X)*COS(X)", true, {-2, 0.5, 3}},
      {"LN(X)", "1/X", true, {0.5, 3}},
      {"LN(X^(2)+1)", "2*X/(X^(2)+1)", true, {-2, 0.5, 3}},
      {"X*SIN(X)", "SIN(X)+X*COS(X)", true, {-2, 0.5, 3}},
      {"X*EXP(-X)", "EXP(-X)-X*EXP(-X)", true, {-2, 0.5, 3}},
      {"EXP(X^(2))", "2*X*EXP(X^(2))", true, {-2, 0.5, 3}},
      {"SQRT(X)", "1/(2*SQRT(X))", true, {0.5, 3}},
      {"SQRT(X^(2)+1)", "X/SQRT(X^(2)+1)", true, {-2, 0.5, 3}},
      {"2^(X)", "2^(X)*LN(2)", true, {-2, 0.5, 3}},
      {"X^(X)", "X^(X)*(LN(X)+1)", true, {0.5, 3}},
      {"SIN(X)/X", "(COS(X)*X-SIN(X))/X/X", true, {-2, 0.5, 3}},
      {"0.1*X^(3)", "0.3*X^(2)", true, {-2, 0.5, 3}},
      {"X/2", "1/2", true, {1}},
      {"ABS(X)", "ABS(X)/X", true, {-2, 0.5}},
      {"LOG(X)", "1/(X*2.302585092994045684)", true, {0.5, 3}},
      {"1/X", "-1/X^(2)", false, {-2, 0.5, 3}},
      {"(X^(2)+1)/(X-1)", "(X^(2)-2*X-1)/(X-1)^(2)", false, {-2, 0.5, 3}},
      {"TAN(X)", "1/COS(X)^(2)", false, {-1, 0.5, 3}},
      {"ARCTAN(X)", "1/(1+X^(2))", false, {-2, 0.5, 3}},
      {"ARCSIN(X)", "1/SQRT(1-X^(2))", false, {-0.9, 0.5}},
      {"ARCCOS(X)", "-1/SQRT(1-X^(2))", false, {-0.9, 0.5}},
      {"SINH(X)*COSH(X)", "COSH(X)^(2)+SINH(X)^(2)", false, {-2, 0.5, 3}},
      {"TANH(X)", "1/COSH(X)^(2)", false, {-2, 0.5, 3}},
      {"LOGDUE(X)", "1/(X*LN(2))", false, {0.5, 3}},
      {"ARCSINH(X)", "1/SQRT(X^(2)+1)", false, {-2, 0.5, 3}},
      {"ARCCOSH(X)", "1/SQRT(X^(2)-1)", false, {1.5, 3}},
      {"ARCTANH(X)", "1/(1-X^(2))", false, {-0.5, 0.5}},
  };
  for (const Textbook& row : rows) {
    const std::string ours = Derive(row.formula);
    if (row.sameText) {
      EXPECT_EQ(ours, row.derivative) << row.formula;
    }
    for (const double x : row.points) {
      const std::optional<double> got = Value(ours, x), expected = Value(row.derivative, x);
      ASSERT_TRUE(got && expected) << row.formula << " -> " << ours << " at " << x;
      EXPECT_NEAR(*got, *expected, 1e-14 * std::fabs(*expected)) << row.formula << " -> " << ours << " at " << x;
    }
  }
}

// One row per rule of the language, and per quirk of the engine that makes
// the function what it is.
TEST(Derivative, EachRuleAndTheEnginesReadingOfTheText) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"7", "0"},
      {"X", "1"},
      {"X+3-X*2", "-1"},                  // sums, folded
      {"X*X*X", "3*X*X"},                 // like terms gathered
      {"X/X", "0"},                       // 1, defined also at 0
      {"3*X/(X+1)", "3/(X+1)/(X+1)"},    // (3*(X+1)-3*X)/(X+1)/(X+1)
      {"-X^(2)", "2*X"},                  // (-X)^2: the minus is the base's
      {"-(X^(2))", "-2*X"},
      {"-(X)^(2)", "-2*X"},               // '0-(X)^(2)' once normalised
      {"-(X^(3))/3", "-(X^(2))"},         // -X^(2) would be (-X)^2
      {"X^(2)^(3)", "6*X*(X^(2))^(2)"},   // (X^2)^3
      {"X$X^(2)", "1"},                   // a "$" ends what is evaluated
      {"1.2.3*X", "12"},                  // the literal the evaluator reads
      {"007*X", "7"},
      {"TRONCA(X)", "0"},
      {"TRONCA(-3)*X", "TRONCA(-3)"},     // -4 (below)
      {"FACT(X)*X", "FACT(X)"},
      {"(1-0.9999999999999999)*X", "1-0.9999999999999999"},  // not 1e-16: the engine gives 1.1e-16
      {"SIN(2*3*X)", "6*COS(6*X)"},
  };
  for (const auto& [formula, expected] : rows) EXPECT_EQ(Derive(formula), expected) << formula;
  EXPECT_EQ(Value(Derive("TRONCA(-3)*X"), 0), -4);  // one less for a negative whole number
}

TEST(Derivative, NegativeBaseTakesItsSignFromTheExponentsText) {
  // X^(2/4) is |X|^(1/2), even; X^(6/2) is |X|^3, even; X^(1/3) is odd.
  // The derivative of an even function is odd, whatever e-1 would say.
  EXPECT_EQ(Derive("X^(2/4)"), "X^(2/4)/(2*X)");
  EXPECT_EQ(Derive("X^(6/2)"), "3*X^(6/2)/X");
  struct Sign {
    const char* formula;
    double x;
    double expected;
  };
  for (const Sign& c : {Sign{"X^(2/4)", -4, -0.25}, Sign{"X^(2/4)", 4, 0.25}, Sign{"X^(6/2)", -2, -12},
                        Sign{"X^(1/3)", -8, 1.0 / 12}, Sign{"(-8)^(2/X)", 2, -std::log(8.0) * 4}}) {
    const std::optional<double> got = Value(Derive(c.formula), c.x);
    ASSERT_TRUE(got) << c.formula;
    EXPECT_NEAR(*got, c.expected, 1e-14 * std::fabs(c.expected)) << c.formula << " at " << c.x;
  }
}

TEST(Derivative, DefinedWhereTheFunctionIsEvenWhereEXPWouldFail) {
  struct Point {
    const char* formula;
    double x;
  };
  // 1/X has a value down to |X| > 10^-6, and so has -1/X/X (1/X^(2) would
  // stop at 10^-3); 12^12 is within the power's bound, EXP(12*LN(12)) not.
  for (const Point& p : {Point{"1/X", 2e-6}, Point{"1/X", -5e-4}, Point{"SIN(X)/X", 1e-5}, Point{"X^(X)", 12},
                         Point{"(X^(2)+1)/(X-1)", 1.0000015}})
    EXPECT_TRUE(Value(Derive(p.formula), p.x)) << p.formula << " at " << p.x;
}

TEST(Derivative, ZeroWhereAClampHoldsTheFunctionConstant) {
  struct Point {
    const char* formula;
    double x;
  };
  for (const Point& p : {Point{"ARCSIN(X)", 0.9999995}, Point{"ARCSIN(X)", -0.9999995}, Point{"ARCCOS(X)", 5e-7},
                         Point{"ARCCOS(X)", -1e-6}, Point{"ARCTANH(X)", 3}, Point{"ARCTANH(X)", -1e100},
                         Point{"ARCCOSH(X)", 0.5}, Point{"ARCCOSH(X)", -1e6}, Point{"TRONCA(X)*2", 2.5},
                         Point{"FACT(X)", 4.5}}) {
    const std::optional<double> got = Value(Derive(p.formula), p.x);
    ASSERT_TRUE(got) << p.formula << " at " << p.x;
    EXPECT_EQ(*got, 0.0) << p.formula << " at " << p.x;
  }
  // Just inside the clamps the textbook value holds.
  EXPECT_NEAR(*Value(Derive("ARCSIN(X)"), 0.999999), 1 / std::sqrt(1 - 0.999999 * 0.999999), 1e-6);
  EXPECT_NEAR(*Value(Derive("ARCCOS(X)"), 1.1e-6), -1.0, 1e-12);
}

TEST(Derivative, HigherOrdersAreDerivativesOfTheWrittenText) {
  const fcalcd::Formula f = fcalcd::CheckSyntax("x^(3)*sin(x)");
  EXPECT_EQ(analysis::NthDerivativeText(f, 0), "X^(3)*SIN(X)");
  EXPECT_EQ(analysis::NthDerivativeText(f, 1), "3*X^(2)*SIN(X)+X^(3)*COS(X)");
  EXPECT_EQ(analysis::NthDerivativeText(f, 2), Derive(Derive("X^(3)*SIN(X)")));
  EXPECT_EQ(analysis::NthDerivativeText(fcalcd::CheckSyntax("X^(3)"), 4), "0");
}

TEST(Derivative, FormulasWithNoValueAndDerivativesTooLongToWrite) {
  EXPECT_THROW(analysis::Differentiate(fcalcd::CheckSyntax("X+")), std::invalid_argument);
  EXPECT_THROW(analysis::Differentiate(fcalcd::Formula()), std::invalid_argument);
  // Nested past the evaluator's depth, the formula never has a value.
  const std::string deep = std::string(1200, '(') + "X" + std::string(1200, ')');
  EXPECT_EQ(Derive(deep), "0");

  // A product of n different factors has a derivative of n terms of n
  // factors: for n = 1500 some 27 million characters.
  std::string product = "SIN(X+1)";
  for (int i = 2; i <= 1500; ++i) product += "*SIN(X+" + std::to_string(i) + ")";
  const analysis::Derivative derivative = analysis::Differentiate(fcalcd::CheckSyntax(product));
  EXPECT_EQ(derivative.status, analysis::Derivative::Status::TooLong);
  EXPECT_TRUE(derivative.text.empty());
  EXPECT_THROW(Derive(product), analysis::DerivativeTooLong);
}

TEST(Derivative, LongSumsStayShort) {
  // A sum of 5,000 terms (90,000 characters) is differentiated term by term.
  std::string sum = "SIN(X)";
  for (int i = 1; i < 5000; ++i) sum += "+X^(2)*COS(" + std::to_string(i) + "*X)";
  const std::string derivative = Derive(sum);
  EXPECT_TRUE(fcalcd::CheckSyntax(derivative).Accepted());
  EXPECT_LT(derivative.size(), 3 * sum.size());
}

}  // namespace
