// The view's switches in the window ("Assi nell'origine", "Curva interrotta
// dove non è calcolata") and the note that says the formula field no longer
// holds the formula "Disegna" draws.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "../pdf_text.h"
#include "study_panel.h"
#include "study_runner.h"

#include "window/curve_panel.h"
#include "plot/session.h"
#include "window_driver.h"

namespace {

class ViewSwitches : public WindowDriver {
protected:
  void Trace(const QString& formula) {
    EnterFormula(formula);
    Click(window->btnDisegna);
  }

  // The same commands on a session of our own, with the switches given.
  QImage AsTyped(bool axesAtOrigin, bool gaps) {
    plot::Session session(window->Session().Geometry(), qRgb(0, 0, 0));
    session.SetAxesAtOrigin(axesAtOrigin);
    session.SetGaps(gaps);
    session.EnterRange({"2", "-0,5", "3", "0"}, ',');
    for (const char* f : {"ln(x)", "sqrt(1-x*x)"}) {
      session.Check(f);
      session.TraceFormula();
    }
    return session.Canvas().Image();
  }
};

TEST_F(ViewSwitches, RedrawTheViewAndAreRememberedOffByDefault) {
  QCheckBox* axes = window->tabPannello->AxesAtOriginBox();
  QCheckBox* gaps = window->tabPannello->GapsBox();
  EXPECT_FALSE(axes->isChecked());
  EXPECT_FALSE(gaps->isChecked());
  // Outside the controls' tab order, with Italian names for a screen reader.
  for (QCheckBox* box : {axes, gaps}) {
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(box->accessibleName().isEmpty());
  }
  EXPECT_EQ(axes->accessibleName(), "Assi nell'origine");
  EXPECT_EQ(gaps->accessibleName(), QString::fromUtf8("Curva interrotta dove non è calcolata"));

  EnterRange("2", "-0,5", "3", "0");
  for (const char* f : {"ln(x)", "sqrt(1-x*x)"}) Trace(f);
  const QImage plain = window->PlotImage();
  EXPECT_EQ(plain, AsTyped(false, false));

  axes->click();
  EXPECT_EQ(window->PlotImage(), AsTyped(true, false));
  gaps->click();
  EXPECT_EQ(window->PlotImage(), AsTyped(true, true));

  // The next window starts with both on, and draws them from the first plane.
  window = std::make_unique<utracciax::TfrmFunzioni>();
  EXPECT_TRUE(window->tabPannello->AxesAtOriginBox()->isChecked());
  EXPECT_TRUE(window->tabPannello->GapsBox()->isChecked());
  EnterRange("2", "-0,5", "3", "0");
  for (const char* f : {"ln(x)", "sqrt(1-x*x)"}) Trace(f);
  EXPECT_EQ(window->PlotImage(), AsTyped(true, true));

  // Off again: the picture the buttons have always drawn.
  window->tabPannello->AxesAtOriginBox()->click();
  window->tabPannello->GapsBox()->click();
  EXPECT_EQ(window->PlotImage(), plain);
  EXPECT_FALSE(utracciax::WindowSettings().value(utracciax::kAxesAtOriginSetting).toBool());
  EXPECT_FALSE(utracciax::WindowSettings().value(utracciax::kGapsSetting).toBool());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewSwitches, ModifiedFormulaIsSaidUntilJudgedOrTypedBack) {
  QLabel* note = window->lblFormulaModificata;
  const auto shown = [note] { return note->isVisibleTo(note->window()); };
  EXPECT_FALSE(shown());
  EXPECT_EQ(note->text(), "Formula modificata: premere Inserisci F(x) per giudicarla");
  EXPECT_FALSE(note->accessibleName().isEmpty());
  EXPECT_FALSE(note->focusPolicy() & Qt::TabFocus);
  // Clear of the readout's column and of the plot area.
  EXPECT_FALSE(note->geometry().intersects(window->tabPannello->geometry()));
  EXPECT_GE(note->geometry().left(), 104 + 600);

  EnterRange("2", "-2", "2", "0");
  EnterFormula("sin(x)");
  EXPECT_FALSE(shown());
  Type(window->txtFunzione, "cos(x)");
  EXPECT_TRUE(shown());
  // "Disegna" keeps its rule: it draws sin(x), and the note stays.
  Click(window->btnDisegna);
  EXPECT_EQ(window->Session().Curves().back().formula.Typed(), "sin(x)");
  EXPECT_TRUE(shown());
  // Back to the judged text: nothing to say.
  Type(window->txtFunzione, "sin(x)");
  EXPECT_FALSE(shown());
  Type(window->txtFunzione, "cos(x)");
  EXPECT_TRUE(shown());
  Click(window->btnInserisciFn);
  EXPECT_FALSE(shown());
  // A rejected formula is judged all the same.
  Type(window->txtFunzione, "x^2");
  EXPECT_TRUE(shown());
  Click(window->btnInserisciFn);
  EXPECT_FALSE(shown());
}

TEST_F(ViewSwitches, ExportedSheetHoldsTheFormulasAndTheStudyShown) {
  EXPECT_FALSE(window->actEsportaScheda->isEnabled());  // nothing drawn yet
  EXPECT_TRUE(window->pntPianoCartesiano->actions().contains(window->actEsportaScheda));
  EnterRange("3", "-3", "4", "0");
  for (const char* f : {"sin(x)", "x/(x-1)"}) Trace(f);
  EXPECT_TRUE(window->actEsportaScheda->isEnabled());
  QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  ASSERT_TRUE(window->pnlStudio->HasStudy());

  QTemporaryDir dir;
  const QString file = dir.filePath("scheda.pdf");
  window->ExportSheetTo(file);
  EXPECT_TRUE(boxes.empty());
  const QString text = PdfText(file);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(PdfPageSize(file).contains("(A4)"));
  EXPECT_TRUE(text.contains("sin(x)"));
  EXPECT_TRUE(text.contains("x/(x-1)"));
  EXPECT_EQ(LinesMissing(window->pnlStudio->ReportText(), text), QStringList());

  // A file that cannot be written: the box, and nothing written.
  window->ExportSheetTo(dir.filePath("manca/scheda.pdf"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes.front().find("Impossibile esportare la scheda"), std::string::npos);
}

}  // namespace
