// The evaluation entries: a Formula's program run at one x.
#include "engine/fcalcd.h"
#include "numeric/float_errors.h"
#include "program.h"

namespace fcalcd {

Program Compile(const std::string& exprText) {
  Reading reading = ReadFormula(exprText);
  Compiler compiler;
  compiler.Add(reading);
  Program program = compiler.Finish();
  // Moved in only after Add and Finish have used it; Formula::Read later hands it out from here.
  program.reading = std::move(reading);
  return program;
}

const Reading& Formula::Read() const {
  // Static, so the reference returned for a formula without a program outlives the call.
  static const Reading kNothingRead;
  return program_ ? program_->reading : kNothingRead;
}

double Evaluate(const Formula& formula, bool& evalError, double x) {
  const Program* program = formula.Compiled();
  if (program == nullptr) {  // no formula judged yet: nothing to evaluate
    evalError = true;
    return 0.0;
  }
  // Compile adds a single reading, so its root is the first one.
  return Run(*program, program->roots[0], evalError, x);
}

double EvaluateText(const std::string& exprText, bool& evalError, double x) {
  const Program program = Compile(exprText);
  return Run(program, program.roots[0], evalError, x);
}

double EvaluateReading(const Reading& reading, bool& evalError, double x) {
  // Nothing to compile: fails with 0, as a formula without a program does.
  if (reading.nodes.empty()) {
    evalError = true;
    return 0.0;
  }
  Compiler compiler;
  compiler.Add(reading);
  const Program program = compiler.Finish();
  return Run(program, program.roots[0], evalError, x);
}

namespace {

// Folds both ways of failing into one outcome: the flag gives Failed, a FloatError gives RunError
// with its message. Any other exception, such as std::bad_alloc, ends the program because of
// noexcept.
template <typename EvaluateOnce>
Evaluation Try(EvaluateOnce evaluate) noexcept {
  Evaluation outcome;
  try {
    bool evalError = false;
    const double value = evaluate(evalError);
    if (evalError)
      outcome.kind = Evaluation::Failed;
    else
      outcome.value = value;
  } catch (const numeric::FloatError& error) {
    outcome.kind = Evaluation::RunError;
    outcome.message = error.Message();
  }
  return outcome;
}

}  // namespace

Evaluation TryEvaluate(const Formula& formula, double x) noexcept {
  return Try([&](bool& evalError) { return Evaluate(formula, evalError, x); });
}

// Compiling happens inside the lambda, so a FloatError raised there is caught as well.
Evaluation TryEvaluateText(const std::string& exprText, double x) noexcept {
  return Try([&](bool& evalError) { return EvaluateText(exprText, evalError, x); });
}

}  // namespace fcalcd
