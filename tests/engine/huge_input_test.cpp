// Huge and hostile formulas through the whole road of a formula: the check
// judges the typed text and stores it, and the evaluation reads what the
// check stored. Each gets its verdict and its value or a clear error, and the
// engine is as good as new afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/fcalcd.h"
#include "numeric/float_errors.h"

namespace {

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

struct Outcome {
  std::uint8_t verdict;
  double value;
  bool evalError;
  std::string exprText;
};

// "Inserisci F(x)" then one evaluation of the checked formula at x.
Outcome CheckAndEvaluate(const std::string& text, double x) {
  Outcome outcome{};
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text, outcome.verdict);
  outcome.evalError = false;
  outcome.value = fcalcd::Evaluate(formula, outcome.evalError, x);
  outcome.exprText = formula.ExprText();
  return outcome;
}

// An ordinary formula is judged and evaluated as on a fresh start.
void ExpectUsable() {
  const Outcome after = CheckAndEvaluate("sin(x)*2", 1);
  EXPECT_EQ(after.verdict, 0);
  EXPECT_EQ(after.exprText, "$SIN(X)*2$");
  EXPECT_DOUBLE_EQ(after.value, 2 * std::sin(1.0));
  EXPECT_FALSE(after.evalError);
}

struct HugeCase {
  const char* name;
  std::string text;
  std::uint8_t verdict;
  double value;  // at x = 0.5
  bool evalError;
};

// A million characters are read whole by both; nesting ends at the
// evaluator's depth bound with a failed evaluation instead of a deep stack.
TEST(HugeInput, EachGetsItsVerdictAndValue) {
  const std::string million = "10" + Repeat("+X-X", 249'999) + "+1";  // 1,000,000 characters
  ASSERT_EQ(million.size(), 1'000'000u);
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);

  const HugeCase cases[] = {
      {"a million characters", million, 0, 11, false},
      // A blank after a million good characters: rejected at the very end;
      // the evaluation stops at the blank, after the whole sum.
      {"a blank at the end", million + " ", 1, 11, false},
      {"100,000 nested brackets", Repeat("(", 100'000) + "X" + Repeat(")", 100'000), 0, 0, true},
      {"one bracket left open", Repeat("(", 100'000) + "X" + Repeat(")", 99'999), 1, 0, true},
      {"one bracket too many", "(X))" + Repeat("+(X)", 100'000), 1, 0.5, false},
      {"50,000 chained names", Repeat("SIN", 50'000) + "X", 1, 0, true},
      {"50,000 names with brackets", Repeat("SIN(", 50'000) + "X" + Repeat(")", 50'000), 0, 0, true},
      {"every byte from 0 to 255", allBytes, 1, 0, true},
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = CheckAndEvaluate(c.text, 0.5);
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.exprText.size(), c.text.size() + 2);  // stored whole, between markers
    EXPECT_EQ(outcome.value, c.value);
    EXPECT_EQ(outcome.evalError, c.evalError);
    ExpectUsable();
  }
}

// Every byte between two digits, '2?3': the check and the evaluator agree on
// what each byte is. An operator joins the digits, a digit or "." continues
// the number, "$" ends the formula; "^" is rejected but still raises to the
// power; any other byte is rejected and the evaluation stops before it.
TEST(HugeInput, EveryByteBetweenTwoDigits) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    std::uint8_t verdict = 1;
    double value = 2;
    switch (c) {
      case '+': verdict = 0, value = 5; break;
      case '-': verdict = 0, value = -1; break;
      case '*': verdict = 0, value = 6; break;
      case '/': verdict = 0, value = 2.0 / 3; break;
      case '.': verdict = 0, value = 2.3; break;
      case '$': verdict = 0, value = 2; break;
      case '^': verdict = 1, value = 8; break;
      default:
        if (c >= '0' && c <= '9') verdict = 0, value = 203 + 10 * (c - '0');
    }
    SCOPED_TRACE("byte " + std::to_string(b));
    const Outcome outcome = CheckAndEvaluate(std::string("2") + c + "3", 0.5);
    EXPECT_EQ(outcome.verdict, verdict);
    EXPECT_EQ(outcome.value, value);
    EXPECT_FALSE(outcome.evalError);
  }
}

// A run-time error at the far end of a huge formula still comes out as the
// run time's error, after the whole text has been read, and leaves nothing
// behind.
TEST(HugeInput, RunTimeErrorsAtTheFarEnd) {
  const std::string sum = Repeat("X+", 300'000);
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {sum + "SINH(1000)", "Floating point overflow"},
      {sum + "FACT(171)", "Floating point overflow"},
      {sum + "TRONCA(10000000000000000000)", "Invalid floating point operation"},
      {sum + "ARCSINH(0-10000000000)", "Floating point division by zero"},
      {sum + Repeat("9", 400), "Floating point overflow"},        // beyond the double range
      {sum + Repeat("9", 100'000), "Floating point overflow"},    // beyond the extended range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(sum.size(), 40));
    std::uint8_t verdict = 1;
    const fcalcd::Formula formula = fcalcd::CheckSyntax(c.text, verdict);
    EXPECT_EQ(verdict, 0);
    bool evalError = false;
    try {
      fcalcd::Evaluate(formula, evalError, 1);
      ADD_FAILURE() << "no run-time error";
    } catch (const numeric::FloatError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    ExpectUsable();
  }
}

}  // namespace
