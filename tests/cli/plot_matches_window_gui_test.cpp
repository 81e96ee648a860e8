// plot against the window: the same commands on both, the same pixels. The
// window's handlers are called as its buttons call them; an error that
// escapes one ends the run there, as the error box would leave it.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <exception>
#include <optional>

#include "fonts.h"
#include "frm_funzioni.h"
#include "locale_separator.h"
#include "module_state.h"
#include "run_cli.h"

namespace {

// Drives a TfrmFunzioni window and the built tracciax-cli with the same range and formulas, and
// compares the plot areas pixel by pixel. The window side works through shared module state and a
// decimal separator set outside the window, while the program runs as a process of its own and
// gets everything as arguments. WindowPicture goes first, as the size of its plot area becomes the
// program's --size.
struct Commands {
  const char* name;
  char separator;
  std::optional<utracciax::RangeTexts> range;  // none: "Disegna Assi" at start
  std::vector<std::string> formulas;
  int status;  // what plot is expected to exit with
};

void PrintTo(const Commands& c, std::ostream* os) { *os << c.name; }

// The window's plot area after the commands.
QImage WindowPicture(const Commands& c, utracciax::PlaneGeometry& geometry) {
  platform::InstallFontSubstitutes();  // as the program's start-up does
  // Module state is not owned by the window, so each case resets it, and sets the separator,
  // before the window is built; otherwise a range from the case before could carry over.
  utracciax::ResetModule();
  platform::SetDecimalSeparator(c.separator);
  utracciax::TfrmFunzioni window;
  geometry = utracciax::Module().PlaneGeometry;
  try {
    if (c.range) {
      // The handlers take no arguments: the texts must stand in the fields before the click that
      // uses them.
      window.txtAsseXmax->setText(QString::fromLatin1(c.range->XMax.c_str()));
      window.txtAsseXmin->setText(QString::fromLatin1(c.range->XMin.c_str()));
      window.txtAsseYmax->setText(QString::fromLatin1(c.range->YMax.c_str()));
      window.txtSpostamentoY->setText(QString::fromLatin1(c.range->YShift.c_str()));
      window.btnInserisciXYClick();
    } else {
      window.btnAssiClick();
    }
    for (const std::string& formula : c.formulas) {
      window.txtFunzione->setText(QString::fromLatin1(formula.c_str()));
      // Both clicks come for each formula, whatever the first one finds, so the rejected "2X" is
      // still drawn and plot must exit with 0.
      window.btnInserisciFnClick();
      window.btnDisegnaClick();
    }
  } catch (const std::exception&) {
  }
  return window.PlotImage().convertToFormat(QImage::Format_RGB32);
}

// The same commands through tracciax-cli.
QImage CliPicture(const Commands& c, const utracciax::PlaneGeometry& geometry, int& status) {
  // The folder and the picture in it are deleted on return, so the image is loaded into memory
  // before that.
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
  // Formulas such as "-(X)" and "-0.25" begin with a dash, so they are passed after the end of the
  // options.
  args.push_back("--");
  args.insert(args.end(), c.formulas.begin(), c.formulas.end());
  status = RunCli(args).status;
  return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

class PlotMatchesWindow : public ::testing::TestWithParam<Commands> {};

TEST_P(PlotMatchesWindow, SamePixelsAfterTheSameCommands) {
  const Commands& c = GetParam();
  utracciax::PlaneGeometry geometry;
  const QImage window = WindowPicture(c, geometry);
  int status = -1;
  const QImage cli = CliPicture(c, geometry, status);
  EXPECT_EQ(status, c.status);
  ASSERT_EQ(cli.size(), window.size());
  int differing = 0;
  QPoint first;
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      if (window.pixel(x, y) != cli.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
  EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
}

// In ZeroExtentStops YMax is "0", so the plane has no height and the error comes before X is
// traced; the comparison is then of what stands without the curve, and plot exits with 3.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlotMatchesWindow,
    ::testing::Values(
        Commands{"StartingPlane", ',', std::nullopt, {"X", "0.25", "SQR(X)"}, 0},
        Commands{"LabelsCurvesAndRedShift", ',', utracciax::RangeTexts{"10", "-10", "2,5", "0,5"},
                 {"sin(x)", "1/X", "SQRT(X)", "X^(2)/10", "2X"}, 0},
        Commands{"ReversedRangePointSeparator", '.', utracciax::RangeTexts{"-3", "3", "-1.5", "0.2"},
                 {"EXP(X)", "TRONCA(X)", "-(X)"}, 0},
        Commands{"FarOffRows", '.', utracciax::RangeTexts{"1", "-1", "1", "0"},
                 {"X*1000000000", "0-X*1000000000", "0.5"}, 0},
        Commands{"ZeroExtentStops", ',', utracciax::RangeTexts{"1", "0", "0", "0"}, {"X"}, 3},
        Commands{"OverflowAfterACurve", '.', utracciax::RangeTexts{"1e200", "1e199", "1", "0"},
                 {"-0.25", "X*X", "X"}, 3}),
    [](const ::testing::TestParamInfo<Commands>& info) { return info.param.name; });

}  // namespace
