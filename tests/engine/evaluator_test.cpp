// The evaluator: grammar, rounding points, failures and the run-time errors,
// and texts the check would reject, cut short, or nested past any sense.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eval_cases.h"
#include "engine/reading.h"

namespace {

using evaltest::Case;
using evaltest::Eval;
using evaltest::ExpectCases;
using evaltest::RunTimeError;

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Marked(const std::string& formula) { return "$" + formula + "$"; }

TEST(Evaluator, PrecedenceAndLeftAssociativity) {
  ExpectCases({
      {"$2+3*4$", 0, 14, false},
      {"$2-3-4$", 0, -5, false},
      {"$8/2/2$", 0, 2, false},
      {"$2*3/4$", 0, 1.5, false},
      {"$(2+3)*4$", 0, 20, false},
      {"$2*(3-5)*-1$", 0, 4, false},  // the sign belongs to the factor
      {"$X$", 2.5, 2.5, false},
      {"$-X$", 2, -2, false},
      {"$-2^(2)$", 0, 4, false},  // the minus belongs to the base
      {"$0-2^(2)$", 0, -4, false},
      {"$0-(X)$", 3, -3, false},
  });
}

TEST(Evaluator, DivisionFailsAtDivisorsUpToOneMillionth) {
  ExpectCases({
      {"$1/0$", 0, 0, true},
      {"$1/0.000001$", 0, 0, true},  // equality fails as well
      {"$1/0.0000011$", 0, 909090.9090909091, false},
      {"$1/0+5$", 0, 0, true},  // the flag wins over the rest of the sum
      {"$1/0*5$", 0, 0, true},
      {"$X/X$", 0, 0, true},
      {"$X/X$", -1e-6, 0, true},
      {"$1/X$", -0.0000011, -909090.9090909091, false},
  });
}

TEST(Evaluator, NumberLiterals) {
  ExpectCases({
      {"$007$", 0, 7, false},
      {"$.5$", 0, 0.5, false},
      {"$5.$", 0, 5, false},
      {"$.$", 0, 0, false},
      {"$0.1$", 0, 0.1, false},
      {"$3.14159265358979323846$", 0, 3.141592653589793, false},
      {"$1.2.3$", 0, 12, false},  // stops at the second ".", point disregarded
      {"$1.5X$", 7, 15, false},
      {"$2X$", 7, 2, false},  // one run: X does not stand for the variable
      {"$X2$", 7, 7, false},  // the variable, then a "2" nothing reads
      {"$2X+1$", 7, 3, false},
  });
}

TEST(Evaluator, LeftoversAndMissingBracketsAreNoError) {
  ExpectCases({
      {"$(2+3$", 0, 5, false},
      {"$(2+3))*7$", 0, 5, false},
      {"$X$X$", 4, 4, false},
      {"$2+3", 0, 5, false},  // no closing marker: the text ends all the same
  });
}

TEST(Evaluator, FactorWhereNothingStartsFails) {
  ExpectCases({
      {"$2**3$", 0, 0, true},
      {"$+2$", 0, 0, true},
      {"$--X$", 1, 0, true},
      {"$2+$", 0, 0, true},
      {"$()$", 0, 0, true},
      {"$PI$", 0, 0, true},
      {"$2 $", 0, 2, false},  // a blank after a whole Factor just ends the parse
      {"$ 2$", 0, 0, true},
      {"$$", 0, 0, true},
      {"", 0, 0, true},  // nothing checked yet
  });
}

TEST(Evaluator, FlagAlreadySetGivesZero) {
  bool evalError = true;
  EXPECT_EQ(fcalcd::EvaluateText("$2+3$", evalError, 0), 0.0);
  EXPECT_TRUE(evalError);
}

TEST(Evaluator, ResultIsPositiveZeroWhenFailed) {
  const auto outcome = Eval("$1/0*-0$");  // -0 before the flag is looked at
  EXPECT_EQ(outcome.value, 0.0);
  EXPECT_FALSE(std::signbit(outcome.value));
  EXPECT_TRUE(std::signbit(Eval("$-0$").value));  // no failure: the -0 stays
}

TEST(Evaluator, SumsProductsAndQuotientsOverflowWhenStored) {
  EXPECT_EQ(RunTimeError("$X*X$", 1e200), evaltest::kOverflow);
  EXPECT_EQ(RunTimeError("$X+X$", 1e308), evaltest::kOverflow);
  EXPECT_EQ(RunTimeError("$0-X-X$", 1e308), evaltest::kOverflow);
  EXPECT_EQ(RunTimeError("$X/0.5$", 1e308), evaltest::kOverflow);
  EXPECT_EQ(RunTimeError("$" + Repeat("9", 400) + "$"), evaltest::kOverflow);
  // In range once rounded: no error, whatever happened in between.
  EXPECT_EQ(RunTimeError("$X*X$", 1e154), "returned");
  // A tiny product underflows silently.
  EXPECT_EQ(Eval("$X*X$", 1e-200).value, 0.0);
}

TEST(Evaluator, EvaluateReadsTheCheckedText) {
  std::uint8_t flag = 0;
  const fcalcd::Formula formula = fcalcd::CheckSyntax("x*x+1", flag);
  bool evalError = false;
  EXPECT_EQ(fcalcd::Evaluate(formula, evalError, 3), 10);
  EXPECT_FALSE(evalError);
}

// The evaluation that raises nothing tells the three outcomes apart; the
// run-time error's message outlives the error.
TEST(Evaluator, TryEvaluateTellsValueFailureAndRunTimeError) {
  const struct {
    const char* formula;
    double x;
    fcalcd::Evaluation::Kind kind;
    double value;
    const char* message;
  } cases[] = {
      {"x*x+1", 3, fcalcd::Evaluation::Value, 10, nullptr},
      {"1/x", 0, fcalcd::Evaluation::Failed, 0, nullptr},
      {"sqrt(x)", -1, fcalcd::Evaluation::Failed, 0, nullptr},
      {"sinh(x)", 711, fcalcd::Evaluation::RunError, 0, "Floating point overflow"},
      {"fact(x)", 1e19, fcalcd::Evaluation::RunError, 0, "Invalid floating point operation"},
      {"arcsinh(x)", -1e10, fcalcd::Evaluation::RunError, 0, "Floating point division by zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const fcalcd::Evaluation e = fcalcd::TryEvaluate(fcalcd::CheckSyntax(c.formula), c.x);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.value, c.value);
    if (c.message)
      EXPECT_STREQ(e.message, c.message);
    else
      EXPECT_EQ(e.message, nullptr);
  }
  // No check made: nothing to evaluate, a failure like the empty formula's.
  EXPECT_EQ(fcalcd::TryEvaluate(fcalcd::Formula(), 1).kind, fcalcd::Evaluation::Failed);
  EXPECT_EQ(fcalcd::TryEvaluate(fcalcd::CheckSyntax(""), 1).kind, fcalcd::Evaluation::Failed);
}

// The whole text is read, however long: no window of 100 characters.
TEST(Evaluator, LongFormulasAreReadWhole) {
  const std::string sum = Repeat("1+", 99) + "1";  // 199 characters
  EXPECT_EQ(Eval(Marked(sum)).value, 100);
  const std::string longLiteral = "0." + Repeat("0", 120) + "5";
  EXPECT_EQ(Eval(Marked("1+" + longLiteral)).value, 1);
  EXPECT_EQ(Eval(Marked(Repeat("1", 150))).value, 1.1111111111111111e149);

  const std::string million = "X" + Repeat("+X", 499'999);  // 999,999 characters
  const auto outcome = Eval(Marked(million), 1);
  EXPECT_EQ(outcome.value, 500'000);
  EXPECT_FALSE(outcome.evalError);

  // A fraction of a million digits does not overflow its mantissa.
  const auto ninths = Eval(Marked("0." + Repeat("1", 1'000'000)));
  EXPECT_NEAR(ninths.value, 1.0 / 9, 1e-15);
  EXPECT_FALSE(ninths.evalError);
}

// Texts cut anywhere end their evaluation: past the end all is "$".
TEST(Evaluator, TextsCutShortEnd) {
  ExpectCases({
      {"$12", 0, 12, false},
      {"$1.", 0, 1, false},
      {"$(((2", 0, 2, false},
      {"$2*", 0, 0, true},
      {"$2^", 0, 0, true},
      {"$SIN(", 0, 0, true},
      {"$", 0, 0, true},
  });
}

TEST(Evaluator, NestingUpToTheBoundIsEvaluated) {
  const int brackets = fcalcd::kMaxDepth - 1;  // and the X inside: kMaxDepth Factors
  const auto inside = Eval(Marked(Repeat("(", brackets) + "X" + Repeat(")", brackets)), 3);
  EXPECT_EQ(inside.value, 3);
  EXPECT_FALSE(inside.evalError);

  const int beyond = fcalcd::kMaxDepth;
  const auto outside = Eval(Marked(Repeat("(", beyond) + "X" + Repeat(")", beyond)), 3);
  EXPECT_EQ(outside.value, 0);
  EXPECT_TRUE(outside.evalError);

  // Depth is per nesting, not per Factor: a long flat formula is not deep.
  EXPECT_EQ(Eval(Marked(Repeat("(1)+", 5000) + "0")).value, 5000);
}

TEST(Evaluator, DeepNestingFailsWithoutCrashing) {
  const std::string deep[] = {
      Repeat("(", 100'000) + "X" + Repeat(")", 100'000),
      Repeat("(", 100'000),
      Repeat("SIN", 50'000) + "X",
      Repeat("-(", 100'000) + "X",
      Repeat("2^(", 100'000) + "X",
      Repeat("ABS(X+", 100'000) + "1",
  };
  for (const std::string& formula : deep) {
    const auto outcome = Eval(Marked(formula), 1);
    EXPECT_EQ(outcome.value, 0) << formula.substr(0, 12);
    EXPECT_TRUE(outcome.evalError) << formula.substr(0, 12);
  }
  // A minus chain is no nesting: each "-" after the first fails a Factor.
  const auto minuses = Eval(Marked("0" + Repeat("-", 100'000) + "X"), 1);
  EXPECT_TRUE(minuses.evalError);
}

}  // namespace
