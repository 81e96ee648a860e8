// plot: the window's commands in the window's order, on a session of our
// own, written out as a PNG or an SVG. Range entry (or "Disegna Assi" when
// no range text is given), then "Inserisci F(x)" and "Disegna" for each
// formula.
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

#include "error_box.h"
#include "exit_status.h"
#include "platform/fonts.h"
#include "platform/locale_separator.h"
#include "platform/picture_files.h"
#include "plot_options.h"
#include "plot/session.h"
#include "analysis/study.h"
#include "analysis/study_report.h"
#include "plot/worksheet.h"
#include "terminal_text.h"
#include "usage.h"
#include "warm_heap.h"
#include "work_input.h"

namespace cli {

// Standard error belongs to our own messages, which scripts read line by
// line: Qt's warnings about the session (no XDG_RUNTIME_DIR and the like)
// are dropped, its critical and fatal messages kept.
static void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "tracciax-cli: %s\n", message.toLocal8Bit().constData());
}

// "I&nserisci   X , Y" with the given texts, a field left out read as its
// starting value typed ("1", "0", "1", "0"); "Disegna Assi" when none is
// given. A text that does not convert ends the run with no plane drawn.
static bool DrawPlane(plot::Session& session, const PlotOptions& options, char separator) {
  if (!options.AnyRangeText()) {
    session.DrawAxes(separator);
    return true;
  }
  try {
    session.EnterRange({options.xMax.value_or("1"), options.xMin.value_or("0"),
                        options.yMax.value_or("1"), options.yShift.value_or("0")},
                       separator);
    return true;
  } catch (const std::exception& error) {
    ReportErrorBox(error);
    return false;
  }
}

// Check and trace of each formula in turn, the curves piling up. A rejected
// formula is traced all the same, as the window does. An error ends the run.
static int TraceFormulas(plot::Session& session, const std::vector<std::string>& formulas) {
  for (const std::string& formula : formulas) {
    if (session.Check(formula).SyntaxError() == 1)
      std::fprintf(stderr, "F(x) errata: %s\n", TerminalText(formula).c_str());
    try {
      session.TraceFormula();
    } catch (const std::exception& error) {
      ReportErrorBox(error);
      return kExitRunError;
    }
  }
  return kExitOk;
}

// A saved work, drawn as the window opens it: its plane, each curve
// checked and traced, then the hidden ones hidden and the rest drawn again.
// A curve stopped by an error leaves the others drawn, as in the window; the
// first error is reported and ends the run with its status once all are.
static int DrawWork(plot::Session& session, plot::Work work, char separator) {
  plot::UseSeparator(work, separator);
  try {
    if (work.plane == plot::WorkPlane::View)
      session.EnterRange(*work.current, separator);
    else if (work.plane == plot::WorkPlane::Axes)
      session.DrawAxes(separator);
  } catch (const std::exception& error) {
    ReportErrorBox(error);
    return kExitRangeError;
  }
  int status = kExitOk;
  const auto run = [&status](const std::function<void()>& command) {
    try {
      command();
    } catch (const std::exception& error) {
      if (status == kExitOk) ReportErrorBox(error);
      status = kExitRunError;
    }
  };
  bool anyHidden = false;
  for (const plot::WorkCurve& curve : work.curves) {
    if (session.Check(curve.typed).SyntaxError() == 1)
      std::fprintf(stderr, "F(x) errata: %s\n", TerminalText(curve.typed).c_str());
    run([&session] { session.TraceFormula(); });
    anyHidden = anyHidden || !curve.shown;
  }
  if (anyHidden) {
    for (std::size_t i = 0; i < work.curves.size(); ++i)
      if (!work.curves[i].shown) session.SetShown(i, false);
    run([&session, separator] { session.Redraw(separator); });
  }
  return status;
}

// What plot and sheet both draw: the work, or the range and each FORMULA in
// turn, with the options' colours and view. The status of TraceFormulas or
// DrawWork; kExitRangeError when a range text does not convert.
static int DrawOptions(plot::Session& session, const PlotOptions& options,
                       const plot::Work& work, char separator) {
  session.SetColours(options.colours || (options.work && work.colours));
  session.SetAxesAtOrigin(options.axesAtOrigin || (options.work && work.axesAtOrigin.value_or(false)));
  session.SetGaps(options.gaps || (options.work && work.gaps.value_or(false)));
  if (options.work) return DrawWork(session, work, separator);
  if (!DrawPlane(session, options, separator)) return kExitRangeError;
  return TraceFormulas(session, options.formulas);
}

// Text needs a QGuiApplication, and this program needs no display: the
// offscreen platform, whatever the environment asks for. Qt sees none of
// our arguments, so no formula is ever taken for one of its options.
class OffscreenGui {
public:
  OffscreenGui() : application_((Prepare(), argc_), argv_) { platform::InstallFontSubstitutes(); }

private:
  static void Prepare() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
  }
  int argc_ = 1;
  char programName_[13] = "tracciax-cli";
  char* argv_[2] = {programName_, nullptr};
  QGuiApplication application_;
};

