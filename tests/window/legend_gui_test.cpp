// The legend beside the plot area: a row per curve of the plane, its check
// box hiding and showing it, "Curve a colori", and the values under the
// mouse, which are tracciax-cli eval's at the column's x.
#include <QCheckBox>
#include <QSettings>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "numeric/number_text.h"
#include "run_cli.h"
#include "plot/scale.h"
#include "plot/session.h"
#include "window_driver.h"

namespace {

class Legend : public WindowDriver {
protected:
  QTreeWidget* List() const { return window->tabPannello->CurveList(); }

  std::vector<QString> Column(int column) const {
    std::vector<QString> texts;
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
      texts.push_back(List()->topLevelItem(i)->text(column));
    return texts;
  }

  void Trace(const QString& formula) {
    EnterFormula(formula);
    Click(window->btnDisegna);
  }

  // Typing the range and pressing the buttons for `formulas`, on a plot
  // area of its own.
  QImage AsTyped(const plot::RangeTexts& range, const std::vector<std::string>& formulas,
                 bool colours) const {
    plot::Session typed(window->Session().Geometry(), window->WindowColour().rgb());
    typed.SetColours(colours);
    typed.EnterRange(range, ',');
    for (const std::string& f : formulas) {
      typed.Check(f);
      typed.TraceFormula();
    }
    return typed.Canvas().Image();
  }
};

TEST_F(Legend, ListsTheCurvesOfThePlaneUntilAPlaneCommand) {
  const struct {
    const char* name;
    QPushButton* utracciax::TfrmFunzioni::*button;
  } planeCommands[] = {
      {"Inserisci X , Y", &utracciax::TfrmFunzioni::btnInserisciXY},
      {"Disegna Assi", &utracciax::TfrmFunzioni::btnAssi},
      {"Cancella Funz.", &utracciax::TfrmFunzioni::btnCancella},
  };
  EnterRange("10", "-10", "2", "0");
  for (const auto& c : planeCommands) {
    SCOPED_TRACE(c.name);
    Trace("sin(x)");
    Trace("x^2");  // rejected, traced all the same
    EXPECT_EQ(Column(0), (std::vector<QString>{"sin(x)", "x^2  (errata)"}));
    Click(window.get()->*c.button);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
  }
}

TEST_F(Legend, ItsBoxesHideAndShowCurvesAndColoursAreRemembered) {
  const plot::RangeTexts range{"6,28", "-6,28", "1,5", "0"};
  EnterRange("6,28", "-6,28", "1,5", "0");
  for (const char* f : {"sin(x)", "x/4", "cos(x)"}) Trace(f);
  const QImage allBlack = window->PlotImage();

  List()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(window->PlotImage(), AsTyped(range, {"sin(x)", "cos(x)"}, false));
  List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(window->PlotImage(), allBlack);

  QCheckBox* colours = window->tabPannello->ColoursBox();
  EXPECT_FALSE(colours->isChecked());
  colours->click();
  EXPECT_EQ(window->PlotImage(), AsTyped(range, {"sin(x)", "x/4", "cos(x)"}, true));
  EXPECT_NE(window->PlotImage(), allBlack);
  // Remembered: the next window starts with colours on.
  window = std::make_unique<utracciax::TfrmFunzioni>();
  EXPECT_TRUE(window->tabPannello->ColoursBox()->isChecked());
  EXPECT_TRUE(window->Session().Colours());
  EnterRange("6,28", "-6,28", "1,5", "0");
  for (const char* f : {"sin(x)", "x/4", "cos(x)"}) Trace(f);
  EXPECT_EQ(window->PlotImage(), AsTyped(range, {"sin(x)", "x/4", "cos(x)"}, true));

  // Off again: the pixels the buttons have always drawn.
  window->tabPannello->ColoursBox()->click();
  EXPECT_EQ(window->PlotImage(), allBlack);
  EXPECT_FALSE(utracciax::WindowSettings().value(utracciax::kColoursSetting).toBool());
  EXPECT_TRUE(boxes.empty());
}

// Under the mouse, each row shows its formula at the column's x with the
// readout's rules: what tracciax-cli eval prints there, to 10 digits.
TEST_F(Legend, ValuesAreWhatTracciaxCliEvalGivesAtTheColumnsX) {
  // (X+10)^256 overflows at the last column, x = 30: the run-time error's
  // message stands in its row.
  const std::vector<std::string> formulas = {"sin(x)", "1/X", "LN(X)",
                                             "SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(X+10))))))))"};
  EnterRange("30", "-10", "2", "0");
  for (const std::string& f : formulas) Trace(QString::fromStdString(f));
  const plot::PlotRange& range = window->Session().Range();
  for (int column : {0, 149, 150, 599}) {  // column 149 is x = 0 but for rounding
    SCOPED_TRACE(column);
    MoveOverPlot(column, 100);
    const double x =
        plot::ColumnX(range, plot::XStepFor(window->Session().Geometry(), range), column);
    char xText[32];
    std::snprintf(xText, sizeof xText, "%.17g", x);
    const std::vector<QString> values = Column(1);
    ASSERT_EQ(values.size(), formulas.size());
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      const CliRun eval = RunCli({"eval", formulas[i], xText});
      ASSERT_EQ(eval.status, 0);
      std::string answer = eval.out.substr(0, eval.out.find('\n'));
      if (answer.rfind("! ", 0) == 0) {
        answer.erase(0, 2);  // the message alone
      } else if (answer != "errore") {
        answer = numeric::FloatToStrDigits(std::strtod(answer.c_str(), nullptr), 10, ',');
      }
      EXPECT_EQ(values[i].toStdString(), answer) << formulas[i] << " at " << xText;
    }
  }
  LeavePlot();
  EXPECT_EQ(Column(1), (std::vector<QString>(formulas.size())));
}

// The panel stands right of the plot area below the readout, clear of the
// 37 controls and of the notes on the formula (y 362-458), and no part of
// it is reached with Tab. The legend is its first tab, the study its second.
TEST_F(Legend, StandsApartFromTheControlsAndTheirTabOrder) {
  QTabWidget* panel = window->tabPannello;
  EXPECT_EQ(panel->objectName(), "tabPannello");
  EXPECT_EQ(panel->count(), 2);
  EXPECT_EQ(panel->tabText(0), "Curve");
  EXPECT_NE(panel->parent(), window->Content());
  EXPECT_EQ(panel->geometry(), QRect(720, 460, 310, 238));
  for (QWidget* control : window->Content()->findChildren<QWidget*>())
    EXPECT_FALSE(control->geometry().intersects(panel->geometry()))
        << control->objectName().toStdString();
  EXPECT_EQ(window->Content()->children().size(), 37);
  for (QWidget* part : panel->findChildren<QWidget*>())
    EXPECT_FALSE(part->focusPolicy() & Qt::TabFocus) << part->objectName().toStdString();
  // The restored window shows it whole.
  EXPECT_LE(panel->geometry().bottom(), 706);
}

}  // namespace
