// derive [--order 1|2] FORMULA: the derivative of an accepted formula in the
// formula language, on one line; for a rejected one, what check says of it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>

#include "check_lines.h"
#include "command_line.h"
#include "exit_status.h"
#include "engine/fcalcd.h"
#include "analysis/teacher_form.h"

namespace cli {

namespace {

// Takes "--order N" and "--order=N" out of `args`, leaving the rest, in
// order, for TakePositionals. Reading stops at "--" (every later argument is
// the FORMULA) and at "--help" (nothing after it matters). As plot reads its
// values, the argument after "--order" is its value whatever it looks like.
// False with the reason in `problem` on bad usage.
bool TakeOrder(Arguments& args, int& order, std::string& problem) {
  static const std::string kName = "--order";
  Arguments rest;
  std::size_t i = 0;
  for (; i < args.size() && args[i] != "--" && args[i] != "--help"; ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (arg.compare(0, kName.size() + 1, kName + "=") == 0) {
      value = arg.substr(kName.size() + 1);
    } else if (arg == kName) {
      if (i + 1 == args.size()) {
        problem = kName + " needs a value";
        return false;
      }
      value = args[++i];
    } else {
      rest.push_back(arg);
      continue;
    }
    if (value != "1" && value != "2") {
      problem = "the order is 1 or 2, not '" + value + "'";
      return false;
    }
    order = value[0] - '0';
  }
  rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  args = std::move(rest);
  return true;
}

}  // namespace

int RunDerive(const Arguments& args) {
  Arguments rest = args;
  int order = 1;
  std::string problem;
  if (!TakeOrder(rest, order, problem)) return UsageError(problem, kDeriveHelp);
  Arguments positionals;
  int status = kExitOk;
  if (!TakePositionals(rest, kDeriveHelp, positionals, status)) return status;
  if (positionals.empty()) return UsageError("derive needs a FORMULA", kDeriveHelp);
  if (positionals.size() > 1)
    return UsageError("derive takes one FORMULA (quote it when it has blanks)", kDeriveHelp);

  const fcalcd::Formula formula = fcalcd::CheckSyntax(positionals.front());
  if (!formula.Accepted()) return FlushedStatus(PrintCheckLines(formula));

  const analysis::TeacherDerivative derivative = analysis::DeriveAsTeacher(formula, order);
  const char* const what = order == 1 ? "derivative" : "second derivative";
  if (derivative.status == analysis::TeacherDerivative::Status::TooLong) {
    // A product of many factors, say, gives a term per factor, each holding
    // all of them: past what the formula field holds, it could be neither
    // typed back nor traced.
    std::fprintf(stderr,
                 "tracciax-cli: the %s is too long to write (over 32,767 characters); "
                 "nothing is printed\n",
                 what);
    return kExitDerivativeTooLong;
  }
  if (derivative.status == analysis::TeacherDerivative::Status::Cannot) {
    // Brackets, functions or powers nested past what is worked out safely,
    // or a formula too large to work on quickly.
    std::fprintf(stderr, "tracciax-cli: cannot work out the %s: %s; nothing is printed\n", what,
                 derivative.reason.c_str());
    return kExitDerivativeTooLong;
  }
  std::fwrite(derivative.text.data(), 1, derivative.text.size(), stdout);
  std::fputc('\n', stdout);
  return FlushedStatus(kExitOk);
}

}  // namespace cli
