// The compiled program against the formula read straight from its text (the
// reference in tests/reference): the same bits, the same flag and the same
// run-time error, for texts the check accepts and texts it rejects; and a
// batch of formulas evaluated together against each evaluated alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/batch.h"
#include "engine/fcalcd.h"
#include "numeric/float_errors.h"
#include "program.h"
#include "text_reader.h"

namespace {

struct Outcome {
  std::uint64_t bits = 0;
  bool evalError = false;
  std::string error;  // the run-time error's message; empty when it returned
  bool operator==(const Outcome& o) const {
    return bits == o.bits && evalError == o.evalError && error == o.error;
  }
};

template <typename Evaluate>
Outcome OutcomeOf(Evaluate evaluate) {
  Outcome outcome;
  try {
    const double v = evaluate(outcome.evalError);
    std::memcpy(&outcome.bits, &v, sizeof v);
  } catch (const numeric::FloatError& e) {
    outcome.error = e.what();
  }
  return outcome;
}

std::string Describe(const Outcome& o) {
  if (!o.error.empty()) return o.error;
  double v;
  std::memcpy(&v, &o.bits, sizeof v);
  return std::to_string(v) + (o.evalError ? " (failed)" : "");
}

// Both readings of `exprText` at x, and the Formula's own when the text is
// one the check makes.
void ExpectSame(const std::string& exprText, double x) {
  const Outcome reference =
      OutcomeOf([&](bool& flag) { return textreader::EvaluateText(exprText, flag, x); });
  const Outcome program =
      OutcomeOf([&](bool& flag) { return fcalcd::EvaluateText(exprText, flag, x); });
  EXPECT_EQ(program, reference) << exprText << " at X = " << x << ": " << Describe(program)
                                << " instead of " << Describe(reference);
}

// The language's corners: failures that later operations still follow,
// errors in reading order, texts that end early, "$" inside, nesting past
// the limit, exponents judged by their text, folded and unfolded constants.
TEST(Program, GivesWhatReadingTheTextGives) {
  const char* const texts[] = {
      "$$", "$", "", "$X$", "$-X$", "$2+3*4$", "$2-3-4$", "$8/2/2$", "$1/0$", "$1/0+5$",
      "$1/0*5$", "$X/X$", "$-2^(2)$", "$0-2^(2)$", "$(2+3$", "$(2+3))*7$", "$1.2.3$", "$2X$",
      "$X2$", "$.5$", "$1.5X$", "$X*X$", "$2**3$", "$+2$", "$--X$", "$SIN-X$", "$X$X$",
      "$(X$X)$", "$2$-3$", "$LN(0)+SINH(1000)$", "$SINH(1000)+LN(0)$", "$LN(0)*FACT(171)$",
      "$FACT(171)+SQR(1E9)$", "$SQR(X)*SQR(X)*SQR(X)$", "$EXP(LN(0))$", "$(-8)^(1/3)$",
      "$(-8)^(2/3)$", "$(-8)^(1/2)$", "$(-2)^(3)$", "$(-8)^(2/4)$", "$(-8)^((1)/(3))$",
      "$(-1)^(X)$", "$X^(0.5)$", "$0^(0)$", "$0^(-1)$", "$2^(73)$", "$2^(3)^(2)$",
      "$(-2)^(3)^(2)$", "$X^2$", "$X^-2$", "$X^(SINH(1000))$", "$(0-1)^(SINH(1000))$",
      "$(0-1)^(X)^(SINH(1000))$", "$1/0^(2)$", "$TAN(1.55)$", "$ARCSIN(1.5)$",
      "$ARCTANH(1)$", "$ARCSINH(0-10000000000)$", "$TRONCA(0-3)$", "$FACT(3000000000)$",
      "$SIN(10000000000000000000)$", "$1/0.000001$", "$1/0.0000011$", "$SINSINX$", "$LNX+1$",
      "$LN2*X$", "$SIN(X)+SIN(X)+SIN(X)$", "$SIN(X)^(2)+COS(X)^(2)$", "$X^(X)^(X)$",
      "$(X-1)/(X-1)$", "$ABS(X)-ABS(X)$", "$LOGDUE(X)+LOG(X)+LN(X)$", "$PI$", "$SEN(X)$",
      "$2+$", "$(((X$", "$)X($",
  };
  const double xs[] = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e-7, -3.0, 1e200, -1e200, 1e-320, 30};
  for (const char* text : texts)
    for (double x : xs) ExpectSame(text, x);
  // Literals beyond the double and the extended range, and long ones.
  for (const std::string& text :
       {"$" + std::string(400, '9') + "$", "$X+" + std::string(5000, '9') + "$",
        "$LN(0)+" + std::string(400, '9') + "$", "$0." + std::string(5000, '9') + "$",
        "$1" + std::string(30, '0') + "*0$"})
    ExpectSame(text, 1.0);
}

