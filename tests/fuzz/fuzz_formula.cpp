// Formula bytes: checked, then evaluated at a few x values.
//
// Holds for every input: the check stores the normalised text and gives a
// verdict of 0 or 1; it tells where it stopped exactly when it rejects, at a
// character inside the text; every evaluation ends; a value that comes back
// is finite, and exactly +0.0 whenever the error flag was set; the only
// exceptions that leave the evaluator are the three floating-point errors;
// evaluating the same text again gives the same bits or the same error.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/fcalcd.h"
#include "numeric/float_errors.h"

namespace {

void Fail(const char* what, const std::string& exprText, double x) {
  std::fprintf(stderr, "fuzz_formula: %s (x = %.17g, ExprText of %zu characters)\n", what, x,
               exprText.size());
  std::abort();
}

// What one evaluation gave: a value, or which run-time error it raised.
struct Outcome {
  enum Kind { Value, Overflow, ZeroDivide, InvalidOp } kind = Value;
  double value = 0.0;
  bool flag = false;

  bool SameAs(const Outcome& other) const {
    return kind == other.kind && flag == other.flag &&
           std::memcmp(&value, &other.value, sizeof value) == 0;
  }
};

template <typename Evaluation>
Outcome Run(Evaluation evaluate, bool initialFlag, const std::string& exprText, double x) {
  Outcome outcome;
  outcome.flag = initialFlag;
  try {
    outcome.value = evaluate(outcome.flag);
  } catch (const numeric::EOverflow&) {
    outcome.kind = Outcome::Overflow;
  } catch (const numeric::EZeroDivide&) {
    outcome.kind = Outcome::ZeroDivide;
  } catch (const numeric::EInvalidOp&) {
    outcome.kind = Outcome::InvalidOp;
  } catch (...) {
    Fail("an exception other than the three floating-point errors left the evaluator", exprText,
         x);
  }
  if (outcome.kind == Outcome::Value) {
    if (!std::isfinite(outcome.value)) Fail("the value is not finite", exprText, x);
    if (outcome.flag && (outcome.value != 0.0 || std::signbit(outcome.value)))
      Fail("the error flag is set but the value is not +0.0", exprText, x);
  }
  return outcome;
}

bool IsPositiveZero(double v) { return v == 0.0 && !std::signbit(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::uint8_t verdict = 7;
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text, verdict);
  const fcalcd::Rejection& where = formula.Where();
  const std::string& exprText = formula.ExprText();
  if (formula.SyntaxError() != verdict || formula.Typed() != text)
    Fail("the Formula disagrees with the check's flag or text", exprText, 0.0);
  if (verdict > 1) Fail("the verdict is neither 0 nor 1", exprText, 0.0);
  if ((where.kind == fcalcd::Rejection::None) != (verdict == 0))
    Fail("where the check stopped disagrees with its verdict", exprText, 0.0);
  if (where.kind == fcalcd::Rejection::Empty && !text.empty())
    Fail("a text that is not empty is called empty", exprText, 0.0);
  if (where.kind == fcalcd::Rejection::AtCharacter &&
      (where.position < 1 || where.position > text.size() ||
       where.character != static_cast<unsigned char>(text[where.position - 1])))
    Fail("the place of the rejection lies outside the text", exprText, 0.0);
  if (exprText != fcalcd::NormaliseFormula(text))
    Fail("ExprText differs from the normalised text", exprText, 0.0);
  if (exprText.size() < 2 || exprText.front() != '$' || exprText.back() != '$')
    Fail("ExprText lacks its end markers", exprText, 0.0);

  std::uint8_t again = 7;
  const fcalcd::Formula checkedAgain = fcalcd::CheckSyntax(text, again);
  if (again != verdict || checkedAgain.ExprText() != exprText)
    Fail("checking the same text twice disagrees", exprText, 0.0);

  // Zero, a negative, a tiny (denormal) and a huge value of X.
  static const double xs[] = {0.0, -2.75, 4.9406564584124654e-322, 1.0e300};
  for (const double x : xs) {
    const Outcome first =
        Run([&](bool& flag) { return fcalcd::Evaluate(formula, flag, x); }, false, exprText, x);
    const Outcome second = Run(
        [&](bool& flag) { return fcalcd::EvaluateText(exprText, flag, x); }, false, exprText, x);
    if (!first.SameAs(second))
      Fail("evaluating the same text twice gives different results", exprText, x);

    // A flag that comes in set gives +0.0, or the same run-time error.
    const Outcome preset =
        Run([&](bool& flag) { return fcalcd::Evaluate(formula, flag, x); }, true, exprText, x);
    if (preset.kind != first.kind || !preset.flag ||
        (preset.kind == Outcome::Value && !IsPositiveZero(preset.value)))
      Fail("a flag set on entry does not give +0.0", exprText, x);
  }
  return 0;
}
