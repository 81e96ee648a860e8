// sound: the curve heard, as "Ascolta la curva" plays it, written to a WAV
// file. The range is entered as plot enters it, the formula judged as
// "Inserisci F(x)" judges it; plot/audio_trace makes the samples, the same
// call the window makes.
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "analysis/study.h"
#include "command_line.h"
#include "error_box.h"
#include "exit_status.h"
#include "platform/locale_separator.h"
#include "platform/whole_file.h"
#include "plot/audio_trace.h"
#include "plot/plane.h"
#include "plot/wav_file.h"
#include "terminal_text.h"
#include "usage.h"

namespace cli {

namespace {

struct SoundOptions {
  std::optional<std::string> xMax, xMin, yMax, yShift, separator, seconds, output;
  bool study = false;
  std::string formula;
};

// "S" seconds, a plain decimal with a point, from kShortestAudioSeconds to
// kLongestAudioSeconds.
bool ReadSeconds(const std::string& text, double& seconds) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0') return false;
  if (value < plot::kShortestAudioSeconds || value > plot::kLongestAudioSeconds) return false;
  seconds = value;
  return true;
}

bool WriteSound(const QByteArray& wav, const std::string& output) {
  if (output == "-") {
    std::signal(SIGPIPE, SIG_IGN);
    const bool written =
        std::fwrite(wav.constData(), 1, static_cast<std::size_t>(wav.size()), stdout) ==
            static_cast<std::size_t>(wav.size()) &&
        std::fflush(stdout) == 0;
    if (!written) std::fputs("tracciax-cli: cannot write the sound to standard output\n", stderr);
    return written;
  }
  QString reason;
  if (platform::WriteWholeFile(QString::fromLocal8Bit(output.c_str()), wav, reason)) return true;
  std::fprintf(stderr, "tracciax-cli: cannot write the sound to '%s': %s\n",
               TerminalText(output).c_str(), reason.toLocal8Bit().constData());
  return false;
}

}  // namespace

int RunSound(const Arguments& args) {
  SoundOptions options;
  Arguments positionals;
  int status = kExitOk;
  if (!TakePositionals(args, kSoundHelp, positionals, status, {{"--study", &options.study}},
                       {{"--xmax", &options.xMax},
                        {"--xmin", &options.xMin},
                        {"--ymax", &options.yMax},
                        {"--shift", &options.yShift},
                        {"--separator", &options.separator},
                        {"--seconds", &options.seconds},
                        {"-o", &options.output}}))
    return status;
  if (positionals.size() != 1)
    return UsageError(positionals.empty() ? "no formula given" : "give one formula only",
                      kSoundHelp);
  options.formula = positionals.front();
  if (!options.output || options.output->empty())
    return UsageError("sound needs -o FILE (or -o - for standard output)", kSoundHelp);
  if (*options.output == "-" && isatty(STDOUT_FILENO))
    return UsageError("the sound is not written to a terminal: redirect standard output, "
                      "or give -o FILE",
                      kSoundHelp);
  char separator = platform::DecimalSeparator();
  if (options.separator) {
    if (*options.separator != "," && *options.separator != ".")
      return UsageError("the separator is \",\" or \".\", not '" + *options.separator + "'",
                        kSoundHelp);
    separator = (*options.separator)[0];
  }
  plot::AudioOptions audio;
  if (options.seconds && !ReadSeconds(*options.seconds, audio.seconds))
    return UsageError("the seconds are a number from 0.1 to 60, not '" + *options.seconds + "'",
                      kSoundHelp);

  // The range as plot has it: "Inserisci X , Y" with the texts given (a
  // field left out read as its starting value typed), or the range of a
  // window that has entered none.
  plot::PlotRange range;
  if (options.xMax || options.xMin || options.yMax || options.yShift) {
    try {
      plot::ReadRange({options.xMax.value_or("1"), options.xMin.value_or("0"),
                       options.yMax.value_or("1"), options.yShift.value_or("0")},
                      separator, range);
    } catch (const std::exception& error) {
      ReportErrorBox(error);
      return kExitRangeError;
    }
  }

  std::uint8_t rejected = 0;
  const fcalcd::Formula formula = fcalcd::CheckSyntax(options.formula, rejected);
  // A rejected formula is heard as the window would play it: as silence.
  if (rejected == 1)
    std::fprintf(stderr, "F(x) errata: %s\n", TerminalText(options.formula).c_str());
  if (options.study && rejected == 0) {
    const analysis::Study study = analysis::StudyFunction(formula, range.XMin, range.XMax);
    if (study.outcome == analysis::StudyOutcome::Complete)
      audio.ticks = plot::StudyPoints(study);
    else
      std::fputs("tracciax-cli: the study stopped before it was complete: no clicks\n", stderr);
  }
  const QByteArray wav = plot::WavBytes(
      plot::AudioTrace(plot::PlaneGeometryFor(600, 450), range, formula, audio));
  if (!WriteSound(wav, *options.output)) return kExitPictureNotWritten;
  return kExitOk;
}

}  // namespace cli