TEST(Program, NestingIsBoundAsWhenReadingTheText) {
  for (int depth : {fcalcd::kMaxDepth - 1, fcalcd::kMaxDepth, fcalcd::kMaxDepth + 5}) {
    // A prefix that is still evaluated (and may raise), then the nesting.
    for (const std::string& prefix : {std::string("2+"), std::string("SINH(1000)+"), std::string("LN(0)+")}) {
      const std::string text = "$" + prefix + std::string(depth, '(') + "X" + std::string(depth, ')') + "*3$";
      ExpectSame(text, 1.5);
      const std::string calls = "$" + prefix + [&] {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "SIN(";
        return s + "X" + std::string(depth, ')');
      }() + "$";
      ExpectSame(calls, 0.5);
    }
  }
}

// Random texts over the language's characters, accepted by the check or not:
// each at a few x, by both readings.
std::string RandomText(std::mt19937_64& random) {
  static const char* const pieces[] = {
      "X", "X", "X", "0", "1", "2", "3", "7", "0.5", ".", "1.2.3", "25", "1000", "171",
      "+", "-", "-", "*", "/", "^", "^(", "(", "(", "(", ")", ")", "$", "SIN(", "COS(",
      "TAN(", "EXP(", "LN(", "LOG(", "LOGDUE(", "SQRT(", "SQR(", "ABS(", "FACT(", "TRONCA(",
      "ARCSIN(", "ARCCOS(", "ARCTAN(", "SINH(", "COSH(", "TANH(", "ARCSINH(", "ARCCOSH(",
      "ARCTANH(", "(-", "^(-", "/3)", "^(1/3)", "^(2)", "^(X)", " ", "E", "99999999999",
  };
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 14);
  std::string text;
  for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
  return "$" + text + "$";
}

TEST(Program, RandomTextsGiveWhatReadingTheTextGives) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> anyX(-40.0, 40.0);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random);
    for (double x : {anyX(random), 0.0, -1.0, 1e-9}) ExpectSame(text, x);
    if (HasFailure()) return;
  }
}

// A batch gives each formula what it gives alone, whatever the others share
// with it or raise.
TEST(Batch, EachFormulaAsAlone) {
  const std::vector<std::string> typed = {
      "sin(x)", "x^(3)*sin(x)", "3*x^(2)*sin(x)+x^(3)*cos(x)", "sinh(x*100)+sin(x)",
      "ln(x)", "sin(x)+1/0", "fact(x*100)", "x$x", "2**3", "", "-(x)^(2)", "(-x)^(1/3)",
      "sin(x)+sinh(x*100)", "sqrt(x)+sin(x)", "arcsinh(x*1e12)"};
  std::vector<fcalcd::Formula> formulas;
  for (const std::string& t : typed) formulas.push_back(fcalcd::CheckSyntax(t));
  formulas.push_back(fcalcd::Formula());  // no check made: fails
  fcalcd::Batch batch(formulas);
  std::vector<fcalcd::Evaluation> outcomes(batch.Size());
  for (double x = -12.0; x <= 12.0; x += 0.37) {
    batch.Evaluate(x, outcomes.data());
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      const fcalcd::Evaluation alone = fcalcd::TryEvaluate(formulas[i], x);
      const std::string where = formulas[i].Typed() + " at X = " + std::to_string(x);
      ASSERT_EQ(outcomes[i].kind, alone.kind) << where;
      EXPECT_EQ(std::memcmp(&outcomes[i].value, &alone.value, sizeof alone.value), 0) << where;
      if (alone.kind == fcalcd::Evaluation::RunError) {
        EXPECT_STREQ(outcomes[i].message, alone.message) << where;
      }
    }
  }
}

// What a formula repeats, and what formulas share, is worked out once; a
// constant that yields a value is folded, one that fails or raises is not.
TEST(Program, SharesWhatIsRepeatedAndFoldsOnlyValues) {
  const auto instructions = [](const std::string& typed) {
    return fcalcd::CheckSyntax(typed).Compiled()->code.size();
  };
  EXPECT_EQ(instructions("sin(x)+sin(x)+sin(x)"), 3u);  // one sine, two sums
  EXPECT_EQ(instructions("2*3+1/4-sqr(5)"), 0u);         // all folded
  EXPECT_EQ(instructions("1/0"), 1u);                    // fails at every evaluation
  EXPECT_EQ(instructions("sinh(1000)"), 1u);             // raises at every evaluation
  EXPECT_EQ(instructions("x"), 0u);
}

}  // namespace
