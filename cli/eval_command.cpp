// eval FORMULA X...: the formula's value at each X, as the trace gets it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "command_line.h"
#include "exit_status.h"
#include "fcalcd.h"
#include "float_errors.h"

namespace cli {

// X as C's strtod reads it, whole, in the "C" locale (this command never
// changes the locale, so "." is the separator). A number beyond the double
// range reads as infinity and is refused with the infinities and NaNs.
static bool ReadX(const std::string& text, double& x) {
  if (text.empty()) return false;
  char* end = nullptr;
  x = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(x);
}

int RunEval(const Arguments& args) {
  Arguments positionals;
  int status = kExitOk;
  if (!TakePositionals(args, kEvalHelp, positionals, status)) return status;
  if (positionals.empty()) return UsageError("eval needs a FORMULA and an X", kEvalHelp);
  if (positionals.size() == 1) return UsageError("eval needs at least one X", kEvalHelp);

  // Every X is read before anything is printed: bad usage prints no values.
  std::vector<double> xs;
  for (std::size_t i = 1; i < positionals.size(); ++i) {
    double x = 0.0;
    if (!ReadX(positionals[i], x))
      return UsageError("'" + positionals[i] + "' is not a finite number", kEvalHelp);
    xs.push_back(x);
  }

  const std::string exprText = fcalcd::NormaliseFormula(positionals.front());
  for (double x : xs) {
    try {
      bool evalError = false;
      const double value = fcalcd::EvaluateText(exprText, evalError, x);
      if (evalError)
        std::puts("errore");
      else
        std::printf("%.17g\n", value);
    } catch (const platform::FloatError& error) {
      std::printf("! %s\n", error.what());
    }
  }
  return FlushedStatus(kExitOk);
}

}  // namespace cli
