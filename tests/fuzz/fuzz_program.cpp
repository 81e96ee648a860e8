// Formula bytes: the compiled program against reading the text.
//
// Holds for every input, accepted by the check or not: at each of a few x,
// the program the check compiled gives what evaluating the normalised text
// straight from its characters gives (tests/reference): the same bits, the
// same flag and the same run-time error; and a batch of the formula with
// what shares its operations gives the same outcome as the formula alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/batch.h"
#include "engine/fcalcd.h"
#include "numeric/float_errors.h"
#include "text_reader.h"

namespace {

struct Outcome {
  double value = 0.0;
  bool flag = false;
  std::string error;
  bool SameAs(const Outcome& o) const {
    return error == o.error && flag == o.flag && std::memcmp(&value, &o.value, sizeof value) == 0;
  }
};

template <typename Evaluate>
Outcome Run(Evaluate evaluate) {
  Outcome outcome;
  try {
    outcome.value = evaluate(outcome.flag);
  } catch (const numeric::FloatError& e) {
    outcome.error = e.what();
    outcome.value = 0.0;
  }
  return outcome;
}

[[noreturn]] void Fail(const char* what, const std::string& exprText, double x) {
  std::fprintf(stderr, "fuzz_program: %s at x = %.17g for an ExprText of %zu characters\n", what,
               x, exprText.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const fcalcd::Formula formula = fcalcd::CheckSyntax(typed);
  const std::string& exprText = formula.ExprText();
  // The formula beside one that shares its operations and one that differs.
  const std::vector<fcalcd::Formula> together = {fcalcd::CheckSyntax("SIN(X)+" + typed), formula,
                                                 fcalcd::CheckSyntax("X^(2)")};
  fcalcd::Batch batch(together);
  std::vector<fcalcd::Evaluation> outcomes(batch.Size());
  for (double x : {0.0, -0.0, 1.0, -2.5, 0.5, 1e-7, 3e4, -1e300}) {
    const Outcome text = Run([&](bool& flag) { return textreader::EvaluateText(exprText, flag, x); });
    const Outcome program = Run([&](bool& flag) { return fcalcd::Evaluate(formula, flag, x); });
    if (!program.SameAs(text)) Fail("the program differs from reading the text", exprText, x);
    batch.Evaluate(x, outcomes.data());
    const fcalcd::Evaluation alone = fcalcd::TryEvaluate(formula, x);
    const fcalcd::Evaluation& shared = outcomes[1];
    if (shared.kind != alone.kind || std::memcmp(&shared.value, &alone.value, sizeof alone.value) != 0 ||
        (alone.kind == fcalcd::Evaluation::RunError && std::strcmp(shared.message, alone.message) != 0))
      Fail("the batch differs from the formula alone", exprText, x);
  }
  return 0;
}
