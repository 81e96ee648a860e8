// "Studio di f(x)" in the window: the report in its panel with either
// separator, a row that puts the readout at its point, "Copia studio", the
// marks over the picture and never in it, "Disegna f′" drawing the
// derivative as typed by hand, the study following the view, the cancel of
// a long study, and a rejected formula left unstudied.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QTabWidget>

#include "field_limit.h"
#include "formula_help.h"
#include "plot/marks.h"
#include "analysis/study.h"
#include "study_panel.h"
#include "analysis/study_report.h"
#include "study_runner.h"
#include "window_driver.h"

namespace {

using utracciax::StudyPanel;

class Study : public WindowDriver {
protected:
  StudyPanel& Panel() { return *window->pnlStudio; }

  // Ctrl+T from the formula field, then the study's end.
  void StudyNow() {
    QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  }

  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < Panel().lstStudio->count(); ++i) rows << Panel().lstStudio->item(i)->text();
    return rows;
  }

  void ClickRow(const QString& text) {
    const QList<QListWidgetItem*> found = Panel().lstStudio->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QListWidget* list = Panel().lstStudio;
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[0]).center());
  }

  // What the plot area shows on the screen.
  QImage Shown() {
    return window->pntPianoCartesiano->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // SQR(X)-1 over -2 .. 2, y to 3: its zeros at x = ±1 are columns 149 and
  // 449 (steps of 1/150), on row 225.
  void StudyParabola() {
    EnterRange("2", "-2", "3", "0");
    EnterFormula("sqr(x)-1");
    StudyNow();
  }
};

TEST_F(Study, ShowsTheReportWithTheLocalesSeparatorAndCopiesIt) {
  EXPECT_FALSE(window->actStudio->isEnabled());  // no plane yet
  EnterRange("2", "-2", "3", "0");
  EXPECT_TRUE(window->actStudio->isEnabled());
  EXPECT_EQ(window->actStudio->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
  EXPECT_TRUE(window->pntPianoCartesiano->actions().contains(window->actStudio));

  const analysis::Study expected =
      analysis::StudyFunction(fcalcd::CheckSyntax("sqr(x)-2"), -2, 2);
  for (const char separator : {',', '.'}) {
    SCOPED_TRACE(separator);
    platform::SetDecimalSeparator(separator);
    EnterFormula("sqr(x)-2");
    StudyNow();
    const QString root = separator == ',' ? "1,414213562" : "1.414213562";
    const QStringList rows = Rows();
    EXPECT_EQ(rows.value(0), "Studio di f(x) = sqr(x)-2 in [-2; 2]");
    EXPECT_TRUE(rows.contains("  zero in x = -" + root + " (attraversa l'asse)")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("  zero in x = " + root + " (attraversa l'asse)"));
    EXPECT_TRUE(rows.contains("  minimo relativo in x = 0: f(x) = -2"));
    EXPECT_EQ(Panel().lblDerivata->text(), QString::fromUtf8("f′(x) = 2*X"));
    EXPECT_EQ(Panel().lblDerivataSeconda->text(), QString::fromUtf8("f″(x) = 2"));

    QApplication::clipboard()->clear();
    Click(Panel().btnCopiaStudio);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromStdString(analysis::StudyReportText(expected, separator)));
  }
  EXPECT_TRUE(boxes.empty());
}

// The row of a point puts the readout where the mouse over the point's
// mark would: the column whose x is nearest, the row of its value.
TEST_F(Study, ARowPutsTheReadoutAtItsPoint) {
  StudyParabola();
  ClickRow("  zero in x = 1 (attraversa l'asse)");
  const QString reading = Reading();
  EXPECT_TRUE(reading.startsWith("x = 1\ny = 0\n")) << reading.toStdString();
  const std::vector<QPoint>& marks = window->pntPianoCartesiano->Marks();
  ASSERT_TRUE(window->pntPianoCartesiano->ChosenMark().has_value());
  EXPECT_EQ(marks[*window->pntPianoCartesiano->ChosenMark()], QPoint(449, 225));
  MoveOverPlot(449, 225);
  EXPECT_EQ(Reading(), reading);

  // A heading is no point: the readout stays.
  ClickRow("Dominio");
  EXPECT_EQ(Reading(), reading);
}

