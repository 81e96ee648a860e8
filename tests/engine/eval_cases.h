// Shared by the evaluator's tests: one evaluation of a normalised text, and
// the message of the run-time error it raises.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/fcalcd.h"
#include "numeric/float_errors.h"

namespace evaltest {

struct Outcome {
  double value;
  bool evalError;
};

inline Outcome Eval(const std::string& exprText, double x = 0.0) {
  bool evalError = false;
  const double value = fcalcd::EvaluateText(exprText, evalError, x);
  return {value, evalError};
}

// The message of the floating-point error the evaluation raises, or
// "returned" when it returns.
inline std::string RunTimeError(const std::string& exprText, double x = 0.0) {
  try {
    Eval(exprText, x);
  } catch (const numeric::FloatError& error) {
    return error.what();
  }
  return "returned";
}

// A row of a table: the text as it stands in ExprText, X, and the outcome.
struct Case {
  const char* exprText;
  double x;
  double expected;
  bool evalError;
};

// Each row's value, exactly, and its flag.
inline void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Outcome outcome = Eval(c.exprText, c.x);
    EXPECT_EQ(outcome.value, c.expected) << c.exprText << " at X = " << c.x;
    EXPECT_EQ(outcome.evalError, c.evalError) << c.exprText << " at X = " << c.x;
  }
}

constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalidOp = "Invalid floating point operation";

}  // namespace evaltest
