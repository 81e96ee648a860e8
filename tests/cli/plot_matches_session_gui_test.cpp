// plot against a session driven as the window's buttons drive it: the same
// commands, the same pixels. An error that escapes a command ends the run
// there, as the error box would leave it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <exception>
#include <optional>

#include "platform/fonts.h"
#include "run_cli.h"
#include "plot/session.h"

namespace {

// Replays each row of settings, range and formulas twice, on a plot::Session inside the test and
// through the built tracciax-cli, and requires the two pictures to agree pixel for pixel.
// SessionPicture runs first because it fills in the geometry from which CliPicture makes the
// --size option. After an error both sides still give a picture, the one standing when the run
// ended, and the expected exit status tells such a run from a complete one.
struct Commands {
  const char* name;
  char separator;
  std::optional<plot::RangeTexts> range;  // none: "Disegna Assi" at start
  std::vector<std::string> formulas;
  int status;  // what plot is expected to exit with
  bool colours = false;  // "Curve a colori", --colors
  bool axesAtOrigin = false;  // "Assi nell'origine", --axes-at-origin
  bool gaps = false;          // "Curva interrotta dove non è calcolata", --gaps
};

void PrintTo(const Commands& c, std::ostream* os) { *os << c.name; }

// The plot area after the commands, pressed as the window's buttons press
// them.
QImage SessionPicture(const Commands& c, plot::PlaneGeometry& geometry) {
  platform::InstallFontSubstitutes();  // as the program's start-up does
  geometry = plot::PlaneGeometryFor(600, 450);
  plot::Session session(geometry, qRgb(240, 240, 240));
  session.SetColours(c.colours);
  session.SetAxesAtOrigin(c.axesAtOrigin);
  session.SetGaps(c.gaps);
  // One try block spans the range and the formulas, so the first error skips all that follows
  // while the canvas keeps what is already on it.
  try {
    if (c.range)
      session.EnterRange(*c.range, c.separator);
    else
      session.DrawAxes(c.separator);
    for (const std::string& formula : c.formulas) {
      // TraceFormula takes no argument and works on what Check was given, so the order matters.
      // Check's answer is not looked at: "2X" is rejected and traced all the same, as plot does.
      session.Check(formula);
      session.TraceFormula();
    }
  } catch (const std::exception&) {
  }
  return session.Canvas().Image().convertToFormat(QImage::Format_RGB32);
}

// The same commands through tracciax-cli.
QImage CliPicture(const Commands& c, const plot::PlaneGeometry& geometry, int& status) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("plot.png").toStdString();
  std::vector<std::string> args = {
      "plot", "-o", file, "--separator", std::string(1, c.separator),
      "--size", std::to_string(geometry.PlotWidth) + "x" + std::to_string(geometry.PlotHeight)};
  if (c.range) {
    for (const auto& [option, text] : {std::pair{"--xmax", c.range->XMax}, {"--xmin", c.range->XMin},
                                       {"--ymax", c.range->YMax}, {"--shift", c.range->YShift}})
      args.insert(args.end(), {option, text});
  }
  if (c.colours) args.push_back("--colors");
  if (c.axesAtOrigin) args.push_back("--axes-at-origin");
  if (c.gaps) args.push_back("--gaps");
  args.push_back("--");
  args.insert(args.end(), c.formulas.begin(), c.formulas.end());
  status = RunCli(args).status;
  return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

class PlotMatchesSession : public ::testing::TestWithParam<Commands> {};

TEST_P(PlotMatchesSession, SamePixelsAfterTheSameCommands) {
  const Commands& c = GetParam();
  plot::PlaneGeometry geometry;
  const QImage window = SessionPicture(c, geometry);
  int status = -1;
  const QImage cli = CliPicture(c, geometry, status);
  EXPECT_EQ(status, c.status);
  // This has to stop the test: the loops read both images at the window's coordinates, and a
  // picture that was not written loads as a null image of size 0 x 0.
  ASSERT_EQ(cli.size(), window.size());
  int differing = 0;
  QPoint first;
  // The count is raised only for a pixel that differs, and its old value of 0 picks out the first
  // one, going row by row from the top.
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      if (window.pixel(x, y) != cli.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
  EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
}

// The names become test names, so they must be unique and hold no blanks. In OverflowAfterACurve x
// runs from 1e199 to 1e200, so X*X is at least 1e398, past the largest double of about 1.8e308:
// the curve of -0.25 stays, X is not reached, and the status is 3.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlotMatchesSession,
    ::testing::Values(
        Commands{"StartingPlane", ',', std::nullopt, {"X", "0.25", "SQR(X)"}, 0},
        Commands{"LabelsCurvesAndRedShift", ',', plot::RangeTexts{"10", "-10", "2,5", "0,5"},
                 {"sin(x)", "1/X", "SQRT(X)", "X^(2)/10", "2X"}, 0},
        Commands{"ReversedRangePointSeparator", '.', plot::RangeTexts{"-3", "3", "-1.5", "0.2"},
                 {"EXP(X)", "TRONCA(X)", "-(X)"}, 0},
        Commands{"FarOffRows", '.', plot::RangeTexts{"1", "-1", "1", "0"},
                 {"X*1000000000", "0-X*1000000000", "0.5"}, 0},
        Commands{"ColoursAndARedShift", ',', plot::RangeTexts{"10", "-10", "2,5", "0,5"},
                 {"sin(x)", "1/X", "SQRT(X)", "X^(2)/10", "2X", "-X", "0.5", "X/3", "COS(X)"}, 0,
                 true},
        Commands{"AxesAtOriginAndGapsInAZoomedView", ',',
                 plot::RangeTexts{"2", "-0,564", "1,3", "0,25"}, {"LN(X)", "SQRT(1-X*X)", "1/X"}, 0,
                 true, true, true},
        Commands{"AxesAtOriginStartingPlane", '.', std::nullopt, {"LN(X)"}, 0, false, true},
        Commands{"GapsAloneOverTheUsualPlane", '.', plot::RangeTexts{"2", "-2", "3", "0"},
                 {"LN(X)", "SQRT(X)"}, 0, false, false, true},
        Commands{"ZeroExtentStops", ',', plot::RangeTexts{"1", "0", "0", "0"}, {"X"}, 3},
        Commands{"OverflowAfterACurve", '.', plot::RangeTexts{"1e200", "1e199", "1", "0"},
                 {"-0.25", "X*X", "X"}, 3}),
    [](const ::testing::TestParamInfo<Commands>& info) { return info.param.name; });

}  // namespace