// A file is written whole or not at all (WriteWholeFile), so a failed write
// leaves no half picture and an existing FILE untouched.
// Standard output gets the bytes as they are; a reader that has gone away
// is a failed write like any other, not a signal that ends the program.
static bool WritePicture(const QByteArray& bytes, const PlotOptions& options,
                         const char* what = "the picture") {
  if (options.ToStandardOutput()) {
    std::signal(SIGPIPE, SIG_IGN);
    const bool written =
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
            static_cast<std::size_t>(bytes.size()) &&
        std::fflush(stdout) == 0;
    if (!written)
      std::fprintf(stderr, "tracciax-cli: cannot write %s to standard output\n", what);
    return written;
  }
  QString reason;
  if (platform::WriteWholeFile(QString::fromLocal8Bit(options.output.c_str()), bytes, reason))
    return true;
  std::fprintf(stderr, "tracciax-cli: cannot write %s to '%s': %s\n", what,
               TerminalText(options.output).c_str(), reason.toLocal8Bit().constData());
  return false;
}

int RunPlot(const Arguments& args) {
  PlotOptions options;
  std::string problem;
  if (!ReadPlotOptions(args, options, problem)) return UsageError(problem, kPlotHelp);
  if (options.help) return ShowHelp(kPlotHelp);
  // A picture's bytes would only garble a terminal, as gzip will not write
  // compressed data to one.
  if (options.ToStandardOutput() && isatty(STDOUT_FILENO))
    return UsageError("the picture is not written to a terminal: redirect standard output, "
                      "or give -o FILE",
                      kPlotHelp);

  const char separator = options.separator.value_or(platform::DecimalSeparator());
  plot::Work work;
  if (options.work && !ReadWorkArgument(*options.work, work)) return kExitWorkUnreadable;

  // What the run allocates: Qt's and fontconfig's set-up (about 1 MB), then
  // for each pixel its 4 bytes, the PNG encoder's palette index and a byte
  // of room. Made ready in one call, it keeps a plot about a tenth faster
  // against gnuplot (bench/cli/vs_gnuplot.sh: 0.84-0.85 with it, 0.93-1.0
  // without, on the 2-core VM).
  const std::size_t pixels = static_cast<std::size_t>(options.width) * options.height;
  WarmHeap(std::min<std::size_t>((2u << 20) + 6 * pixels, 64u << 20));

  const OffscreenGui gui;

  // The plot area as the window has it, white before the plane covers it.
  plot::Session session(plot::PlaneGeometryFor(options.width, options.height), plot::kWhite);
  const int status = DrawOptions(session, options, work, separator);
  if (status == kExitRangeError) return status;
  const bool written =
      WritePicture(platform::PictureBytes(session.Canvas(), options.Format()), options);

  // Nothing is left to do. Taking Qt down (the platform plugin unloaded, the
  // font database freed, every library's destructors run) would add some
  // 2 ms to a 45 ms run; the process ends here, its output flushed.
  std::fflush(nullptr);
  std::_Exit(written ? status : kExitPictureNotWritten);
}

// sheet: the same commands as plot, the picture laid out on an A4 PDF with
// the formulas and, with --study, the study of the last formula over the
// range, as "Studio di f(x)" studies the one last judged.
int RunSheet(const Arguments& args) {
  PlotOptions options;
  std::string problem;
  if (!ReadPlotOptions(args, options, problem, true)) return UsageError(problem, kSheetHelp);
  if (options.help) return ShowHelp(kSheetHelp);
  if (options.ToStandardOutput() && isatty(STDOUT_FILENO))
    return UsageError("the sheet is not written to a terminal: redirect standard output, "
                      "or give -o FILE",
                      kSheetHelp);
  const char separator = options.separator.value_or(platform::DecimalSeparator());
  plot::Work work;
  if (options.work && !ReadWorkArgument(*options.work, work)) return kExitWorkUnreadable;

  const OffscreenGui gui;

  plot::Session session(plot::PlaneGeometryFor(options.width, options.height), plot::kWhite);
  const int status = DrawOptions(session, options, work, separator);
  if (status == kExitRangeError) return status;

  QString study;
  if (options.study && (options.work || !options.formulas.empty())) {
    if (!session.Formula().Accepted()) {
      std::fputs("tracciax-cli: the last formula is rejected, so it is not studied\n", stderr);
    } else {
      const analysis::Study result = analysis::StudyFunction(
          session.Formula(), session.Range().XMin, session.Range().XMax);
      if (result.outcome == analysis::StudyOutcome::Complete)
        study = QString::fromStdString(analysis::StudyReportText(result, separator));
      else
        std::fputs("tracciax-cli: the study stopped before it was complete: not on the sheet\n",
                   stderr);
    }
  }
  const QByteArray pdf = plot::WorksheetPdf(plot::WorksheetOf(session, study));
  const bool written = !pdf.isEmpty() && WritePicture(pdf, options, "the sheet");
  std::fflush(nullptr);
  return written ? status : kExitPictureNotWritten;
}

}  // namespace cli
