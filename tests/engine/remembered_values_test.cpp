// Remembered values of functions and powers: a value met again is the value
// worked out the first time, bit for bit; failures and run-time errors are
// never remembered; operands are told apart by their bits and operations by
// kind; each thread remembers its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "eval_cases.h"
#include "fcalcd.h"
#include "remembered_values.h"

namespace {

using evaltest::Eval;

// Every remembered function once (and the logarithms and the exponential,
// which are not), and powers of a positive and a negative base, so that a
// column asks for about twenty values.
constexpr const char* kEveryFunction =
    "$SIN(X)+COS(X)+TAN(X)+EXP(X/100)+LN(ABS(X)+1)+LOG(ABS(X)+1)+LOGDUE(ABS(X)+1)"
    "+ARCTAN(X)+ARCSIN(X/1000)+ARCCOS(X/1000)+SINH(X/100)+COSH(X/100)+TANH(X)"
    "+ARCSINH(X)+ARCCOSH(ABS(X)+1)+ARCTANH(X/1000)+FACT(ABS(X)/50)+X^(3)+(ABS(X)+1)^(1/3)$";

// What one evaluation gives: the value's bits, the flag, or the error.
struct Result {
  std::uint64_t bits = 0;
  bool evalError = false;
  std::string error;
  bool operator==(const Result& other) const {
    return bits == other.bits && evalError == other.evalError && error == other.error;
  }
};

Result Evaluate(const std::string& exprText, double x) {
  Result result;
  try {
    const auto outcome = Eval(exprText, x);
    std::memcpy(&result.bits, &outcome.value, sizeof result.bits);
    result.evalError = outcome.evalError;
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  return result;
}

// Three times as many x as there are places to remember values in, so that
// values take each other's places many times over.
std::vector<double> ManyX() {
  std::vector<double> xs;
  const std::size_t count = 3 * fcalcd::kRememberedValues;
  for (std::size_t i = 0; i < count; ++i) xs.push_back(-900 + 1800.0 * i / count);
  return xs;
}

std::vector<Result> EvaluateAll(const std::vector<double>& xs) {
  std::vector<Result> results;
  for (const double x : xs) results.push_back(Evaluate(kEveryFunction, x));
  return results;
}

TEST(RememberedValues, ValuesMetAgainAreTheValuesWorkedOutFirst) {
  fcalcd::ForgetRememberedValues();
  const std::vector<double> xs = ManyX();
  const std::vector<Result> first = EvaluateAll(xs);
  // Again in the same order (the last values are still there), and backwards
  // (the first ones have been replaced).
  EXPECT_EQ(EvaluateAll(xs), first);
  std::vector<double> backwards(xs.rbegin(), xs.rend());
  std::vector<Result> again = EvaluateAll(backwards);
  EXPECT_EQ(std::vector<Result>(again.rbegin(), again.rend()), first);
}

TEST(RememberedValues, FailuresAndErrorsAreWorkedOutEveryTime) {
  struct Row {
    const char* exprText;
    double x;
  };
  // Each fails or raises an error; asked three times, with the same
  // function at a good argument in between, it does so each time.
  for (const Row row : {Row{"$LN(X)$", 0}, Row{"$LN(X)$", -1}, Row{"$EXP(X)$", 30},
                        Row{"$ARCSIN(X)$", 2}, Row{"$TAN(X)$", 1.5707963267948966},
                        Row{"$X^(100)$", 10}, Row{"$X^(101)$", -10}, Row{"$SINH(X)$", 20000},
                        Row{"$FACT(X)$", 200}, Row{"$LN(0)+SIN(X)$", 1}}) {
    const Result first = Evaluate(row.exprText, row.x);
    EXPECT_TRUE(first.evalError || !first.error.empty()) << row.exprText << " at " << row.x;
    for (int i = 0; i < 2; ++i) {
      Evaluate(row.exprText, 0.5);
      EXPECT_EQ(Evaluate(row.exprText, row.x), first) << row.exprText << " at " << row.x;
    }
  }
  // The function that went on after a failure elsewhere in its evaluation
  // gives its own value where nothing fails.
  EXPECT_EQ(Eval("$SIN(X)$", 1).value, static_cast<double>(std::sin(1.0L)));
}

TEST(RememberedValues, OperandsByTheirBitsAndOperationsByKind) {
  fcalcd::ForgetRememberedValues();
  // SIN(+0) is +0 and SIN(-0) is -0, whichever is asked first.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(std::signbit(Eval("$SIN(X)$", 0.0).value));
    EXPECT_TRUE(std::signbit(Eval("$SIN(X)$", -0.0).value));
  }
  // 2^3 and (-2)^3 share their operands, |b| = 2 and e = 3.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Eval("$X^(3)$", 2).value, 8);
    EXPECT_EQ(Eval("$X^(3)$", -2).value, -8);
  }
  // The same argument to different functions.
  EXPECT_EQ(Eval("$SIN(X)$", 1).value, static_cast<double>(std::sin(1.0L)));
  EXPECT_EQ(Eval("$COS(X)$", 1).value, static_cast<double>(std::cos(1.0L)));
  EXPECT_EQ(Eval("$ARCTAN(X)$", 1).value, static_cast<double>(std::atan(1.0L)));
}

TEST(RememberedValues, EachThreadRemembersItsOwn) {
  const std::vector<double> xs = ManyX();
  fcalcd::ForgetRememberedValues();
  const std::vector<Result> here = EvaluateAll(xs);
  std::vector<Result> there[2];
  std::thread forwards([&] { there[0] = EvaluateAll(xs); });
  std::thread backwards([&] {
    std::vector<double> reversed(xs.rbegin(), xs.rend());
    const std::vector<Result> results = EvaluateAll(reversed);
    there[1].assign(results.rbegin(), results.rend());
  });
  forwards.join();
  backwards.join();
  EXPECT_EQ(there[0], here);
  EXPECT_EQ(there[1], here);
}

}  // namespace
