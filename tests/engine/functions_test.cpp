// The 21 built-in functions: the name found, the argument as one Factor,
// values against known ones, the domain errors, the special values at the
// edges, and the run-time errors with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "eval_cases.h"
#include "operations.h"
#include "engine/fcalcd.h"
#include "engine/function_names.h"

namespace {

using evaltest::Case;
using evaltest::Eval;
using evaltest::ExpectCases;
using evaltest::RunTimeError;

// Library functions agree only to their accuracy: a few units in the last
// place of the double, or the digits a known value is given with.
struct Near {
  const char* exprText;
  double x;
  double expected;
  double tolerance;  // relative
};

void ExpectNear(std::initializer_list<Near> cases) {
  for (const Near& c : cases) {
    const auto outcome = Eval(c.exprText, c.x);
    EXPECT_NEAR(outcome.value, c.expected, std::fabs(c.expected) * c.tolerance)
        << c.exprText << " at X = " << c.x;
    EXPECT_FALSE(outcome.evalError) << c.exprText << " at X = " << c.x;
  }
}

constexpr double kUlps = 1e-15;

TEST(Functions, ValuesAndTheLongestNameWins) {
  ExpectNear({
      {"$SIN(X)$", 1, 0.8414709848078965, kUlps},
      {"$SINH(X)$", 1, 1.1752011936438014, kUlps},
      {"$COS(X)$", 1, 0.5403023058681398, kUlps},
      {"$COSH(X)$", 1, 1.5430806348152437, kUlps},
      {"$TAN(X)$", 0.5, 0.5463024898437905, kUlps},
      {"$TANH(X)$", 0.5, 0.46211715726000974, kUlps},
      {"$ARCTAN(X)$", 1, 0.7853981633974483, kUlps},
      {"$ARCTANH(X)$", 0.5, 0.5493061443340549, kUlps},
      {"$ARCSIN(X)$", 0.5, 0.5235987755982989, kUlps},
      {"$ARCSINH(X)$", 1, 0.881373587019543, kUlps},
      {"$ARCCOS(X)$", 0.5, 1.0471975511965979, kUlps},
      {"$ARCCOSH(X)$", 2, 1.3169578969248166, kUlps},
      {"$SQRT(X)$", 2, 1.4142135623730951, kUlps},
      {"$EXP(X)$", 1, 2.718281828459045, kUlps},
      {"$LN(X)$", 10, 2.302585092994046, kUlps},
      {"$LOG(X)$", 2, 0.3010299956639812, kUlps},
      {"$LOGDUE(X)$", 10, 3.321928094887362, kUlps},
      {"$LN(0.000000000011)$", 0, -25.23312584313018, kUlps},
      {"$EXP(24.99)$", 0, 7.1288e10, 1e-4},
      {"$TAN(1.5)$", 0, 14.1014, 1e-5},
      {"$ARCSIN(0.999999)$", 0, 1.5693821131, 1e-10},
      {"$ARCCOS(-0.5)$", 0, 2.0943951028, 1e-11},  // π would give ...1024
      {"$ARCTANH(1)$", 0, 10.7082065226, 1e-11},
      {"$ARCTANH(5)$", 0, 10.7082065226, 1e-11},
      {"$ARCTANH(-1)$", 0, -10.7082065226, 1e-11},
      {"$SINH(710)$", 0, 1.117e308, 1e-3},
      {"$FACT(170)$", 0, 7.257415615307994e306, kUlps},
  });
  ExpectCases({
      {"$SQR(X)$", 9, 81, false},
      {"$SQRT(X)$", 81, 9, false},
      {"$SQRT(0)$", 0, 0, false},
      {"$LOGDUE(8)$", 0, 3, false},
      {"$ABS(X)$", -2.5, 2.5, false},
      {"$TANH(1000)$", 0, 1, false},
      {"$EXP(0)$", 0, 1, false},
  });
}

TEST(Functions, ArgumentIsOneFactor) {
  const double x = 0.7;
  ExpectCases({
      {"$LNX$", x, Eval("$LN(X)$", x).value, false},
      {"$SINSINX$", x, Eval("$SIN(SIN(X))$", x).value, false},
      {"$SIN(X)^2$", x, Eval("$(SIN(X))^(2)$", x).value, false},
      {"$SIN(X)^(2)$", x, Eval("$(SIN(X))^(2)$", x).value, false},
      {"$LN2*X$", x, Eval("$(LN(2))*X$", x).value, false},
      {"$LNX+1$", x, Eval("$(LN(X))+1$", x).value, false},
      {"$-SIN(X)$", x, -Eval("$SIN(X)$", x).value, false},
      {"$SQRT16$", 0, 4, false},
      {"$ABS(0-2)^(2)$", 0, 4, false},  // the power applies to the value
  });
  EXPECT_NE(Eval("$SIN(X)^(2)$", x).value, Eval("$SIN(X^(2))$", x).value);
}

// No name at the argument, or a name cut by the text's end: the Factor fails.
TEST(Functions, NoNameFailsTheFactor) {
  ExpectCases({
      {"$SIN-X$", 1, 0, true},
      {"$SIN$", 1, 0, true},
      {"$SIN", 1, 0, true},
      {"$SI", 1, 0, true},
      {"$SINE(X)$", 1, 0, true},
      {"$sin(X)$", 1, 0, true},  // the check upper-cases; lower case is no name
  });
  // The argument '2X' is one number run, read as 2: no failure.
  const auto log2x = Eval("$LOG2X$", 5);
  EXPECT_EQ(log2x.value, Eval("$LOG(2)$").value);
  EXPECT_FALSE(log2x.evalError);
}

TEST(Functions, DomainErrors) {
  const char* failing[] = {
      "$LN(0)$",         "$LN(-1)$",       "$LN(0.00000000001)$", "$LOG(0)$",
      "$LOG(0.00000000001)$", "$LOGDUE(0)$", "$LOGDUE(0.00000000001)$",
      "$SQRT(-0.0001)$", "$EXP(25)$",      "$EXP(-25)$",          "$TAN(1.55)$",
      "$ARCSIN(1.5)$",   "$ARCSIN(-1.0001)$", "$ARCCOS(-1.0001)$", "$ARCCOS(2)$",
      "$TAN(10000000000000000000)$",  "$EXP(LN(0))$",
  };
  for (const char* text : failing) {
    const auto outcome = Eval(text);
    EXPECT_EQ(outcome.value, 0) << text;
    EXPECT_TRUE(outcome.evalError) << text;
  }
}

TEST(Functions, SpecialValuesWithoutError) {
  const double twoTo63 = 9223372036854775808.0;
  ExpectCases({
      {"$ARCCOSH(0.5)$", 0, 0, false},
      {"$ARCCOSH(1)$", 0, 0, false},
      {"$ARCCOSH(0-5)$", 0, 0, false},
      {"$ARCSIN(1)$", 0, 1.570796, false},
      {"$ARCSIN(0.9999995)$", 0, 1.570796, false},
      {"$ARCSIN(0-1)$", 0, -1.570796, false},
      {"$ARCCOS(0)$", 0, 1.570796, false},
      {"$ARCCOS(0.000001)$", 0, 1.570796, false},
      {"$ARCCOS(X)$", -0.0000009, 1.570796, false},
      {"$ARCCOS(1)$", 0, 0, false},
      {"$ARCCOS(0-1)$", 0, 3.141592654, false},
      {"$SIN(10000000000000000000)$", 0, 0, false},
      {"$COS(10000000000000000000)$", 0, 0, false},
      {"$SIN(X)$", twoTo63, 0, false},
      {"$COS(X)$", -twoTo63, 0, false},
      {"$EXP(24.99)-EXP(X)$", 24.99, 0, false},
      {"$LN(1)$", 0, 0, false},
  });
  // Just below 2^63 the library's sine is used.
  const double below = std::nextafter(twoTo63, 0.0);
  EXPECT_EQ(Eval("$SIN(X)$", below).value,
            static_cast<double>(std::sin(static_cast<long double>(below))));
  // ARCTANH's clamp: any argument beyond the limit gives the same value.
  EXPECT_EQ(Eval("$ARCTANH(1)$").value, Eval("$ARCTANH(1000)$").value);
  EXPECT_EQ(Eval("$ARCTANH(1)$").value, Eval("$ARCTANH(0.999999999)$").value);
  EXPECT_EQ(Eval("$ARCTANH(0-1)$").value, -Eval("$ARCTANH(1)$").value);
}

TEST(Functions, Tronca) {
  const double twoTo63 = 9223372036854775808.0;
  ExpectCases({
      {"$TRONCA(2.7)$", 0, 2, false},
      {"$TRONCA(0-2.7)$", 0, -3, false},
      {"$TRONCA(0-3)$", 0, -4, false},  // one less than a negative whole argument
      {"$TRONCA(0-0.5)$", 0, -1, false},
      {"$TRONCA(0)$", 0, 0, false},
      {"$TRONCA(X)$", -twoTo63, -twoTo63, false},  // -2^63 - 1, stored as a double
      {"$TRONCA(X)$", 2251799813685249.5, 2251799813685249, false},
      {"$TRONCA(X)$", -2251799813685249.5, -2251799813685250, false},
  });
  EXPECT_EQ(RunTimeError("$TRONCA(X)$", twoTo63), evaltest::kInvalidOp);
  EXPECT_EQ(RunTimeError("$TRONCA(X)$", std::nextafter(-twoTo63, -1e300)), evaltest::kInvalidOp);
  EXPECT_EQ(RunTimeError("$TRONCA(X)$", std::nextafter(twoTo63, 0.0)), "returned");
}

TEST(Functions, Fact) {
  ExpectCases({
      {"$FACT(5)$", 0, 120, false},
      {"$FACT(5.9)$", 0, 120, false},
      {"$FACT(0)$", 0, 1, false},
      {"$FACT(0-3)$", 0, 1, false},
      {"$FACT(20)$", 0, 2432902008176640000, false},
      {"$FACT(3000000000)$", 0, 1, false},  // low 32 bits: -1294967296
      {"$FACT(4294967301)$", 0, 120, false},  // low 32 bits: 5
  });
  EXPECT_EQ(RunTimeError("$FACT(171)$"), evaltest::kOverflow);
  EXPECT_EQ(RunTimeError("$FACT(2147483647)$"), evaltest::kOverflow);  // at 171, at once
  EXPECT_EQ(RunTimeError("$FACT(X)$", 9223372036854775808.0), evaltest::kInvalidOp);
  EXPECT_EQ(RunTimeError("$FACT(X)$", -1e19), evaltest::kInvalidOp);

  EXPECT_EQ(fcalcd::Factorial(-2147483647 - 1), 1);
  EXPECT_EQ(fcalcd::Factorial(1), 1);
  EXPECT_EQ(fcalcd::Factorial(22), 1124000727777607680000.0);  // every product exact
  EXPECT_THROW(fcalcd::Factorial(171), numeric::EOverflow);
}

TEST(Functions, RunTimeErrors) {
  struct Row {
    const char* exprText;
    double x;
    const char* message;
  };
  const Row rows[] = {
      {"$SINH(X)$", 711, evaltest::kOverflow},
      {"$SINH(X)$", -711, evaltest::kOverflow},
      {"$COSH(X)$", -711, evaltest::kOverflow},
      {"$COSH(X)$", 711, evaltest::kOverflow},
      {"$SINH(X)$", 12000, evaltest::kOverflow},
      {"$TANH(X)$", 12000, evaltest::kOverflow},  // e^12000 is past the extended range
      {"$TANH(X)$", -12000, evaltest::kOverflow},
      {"$SQR(X)$", 1.35e154, evaltest::kOverflow},
      {"$SQR(X)$", -1e200, evaltest::kOverflow},
      {"$ARCSINH(X)$", -10000000000, evaltest::kZeroDivide},  // ln 0
      {"$ARCSINH(X)$", -1e300, evaltest::kZeroDivide},
      {"$SINH(X)$", 710, "returned"},
      {"$COSH(X)$", -710, "returned"},
      {"$TANH(X)$", 11000, "returned"},
      {"$SQR(X)$", 1.34e154, "returned"},
      {"$ARCSINH(X)$", -1000000, "returned"},
      {"$ARCSINH(X)$", 1e300, "returned"},
      {"$ARCCOSH(X)$", 1e300, "returned"},
      {"$EXP(X)$", 24.9, "returned"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(RunTimeError(row.exprText, row.x), row.message) << row.exprText << " at X = " << row.x;
  // The error leaves the whole evaluation, also from deep inside it.
  EXPECT_EQ(RunTimeError("$1/0+ABS(2*(SQR(X)+1))$", 1e200), evaltest::kOverflow);
}

// One table of names serves the check and the evaluator: every name is
// accepted before a bracket, and the evaluator calls the function it names
// (the argument 0.5 is in every function's domain).
TEST(FunctionNames, TheCheckAndTheEvaluatorKnowTheSameNames) {
  for (const fcalcd::FunctionName& entry : fcalcd::kFunctionNames) {
    const std::string formula = std::string(entry.name) + "(0.5)";
    SCOPED_TRACE(formula);
    EXPECT_TRUE(fcalcd::CheckSyntax(formula).Accepted());
    EXPECT_EQ(fcalcd::TryEvaluateText("$" + formula + "$", 0).kind, fcalcd::Evaluation::Value);
    EXPECT_EQ(fcalcd::NameOf(entry.function), entry.name);
  }
  // A name that is not in the table is neither.
  EXPECT_FALSE(fcalcd::CheckSyntax("SEN(0.5)").Accepted());
  EXPECT_EQ(fcalcd::TryEvaluateText("$SEN(0.5)$", 0).kind, fcalcd::Evaluation::Failed);
}

}  // namespace
