// eval FORMULA [X...]: the formula's value at each X, as the trace gets it;
// with no X on the command line, at each x read from standard input.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "exit_status.h"
#include "engine/fcalcd.h"
#include "numeric/float_errors.h"
#include "line_reader.h"
#include "platform/locale_separator.h"
#include "terminal_text.h"

namespace cli {

namespace {

// Blanks around an x are no part of it: strtod skips those before, and a
// line from a file may carry some after.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// How the numbers are read and written.
struct NumberForm {
  // Besides ".", the decimal separator an x may be written with: the
  // locale's, or the one given. No grouping is read, so the two never clash.
  char inputSeparator = '.';
  // The separator of the answers: "." unless one is given.
  char outputSeparator = '.';
  int digits = 17;  // significant digits of the answers
};

enum class XReading { Finite, NotANumber, NotFinite };

// X as C's strtod reads it, whole, in the "C" locale (this command never
// changes the locale), its decimal separator either "." or the one of
// `form`, not both. A number beyond the double range reads as infinity and
// is refused with the infinities and NaNs.
XReading ReadX(const std::string& typed, const NumberForm& form, double& x) {
  std::string text = typed;
  if (form.inputSeparator != '.' && text.find('.') == std::string::npos)
    for (char& c : text)
      if (c == form.inputSeparator) c = '.';
  if (text.empty()) return XReading::NotANumber;
  char* end = nullptr;
  x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return XReading::NotANumber;
  return std::isfinite(x) ? XReading::Finite : XReading::NotFinite;
}

// The value as printf's "%.{digits}g" prints it, with the answers' separator.
std::string ValueText(double value, const NumberForm& form) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", form.digits, value);
  for (char* c = text; *c != '\0'; ++c)
    if (*c == '.') *c = form.outputSeparator;
  return text;
}

// One answer: the value as ValueText writes it, "errore" when the
// evaluation failed, "! " and the message of a run-time error. In a table
// the x comes first, as it was typed, and a tab.
void Answer(const std::string& exprText, double x, const std::string& xText, bool table,
            const NumberForm& form) {
  if (table) {
    const std::string shown = TerminalText(xText);  // strtod skips a leading "\n"
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\t', stdout);
  }
  try {
    bool evalError = false;
    const double value = fcalcd::EvaluateText(exprText, evalError, x);
    if (evalError)
      std::fputs("errore\n", stdout);
    else
      std::printf("%s\n", ValueText(value, form).c_str());
  } catch (const numeric::FloatError& error) {
    std::printf("! %s\n", error.what());
  }
}

// A line that holds no x, shown in its answer: the first bytes of a long
// one (whole characters), then "...".
void AnswerUnreadable(const char* why, const std::string& line, bool cut) {
  constexpr std::size_t kShownBytes = 60;
  std::size_t shown = line.size();
  if (shown > kShownBytes) {
    shown = kShownBytes;
    while (shown > 0 && (static_cast<unsigned char>(line[shown]) & 0xC0) == 0x80) --shown;
    cut = true;
  }
  std::printf("! %s: ", why);
  const std::string text = TerminalText(line.substr(0, shown));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputs(cut ? "...\n" : "\n", stdout);
}

// True when standard output is a regular file. There the answers are
// written in big blocks; anywhere else (a terminal, a pipe) each one goes
// out as soon as its line is answered, so whoever reads it does not wait
// for the lines after it.
bool OutputIsRegularFile() {
  struct stat status;
  return fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode);
}

// The x values from standard input, one per line, each answered as it is
// read. Blank lines are skipped; a line that is no finite number gets its
// "!" answer and the lines after it are read on. When lines came and not one
// held an x, the input was not what was meant: a failure, not success.
int EvalStandardInput(const std::string& exprText, bool table, const NumberForm& form) {
  const bool toFile = OutputIsRegularFile();
  if (toFile) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  LineReader lines(stdin);
  std::string line;
  bool cut = false;
  bool anyLine = false, anyX = false;
  while (lines.Next(line, cut)) {
    const std::string text = cut ? line : Trimmed(line);
    double x = 0.0;
    if (text.empty()) continue;
    anyLine = true;
    if (cut) {
      AnswerUnreadable("not a number", text, true);
    } else if (const XReading reading = ReadX(text, form, x); reading == XReading::Finite) {
      anyX = true;
      Answer(exprText, x, text, table, form);
    } else {
      AnswerUnreadable(reading == XReading::NotANumber ? "not a number" : "not a finite number",
                       text, false);
    }
    if (!toFile) std::fflush(stdout);
    if (std::ferror(stdout)) return FlushedStatus(kExitOk);  // says why and gives the status
  }
  if (lines.Failed()) {
    const int error = errno;
    FlushedStatus(kExitOk);
    std::fprintf(stderr, "tracciax-cli: cannot read standard input: %s\n", std::strerror(error));
    return kExitOutputError;
  }
  if (anyLine && !anyX) {
    const int status = FlushedStatus(kExitNoNumber);
    if (status == kExitNoNumber)
      std::fputs("tracciax-cli: not one line of standard input held an x\n", stderr);
    return status;
  }
  return FlushedStatus(kExitOk);
}

// --separator and --digits, read into `form`; false with the usage error's
// status when one is malformed.
bool ReadNumberForm(const std::optional<std::string>& separator,
                    const std::optional<std::string>& digits, NumberForm& form, int& status) {
  form.inputSeparator = platform::DecimalSeparator();
  if (separator) {
    if (*separator != "," && *separator != ".") {
      status = UsageError("the separator is \",\" or \".\", not '" + *separator + "'", kEvalHelp);
      return false;
    }
    form.inputSeparator = form.outputSeparator = (*separator)[0];
  }
  if (digits) {
    char* end = nullptr;
    const long n = std::strtol(digits->c_str(), &end, 10);
    if (digits->empty() || *end != '\0' || n < 1 || n > 17) {
      status = UsageError("the digits are a whole number from 1 to 17, not '" + *digits + "'",
                          kEvalHelp);
      return false;
    }
    form.digits = static_cast<int>(n);
  }
  return true;
}

}  // namespace

int RunEval(const Arguments& args) {
  Arguments positionals;
  int status = kExitOk;
  bool table = false;
  std::optional<std::string> separator, digits;
  if (!TakePositionals(args, kEvalHelp, positionals, status, {{"--table", &table}},
                       {{"--separator", &separator}, {"--digits", &digits}}))
    return status;
  NumberForm form;
  if (!ReadNumberForm(separator, digits, form, status)) return status;
  if (positionals.empty()) return UsageError("eval needs a FORMULA", kEvalHelp);

  const std::string exprText = fcalcd::NormaliseFormula(positionals.front());
  if (positionals.size() == 1) return EvalStandardInput(exprText, table, form);

  // Every X is read before anything is printed: bad usage prints no values.
  std::vector<double> xs;
  std::vector<std::string> texts;
  for (std::size_t i = 1; i < positionals.size(); ++i) {
    double x = 0.0;
    if (ReadX(positionals[i], form, x) != XReading::Finite)
      return UsageError("'" + positionals[i] + "' is not a finite number", kEvalHelp);
    xs.push_back(x);
    texts.push_back(Trimmed(positionals[i]));
  }
  for (std::size_t i = 0; i < xs.size(); ++i) Answer(exprText, xs[i], texts[i], table, form);
  return FlushedStatus(kExitOk);
}

}  // namespace cli
