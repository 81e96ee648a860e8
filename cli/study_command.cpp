// study [--xmin T] [--xmax T] [--separator C] [--json] FORMULA: the study of
// the function over a range, as the Italian report that the window copies,
// or as one JSON object for a program to read. Nothing is drawn, so no
// QGuiApplication is made: the command starts as fast as check.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "check_lines.h"
#include "command_line.h"
#include "error_box.h"
#include "exit_status.h"
#include "engine/fcalcd.h"
#include "platform/locale_separator.h"
#include "numeric/number_text.h"
#include "analysis/study.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"
#include "work_input.h"

namespace cli {

namespace {

// The range as plot reads "Asse X max" and "Asse X min", in that order, a
// text left out reading as the starting range's. False, with the error
// box's text on standard error, when one does not convert (or its value is
// beyond the double range).
bool ReadStudyRange(const std::optional<std::string>& xMin, const std::optional<std::string>& xMax,
                    char separator, double& lo, double& hi) {
  try {
    hi = numeric::StrToFloat(xMax.value_or("1"), separator);
    lo = numeric::StrToFloat(xMin.value_or("0"), separator);
    return true;
  } catch (const std::exception& error) {
    ReportErrorBox(error);
    return false;
  }
}

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int RunStudy(const Arguments& args) {
  Arguments positionals;
  int status = kExitOk;
  bool json = false;
  std::optional<std::string> xMin, xMax, separatorText, workFile;
  if (!TakePositionals(args, kStudyHelp, positionals, status, {{"--json", &json}},
                       {{"--xmin", &xMin}, {"--xmax", &xMax}, {"--separator", &separatorText},
                        {"--work", &workFile}}))
    return status;
  if (separatorText && *separatorText != "," && *separatorText != ".")
    return UsageError("the separator is \",\" or \".\", not '" + *separatorText + "'", kStudyHelp);
  if (workFile && !positionals.empty())
    return UsageError("--work studies the work's formula: give no FORMULA with it", kStudyHelp);
  if (!workFile && positionals.empty()) return UsageError("study needs a FORMULA", kStudyHelp);
  if (positionals.size() > 1)
    return UsageError("study takes one FORMULA (quote it when it has blanks)", kStudyHelp);

  const char separator = separatorText ? (*separatorText)[0] : platform::DecimalSeparator();
  std::string typed = workFile ? std::string() : positionals.front();
  if (workFile) {
    // What the window's "Studio di f(x)" studies after opening the work:
    // the formula judged last, over the view on its plane; --xmin and
    // --xmax, when given, in place of the view's.
    plot::Work work;
    if (!ReadWorkArgument(*workFile, work)) return kExitWorkUnreadable;
    plot::UseSeparator(work, separator);
    if (work.judged) {
      typed = *work.judged;
    } else if (!work.curves.empty()) {
      typed = work.curves.back().typed;
    } else {
      std::fprintf(stderr, "tracciax-cli: il lavoro «%s» non ha una formula da studiare\n",
                   workFile->c_str());
      return kExitWorkUnreadable;
    }
    if (work.current) {
      if (!xMin) xMin = work.current->XMin;
      if (!xMax) xMax = work.current->XMax;
    }
  }

  // The range first, as plot enters it before it judges a formula.
  double lo = 0, hi = 1;
  if (!ReadStudyRange(xMin, xMax, separator, lo, hi)) return kExitRangeError;

  const fcalcd::Formula formula = fcalcd::CheckSyntax(typed);
  if (!formula.Accepted()) return FlushedStatus(PrintCheckLines(formula));

  const analysis::Study study = analysis::StudyFunction(formula, lo, hi);
  if (study.outcome != analysis::StudyOutcome::Complete) {
    // Nothing cancels a study here and the range is finite: only the cap on
    // evaluations or the time a study may take stops it. Its items are then
    // empty, so none is printed for a script to take for the whole study.
    if (study.outcome == analysis::StudyOutcome::OutOfTime)
      std::fprintf(stderr,
                   "tracciax-cli: the study stopped when its time was up, the most one study "
                   "may take; nothing is printed\n");
    else
      std::fprintf(stderr,
                   "tracciax-cli: the study stopped after %lld evaluations, the most one study "
                   "may take; nothing is printed\n",
                   static_cast<long long>(study.evaluations));
    return kExitStudyStopped;
  }
  if (json)
    Print(analysis::StudyJson(study) + "\n");
  else
    Print(analysis::StudyReportText(study, separator));
  return FlushedStatus(kExitOk);
}

}  // namespace cli
