// check FORMULA: the verdict of "Inserisci F(x)", the normalised text and,
// for a rejected formula, where the check stopped, a hint and, where there
// is one, the form probably meant.
#include <cstdio>

#include "check_lines.h"
#include "command_line.h"
#include "exit_status.h"
#include "engine/fcalcd.h"
#include "help/formula_hint.h"
#include "rejection_text.h"
#include "terminal_text.h"

namespace cli {

int RunCheck(const Arguments& args) {
  Arguments positionals;
  int status = kExitOk;
  if (!TakePositionals(args, kCheckHelp, positionals, status)) return status;
  if (positionals.empty()) return UsageError("check needs a FORMULA", kCheckHelp);
  if (positionals.size() > 1)
    return UsageError("check takes one FORMULA (quote it when it has blanks)", kCheckHelp);

  return FlushedStatus(PrintCheckLines(fcalcd::CheckSyntax(positionals.front())));
}

int PrintCheckLines(const fcalcd::Formula& formula) {
  const bool rejected = formula.SyntaxError() == 1;
  std::fputs(rejected ? "F(x) errata\n" : "F(x) esatta\n", stdout);
  // ExprText is bytes, shown as they are but for control characters, which
  // a terminal would obey.
  const std::string exprText = TerminalText(formula.ExprText());
  std::fwrite(exprText.data(), 1, exprText.size(), stdout);
  std::fputc('\n', stdout);
  if (rejected) {
    std::printf("%s\n", RejectionLine(formula.Typed(), formula.Where()).c_str());
    // Then what to do about it, and the form probably meant.
    const help::Hint hint = help::HintFor(formula);
    std::printf("hint: %s\n", hint.english.c_str());
    if (hint.suggestion) std::printf("suggestion: %s\n", hint.suggestion->c_str());
  }
  return rejected ? kExitRejected : kExitOk;
}

}  // namespace cli