// The marks are shown over the picture: the picture the commands keep, and
// copy, is today's, unless "Includi i segni dello studio" asks for them;
// then the copy is what the screen shows. A plane drawn afresh has none.
TEST_F(Study, MarksGoOverThePictureNotIntoIt) {
  EnterRange("2", "-2", "3", "0");
  EnterFormula("sqr(x)-1");
  Click(window->btnDisegna);
  const QImage drawn = window->PlotImage();
  StudyNow();
  EXPECT_EQ(window->PlotImage(), drawn);
  const QImage shown = Shown();
  // The zero at x = 1: its diamond's top corner, 5 rows up; the curve
  // through its middle stays.
  EXPECT_EQ(shown.pixel(449, 220), plot::kMarkColour);
  EXPECT_NE(drawn.pixel(449, 220), plot::kMarkColour);
  EXPECT_EQ(shown.pixel(449, 225), drawn.pixel(449, 225));

  QApplication::clipboard()->clear();
  window->actCopiaImmagine->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), drawn);
  QTest::mouseClick(window->pnlStudio->chkIncludiSegni, Qt::LeftButton);
  window->actCopiaImmagine->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);

  for (QPushButton* plane : {window->btnAssi, window->btnCancella}) {
    StudyNow();
    ASSERT_FALSE(window->pntPianoCartesiano->Marks().empty());
    Click(plane);
    EXPECT_TRUE(window->pntPianoCartesiano->Marks().empty());
    EXPECT_EQ(Panel().lstStudio->count(), 0);
    EXPECT_EQ(Shown(), window->PlotImage());
  }
}

// "Disegna f′" types f′ into the formula field, judges it and traces it:
// the curves of the plane grow by one, with the pixels of typing it by hand.
TEST_F(Study, DrawingTheDerivativeIsTypingItByHand) {
  StudyParabola();
  Click(window->btnDisegna);
  ASSERT_EQ(window->Session().Curves().size(), 1u);
  Click(Panel().btnDisegnaDerivata);
  EXPECT_EQ(window->txtFunzione->text(), "2*X");
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  ASSERT_EQ(window->Session().Curves().size(), 2u);
  EXPECT_EQ(window->Session().Curves().back().formula.Typed(), "2*X");
  const QImage withDerivative = window->PlotImage();
  EXPECT_FALSE(Panel().lstStudio->count() == 0);  // the study stays

  Click(window->btnAssi);
  EnterFormula("sqr(x)-1");
  Click(window->btnDisegna);
  EnterFormula("2*X");
  Click(window->btnDisegna);
  EXPECT_EQ(window->PlotImage(), withDerivative);
  EXPECT_TRUE(boxes.empty());
}

// A view change makes the study again over the new range.
TEST_F(Study, FollowsTheView) {
  StudyParabola();
  EnterRange("2", "0", "3", "0");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  const QStringList rows = Rows();
  EXPECT_EQ(rows.value(0), "Studio di f(x) = sqr(x)-1 in [0; 2]");
  EXPECT_FALSE(rows.contains("  zero in x = -1 (attraversa l'asse)"));
  EXPECT_TRUE(rows.contains("  zero in x = 1 (attraversa l'asse)"));
}

// A view change (the wheel, a box, a pan, the history) is a new range too:
// the study follows it, with the range written into the fields.
TEST_F(Study, FollowsAZoomAndGoingBack) {
  StudyParabola();
  const QString before = Rows().value(0);
  window->actIngrandisci->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  const QString zoomed = Rows().value(0);
  EXPECT_NE(zoomed, before);
  EXPECT_TRUE(zoomed.endsWith(QStringLiteral("[") + window->txtAsseXmin->text() + "; " +
                              window->txtAsseXmax->text() + "]"))
      << zoomed.toStdString();
  window->actVistaPrecedente->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  EXPECT_EQ(Rows().value(0), before);
}

