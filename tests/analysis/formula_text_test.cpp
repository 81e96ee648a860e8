// A formula read into a tree, rebuilt as a teacher writes it and written
// back: accepted by the check, and with the engine's values wherever the
// formula has them. The traps are the engine's: a leading "-" that belongs
// to a power's base, an exponent whose text gives a negative base its sign,
// literals that read otherwise than they look, constants whose folding
// would not be exact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "constant.h"
#include "expression_tree.h"
#include "engine/fcalcd.h"
#include "formula_text.h"
#include "simplify.h"

namespace {

std::string Rewritten(const std::string& formula) {
  return analysis::FormulaText(analysis::Simplified(analysis::ParseFormula(fcalcd::CheckSyntax(formula))));
}

TEST(FormulaText, RewrittenFormulasKeepTheirValues) {
  const std::vector<const char*> formulas = {
      "-X^(2)",      "-(X^(2))",          "-(X)^(2)*3",          "X-(-X)*2",         "2*(-3)*X",
      "-2^(X)",      "(-2)^(X)",          "X^(2)^(3)",           "(X^(2))^(3)",      "-X^(3)/3",
      "X^(2/4)",     "X^(6/2)",           "(-8)^(1/3)*X",        "(0-X)^(2/(3))",    "(0-X)^(22478/(3)*5)",
      "X^(-007)",    "1.2.3*X",           "007+X",               "X$X^(2)",          "(X$X)*2",
      "X/(2*X)",     "1/(X*1000000)",     "X/X",                 "X*0",              "X-(X+1)",
      "0.1*3*X",     "(1-0.9999999999999999)*X", "X/0.0000001", "SIN(-X)/(-X)",     "ABS(-3)*X",
      "TRONCA(-3)",  "FACT(X)*SQR(X)^(3)", "X^(1)+X^(0)",        "2*X*3/X*X",        "LN(X)-LN(X)",
  };
  for (const char* formula : formulas) {
    const std::string text = Rewritten(formula);
    ASSERT_TRUE(fcalcd::CheckSyntax(text).Accepted()) << formula << " -> " << text;
    for (const double x : {-2.5, -1.0, -1e-7, 0.0, 3e-7, 0.75, 2.0, 7.5}) {
      const fcalcd::Evaluation before = fcalcd::TryEvaluate(fcalcd::CheckSyntax(formula), x);
      const fcalcd::Evaluation after = fcalcd::TryEvaluate(fcalcd::CheckSyntax(text), x);
      if (before.kind != fcalcd::Evaluation::Value) continue;  // the rewriting may widen the domain
      ASSERT_EQ(after.kind, fcalcd::Evaluation::Value) << formula << " -> " << text << " at " << x;
      EXPECT_NEAR(after.value, before.value, 1e-15 * std::fabs(before.value))
          << formula << " -> " << text << " at " << x;
    }
  }
}

TEST(FormulaText, AsATeacherWritesIt) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"-X^(2)", "X^(2)"},                  // (-X)^2
      {"-(X^(2))", "-(X^(2))"},             // the brackets stay
      {"-X^(3)/3", "-(X^(3))/3"},
      {"X-(-X)*2", "3*X"},
      {"2*(-3)*X", "-6*X"},
      {"0.1*3*X", "0.3*X"},
      {"(1-0.9999999999999999)*X", "(1-0.9999999999999999)*X"},  // 1e-16 is not what the engine gets
      {"X^(1)+X^(0)", "X+1"},
      {"(X^(2))^(3)", "(X^(2))^(3)"},
      {"X/(2*X)", "1/2"},
      {"1/(X*1000000)", "1/(1000000*X)"},   // a divisor that is a product stays whole
      {"1/(X*2)", "1/(2*X)"},
      {"1.2.3*X", "12*X"},
      {"X^(-007)", "X^(-7)"},               // the last digit, which the class reads, stays
      {"(0-X)^(22478/(3)*5)", "(-X)^(22478/(3)*5)"},  // without its brackets the text would say NoRealPower
      {"X$X^(2)", "X"},
  };
  for (const auto& [formula, expected] : rows) EXPECT_EQ(Rewritten(formula), expected) << formula;
}

TEST(FormulaText, NumbersAreWrittenWithoutExponentAndReadBackExactly) {
  for (const double v : {0.1, 1.0 / 3, 1e300, 1e-300, 4.9406564584124654e-324, 123456789.125, 9007199254740993.0}) {
    const std::string text = analysis::PlainDecimal(v);
    EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
    bool failed = false;
    EXPECT_EQ(fcalcd::EvaluateText("$" + text + "$", failed, 0), v) << text;
  }
  EXPECT_EQ(analysis::PlainDecimal(0.1), "0.1");
  EXPECT_EQ(analysis::PlainDecimal(1e300).size(), 301u);
}

}  // namespace
