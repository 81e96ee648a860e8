// The "^" operator: the limit of 50 on |e × ln b|, zero bases, and the
// exponent texts that decide the sign of a negative base's power.
#include <gtest/gtest.h>

#include <string>

#include "eval_cases.h"

namespace {

using evaltest::Case;
using evaltest::Eval;
using evaltest::ExpectCases;

TEST(Power, PositiveBaseWithinTheLimit) {
  ExpectCases({
      {"$2^(72)$", 0, 4722366482869645213696.0, false},  // 72 ln 2 ≈ 49.9
      {"$2^(73)$", 0, 0, true},                          // ≈ 50.6
      {"$2^(100)$", 0, 0, true},
      {"$10^(21)$", 0, 1e21, false},
      {"$10^(22)$", 0, 0, true},
      {"$10^(-22)$", 0, 0, true},  // too small fails too, rather than giving 0
      {"$0.5^(100)$", 0, 0, true},
      {"$1^(1000000)$", 0, 1, false},  // ln 1 = 0
      {"$X^(0.5)$", 4, 2, false},
      {"$4^(-0.5)$", 0, 0.5, false},
      {"$2^3$", 0, 8, false},  // the check wants "(", the evaluator does not
      {"$2^-3$", 0, 0.125, false},
  });
}

TEST(Power, ZeroBase) {
  ExpectCases({
      {"$0^(2)$", 0, 0, false},
      {"$0^(0)$", 0, 0, true},
      {"$0^(-1)$", 0, 0, true},
      {"$-0^(2)$", 0, 0, false},  // -0 is a zero base as well
      {"$X^(X)$", 0, 0, true},
  });
}

TEST(Power, ChainsAreLeftAssociativeAndLookAtTheRunningSign) {
  ExpectCases({
      {"$2^(3)^(2)$", 0, 64, false},
      {"$(-2)^(3)^(2)$", 0, 64, false},  // -8 first, then (-8)^2
      {"$-2^(2)$", 0, 4, false},
      {"$(-8)^(1/2)^(2)$", 0, 0, true},  // a failure leaves 0 for the next "^"
      {"$2^(73)^(2)+1$", 0, 0, true},
  });
}

TEST(Power, NegativeBaseFromTheExponentText) {
  ExpectCases({
      {"$(-8)^(1/3)$", 0, -2, false},
      {"$(-8)^(2/3)$", 0, 3.9999999999999996, false},
      {"$(-8)^(1/2)$", 0, 0, true},
      {"$(-2)^(3)$", 0, -8, false},
      {"$(-2)^(-3)$", 0, -0.125, false},
      {"$(-8)^(-1/3)$", 0, -0.5, false},
      {"$(-2)^(2.5)$", 0, 0, true},       // a "." in the body
      {"$(-8)^(2/4)$", 0, 2.8284271247461903, false},  // not reduced: even over even
      {"$(-8)^((1)/(3))$", 0, 0, true},   // a second "(" in the opening run
      {"$(-2)^(-(3))$", 0, 0, true},
      {"$(-8)^(1/3+0)$", 0, 0, true},     // an operator in the body
      {"$(-8)^(1/3/1)$", 0, 0, true},     // a second "/"
      {"$(-1)^(X)$", 0, 0, true},         // a letter in the whole number
      {"$(-1)^(2X)$", 0, 0, true},
      {"$X^(2)$", -3, 9, false},
      {"$X^(0.5)$", -4, 0, true},
      {"$(-8)^(2/X)$", 3, 3.9999999999999996, false},  // an even numerator decides alone
      {"$(-8)^(2/(3))$", 0, 3.9999999999999996, false},
      {"$(-8)^(1/X)$", 3, 0, true},       // the denominator 'X' reads as 0, even
      {"$(-8)^(1/3X)$", 3, 0, true},      // a letter after the first character
      {"$(-8)^(1/(3))$", 0, 0, true},     // no digits: 0
      {"$(-1)^(4294967297)$", 0, -1, false},  // beyond 32 bits: the last digit decides
      {"$(-1)^(4294967296)$", 0, 1, false},
      {"$(-1)^(1/4294967297)$", 0, -1, false},
      {"$(-1)^(1/4294967296)$", 0, 0, true},
      {"$(-2)^(1)$", 0, -2, false},
  });
}

// Texts the check rejects: the scans end with the text and the verdict is
// no real power wherever no ")" follows.
TEST(Power, NegativeBaseWithoutClosingBracket) {
  ExpectCases({
      {"$X^2$", -3, 0, true},
      {"$X^2$", 3, 9, false},
      {"$X^(2", -3, 0, true},
      {"$X^", -3, 0, true},
      {"$X^(", -3, 0, true},
      {"$X^(2$", -3, 0, true},
  });
}

TEST(Power, RunTimeErrorsOfTheExponentPassThrough) {
  EXPECT_EQ(evaltest::RunTimeError("$2^(X*X)$", 1e200), evaltest::kOverflow);
  EXPECT_EQ(evaltest::RunTimeError("$(-2)^(X*X)$", 1e200), evaltest::kOverflow);
}

// Each "^" reads only the text up to its own exponent, so a long formula of
// powers at a negative base is read once, not once per "^".
TEST(Power, ManyPowersOfANegativeBase) {
  std::string sum = "$X^2";
  for (int i = 1; i < 250'000; ++i) sum += "+X^2";
  sum += "$";
  EXPECT_TRUE(Eval(sum, -1).evalError);
  EXPECT_EQ(Eval(sum, 1).value, 250'000);

  std::string odd = "$(X)^(3)";
  for (int i = 1; i < 100'000; ++i) odd += "+(X)^(3)";
  odd += "$";
  EXPECT_EQ(Eval(odd, -1).value, -100'000);

  // One opening run of a hundred thousand brackets: no real power, and the
  // exponent then nests past the bound.
  const auto deep = Eval("$X^" + std::string(100'000, '(') + "2$", -1);
  EXPECT_TRUE(deep.evalError);
}

}  // namespace