// A study of a formula as long as the field holds (a few seconds) is
// stopped by "Annulla" or by Esc wherever the focus is: the panel says so at
// once, and the study's thread ends, cancelled rather than complete. The
// window answers meanwhile: the progress bar moves.
TEST_F(Study, ALongStudyIsCancelledByAnnullaOrEsc) {
  std::string formula = "0";
  while (formula.size() + 7 <= static_cast<std::size_t>(utracciax::kFieldMaxLength))
    formula += "+SIN(X)";
  EnterRange("10", "-10", "3", "0");
  window->txtFunzione->setText(QString::fromLatin1(formula.c_str()));
  Click(window->btnInserisciFn);
  ASSERT_EQ(window->txtValidita->text(), "F(x) esatta");

  std::vector<analysis::StudyOutcome> ended;
  QObject::connect(&window->Studies(), &utracciax::StudyRunner::StudyEnded,
                   [&](analysis::StudyOutcome outcome) { ended.push_back(outcome); });
  // Annulla, then Esc in the formula field and in the report's list.
  for (QWidget* escIn : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(window->txtFunzione),
                         static_cast<QWidget*>(Panel().lstStudio)}) {
    SCOPED_TRACE(escIn ? escIn->objectName().toStdString() : "Annulla");
    ended.clear();
    QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
    // A second study at once: the first is cancelled.
    QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel().barStudio->value() > 0; }, 30'000));
    ASSERT_TRUE(window->Studies().Studying());
    if (escIn) {
      escIn->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(escIn, Qt::Key_Escape);
    } else {
      Click(Panel().btnAnnulla);
    }
    EXPECT_FALSE(window->Studies().Studying());
    EXPECT_EQ(Rows().value(1), "  studio annullato");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Studies().Pending() == 0; }, 30'000));
    EXPECT_EQ(ended, std::vector<analysis::StudyOutcome>(2, analysis::StudyOutcome::Cancelled));
    EXPECT_TRUE(window->pntPianoCartesiano->Marks().empty());
  }
}

TEST_F(Study, ARejectedFormulaIsNotStudied) {
  EnterRange("2", "-2", "3", "0");
  window->actStudio->trigger();  // nothing judged yet
  EXPECT_EQ(Rows().value(0), "Nessuna formula da studiare:");
  EnterFormula("x^2");
  window->actStudio->trigger();
  EXPECT_EQ(Rows(), QStringList({"F(x) errata: la formula non viene studiata",
                                 "  Errore al carattere 3: '2'"}));
  EXPECT_EQ(window->Studies().Pending(), 0);
  EXPECT_FALSE(Panel().btnDisegnaDerivata->isEnabled());
  EXPECT_FALSE(Panel().btnCopiaStudio->isEnabled());
}

// The panel stands right of the plot area below the notes, out of the
// controls' tab order, and its access keys are none of the window's.
TEST_F(Study, ThePanelKeepsOutOfTheControlsWay) {
  EXPECT_EQ(window->tabPannello->geometry(), QRect(720, 460, 310, 238));
  EXPECT_EQ(window->tabPannello->tabText(window->tabPannello->indexOf(window->pnlStudio)), "Studio");
  for (QWidget* w : window->tabPannello->findChildren<QWidget*>())
    EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
  for (const QWidget* note : {static_cast<QWidget*>(window->lblLettura),
                              static_cast<QWidget*>(window->lblErroreFormula),
                              static_cast<QWidget*>(window->formulaHelp),
                              window->findChild<QWidget*>("lblTestoTroncato")})
    EXPECT_FALSE(note->geometry().intersects(window->tabPannello->geometry()));
  EXPECT_EQ(window->Content()->children().size(), 37);

  QStringList keys;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const qsizetype amp = b->text().indexOf('&');
    if (amp >= 0) keys << b->text().mid(amp + 1, 1).toUpper();
  }
  keys.sort();
  EXPECT_EQ(keys, QStringList({"A", "C", "D", "E", "F", "G", "I", "L", "N", "O", "S", "U"}));
}

}  // namespace
