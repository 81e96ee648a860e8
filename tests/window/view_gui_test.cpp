// The view commands on the window: each new view is what typing its range
// into the fields, pressing "Inserisci X , Y" and then "Disegna" for each
// curve would draw, and the fields show that range.
#include <QAction>
#include <QCheckBox>
#include <QRubberBand>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "numeric/float_errors.h"
#include "plot/session.h"
#include "window_driver.h"

namespace plot {
inline void PrintTo(const RangeTexts& t, std::ostream* os) {
  *os << '{' << t.XMax << " | " << t.XMin << " | " << t.YMax << " | " << t.YShift << '}';
}
}  // namespace plot

namespace {

using plot::RangeTexts;

class Views : public WindowDriver {
protected:
  // The range and the curves the tests start from: -10 .. 10, y -2 .. 2.
  void DrawCurves() {
    EnterRange("10", "-10", "2", "0");
    for (const QString& f : formulas) {
      EnterFormula(f);
      Click(window->btnDisegna);
    }
  }

  RangeTexts Fields() const {
    return {window->txtAsseXmax->text().toStdString(), window->txtAsseXmin->text().toStdString(),
            window->txtAsseYmax->text().toStdString(),
            window->txtSpostamentoY->text().toStdString()};
  }

  // The picture of typing `view` and pressing "Inserisci X , Y", then
  // "Inserisci F(x)" and "Disegna" for each curve, on a plot area of its own.
  QImage AsTyped(const RangeTexts& view) const {
    plot::Session typed(window->Session().Geometry(), window->WindowColour().rgb());
    typed.SetColours(window->Session().Colours());
    typed.EnterRange(view, ',');
    for (const QString& f : formulas) {
      typed.Check(f.toStdString());
      try {
        typed.TraceFormula();
      } catch (const numeric::FloatError&) {  // the box; the next curve follows
      }
    }
    return typed.Canvas().Image();
  }

  void ExpectView(const RangeTexts& view) {
    EXPECT_EQ(Fields(), view);
    EXPECT_EQ(window->PlotImage(), AsTyped(view));
    EXPECT_EQ(window->Session().Curves().size(), formulas.size());
    EXPECT_TRUE(boxes.empty());
  }

  QWidget* Plot() const { return window->pntPianoCartesiano; }

  void Drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint from, QPoint to,
            bool escapeBeforeRelease = false) {
    QTest::mousePress(Plot(), button, modifiers, from);
    QTest::mouseMove(Plot(), (from + to) / 2);
    QTest::mouseMove(Plot(), to);
    // Esc as the window gets it from the keyboard, wherever the focus is.
    if (escapeBeforeRelease) QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTest::mouseRelease(Plot(), button, modifiers, to);
  }

  void Wheel(QPointF at, int angle) {
    QWheelEvent wheel(at, Plot()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(), &wheel);
    window->ShowPendingView();  // as the event loop's next turn would
  }

  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }

  std::vector<QString> formulas = {"sin(x)", "x/4"};
};

const RangeTexts kEntered{"10", "-10", "2", "0"};
// The box from pixel (150, 100) to (449, 299) of kEntered: its sides at x
// -5 and 5, its top 125 rows of 4/450 above the axis.
const RangeTexts kBox{"5", "-5", "1,11", "0"};
// A notch forward at pixel edge 150 of kBox (x = -2.5).
const RangeTexts kWheel{"3,5", "-4,5", "0,888", "0"};
// The plane of kWheel dragged 60 columns of 8/600 to the right.
const RangeTexts kPan{"2,7", "-5,3", "0,888", "0"};

TEST_F(Views, BoxWheelPanAndHistoryDrawWhatTypingTheRangeDraws) {
  DrawCurves();
  Drag(Qt::LeftButton, {}, QPoint(150, 100), QPoint(449, 299));
  ExpectView(kBox);
  Wheel(QPointF(150, 100), 120);
  ExpectView(kWheel);
  Drag(Qt::MiddleButton, {}, QPoint(300, 200), QPoint(360, 200));
  ExpectView(kPan);

  window->txtFunzione->setFocus();
  Key(Qt::Key_Left, Qt::AltModifier);
  ExpectView(kWheel);
  Key(Qt::Key_Left, Qt::AltModifier);
  ExpectView(kBox);
  Key(Qt::Key_Right, Qt::AltModifier);
  ExpectView(kWheel);
  Key(Qt::Key_0, Qt::ControlModifier);
  ExpectView(kEntered);
  Key(Qt::Key_Left, Qt::AltModifier);  // the history goes on from there
  ExpectView(kWheel);
}

TEST_F(Views, ColouredCurvesKeepTheirColoursThroughAView) {
  window->tabPannello->ColoursBox()->click();
  ASSERT_TRUE(window->Session().Colours());
  DrawCurves();
  // Two notches back about x = 5: 5 + 5 * 1.5625 and 5 - 15 * 1.5625, to
  // within a quarter of the new column (0.013).
  Wheel(QPointF(450, 10), -240);
  ExpectView({"12,8", "-18,44", "3,125", "0"});
}

TEST_F(Views, ShiftDragPansAShortDragIsAClickAndEscCallsADragOff) {
  DrawCurves();
  Drag(Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 200), QPoint(270, 200));
  const RangeTexts panned{"11", "-9", "2", "0"};
  ExpectView(panned);

  const QImage before = window->PlotImage();
  Drag(Qt::LeftButton, {}, QPoint(100, 100), QPoint(103, 97));
  Drag(Qt::LeftButton, {}, QPoint(100, 100), QPoint(300, 300), true);
  for (QRubberBand* band : Plot()->findChildren<QRubberBand*>()) EXPECT_FALSE(band->isVisible());
  Drag(Qt::MiddleButton, {}, QPoint(300, 200), QPoint(500, 200), true);
  ExpectView(panned);
  EXPECT_EQ(window->PlotImage(), before);
  EXPECT_EQ(window->History().Previous(), kEntered);
}

TEST_F(Views, ShortcutsWorkInTheFieldsAndAreDisabledWhereTheyDoNothing) {
  QAction* const zoomIn = window->actIngrandisci;
  QAction* const zoomOut = window->actRiduci;
  QAction* const back = window->actVistaPrecedente;
  QAction* const forward = window->actVistaSuccessiva;
  QAction* const entered = window->actIntervalloInserito;
  const auto enabled = [&] {
    std::vector<bool> states;
    for (QAction* a : {zoomIn, zoomOut, back, forward, entered}) states.push_back(a->isEnabled());
    return states;
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false}));
  DrawCurves();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, false}));

  // From a range field: the view's keys are not the field's own editing keys.
  window->txtAsseXmin->setFocus();
  Key(Qt::Key_Minus, Qt::ControlModifier);
  ExpectView({"12,5", "-12,5", "2,5", "0"});
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false, true}));
  Key(Qt::Key_Plus, Qt::ControlModifier);
  ExpectView(kEntered);
  Key(Qt::Key_Equal, Qt::ControlModifier);
  ExpectView({"8", "-8", "1,6", "0"});
  Key(Qt::Key_Left, Qt::AltModifier);
  ExpectView(kEntered);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(QApplication::focusWidget(), window->txtAsseXmin);

  // The context menu holds them, with their keys shown.
  const QList<QAction*> menu = Plot()->actions();
  ASSERT_GE(menu.size(), 7);
  EXPECT_EQ(menu[0], zoomIn);
  EXPECT_EQ(zoomIn->text(), "Ingrandisci");
  EXPECT_EQ(zoomIn->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
  EXPECT_EQ(menu[1], zoomOut);
  EXPECT_EQ(zoomOut->text(), "Riduci");
  EXPECT_TRUE(menu[2]->isSeparator());
  EXPECT_EQ(menu[3], back);
  EXPECT_EQ(back->text(), "Vista precedente");
  EXPECT_EQ(menu[4], forward);
  EXPECT_EQ(forward->text(), "Vista successiva");
  EXPECT_EQ(menu[5], entered);
  EXPECT_EQ(entered->text(), "Intervallo inserito");
  EXPECT_EQ(entered->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
}

// A view the doubles cannot tell apart is said on the readout's lines; the
// plane, the fields and the history stay.
TEST_F(Views, ARefusedViewIsSaidOnTheReadoutAndChangesNothing) {
  formulas = {"x"};
  EnterRange("1,0000000000001", "1", "1", "0");
  EnterFormula("x");
  Click(window->btnDisegna);
  const QImage before = window->PlotImage();
  const RangeTexts fields = Fields();
  MoveOverPlot(300, 200);
  Wheel(QPointF(300, 200), 120);
  EXPECT_EQ(Reading(),
            QString::fromUtf8("Vista non cambiata: l'intervallo\nsarebbe troppo stretto per i numeri."));
  EXPECT_EQ(Fields(), fields);
  EXPECT_EQ(window->PlotImage(), before);
  EXPECT_FALSE(window->History().Previous());
  EXPECT_FALSE(window->actIngrandisci->isEnabled());
  EXPECT_TRUE(window->actRiduci->isEnabled());
  EXPECT_TRUE(boxes.empty());
  MoveOverPlot(301, 200);  // the readout reads again
  EXPECT_TRUE(Reading().startsWith("x = "));
}

// A curve that stops on a run-time error while a view is drawn is drawn
// as far as it goes, as "Disegna" draws it; the readout says why, no box.
TEST_F(Views, ACurveThatStopsInAViewIsSaidOnTheReadout) {
  formulas = {"-0.25", "X*X"};
  EnterRange("1E200", "1E199", "1", "0");
  for (const QString& f : formulas) {
    EnterFormula(f);
    Click(window->btnDisegna);
  }
  ASSERT_EQ(boxes.size(), 1u);  // "Disegna" of X*X
  boxes.clear();
  // About x = 5.5E199: 4.5E199 and 3.6E199 on either side.
  Wheel(QPointF(300, 200), 120);
  ExpectView({"9,1E199", "1,9E199", "0,8", "0"});
  EXPECT_EQ(Reading(), "Una curva si interrompe:\nFloating point overflow");
}

// Notches that arrive before the window draws are drawn once, at the event
// loop's next turn: the fields show the view at once, the plane follows,
// and the views and the history are those of the notches one at a time.
TEST_F(Views, NotchesWithinOneTurnAreDrawnOnceAsOneAtATimeWouldDrawThem) {
  DrawCurves();
  Wheel(QPointF(150, 100), 120);
  const RangeTexts first = Fields();
  Wheel(QPointF(450, 10), -240);
  const RangeTexts second = Fields();
  Key(Qt::Key_0, Qt::ControlModifier);
  ExpectView(kEntered);

  const QImage before = window->PlotImage();
  for (const auto& [at, angle] : {std::pair{QPointF(150, 100), 120}, {QPointF(450, 10), -240}}) {
    QWheelEvent wheel(at, Plot()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(), &wheel);
  }
  EXPECT_EQ(Fields(), second);
  EXPECT_EQ(window->PlotImage(), before);  // not drawn yet
  QApplication::processEvents();
  ExpectView(second);
  Key(Qt::Key_Left, Qt::AltModifier);
  ExpectView(first);
}

// The moves of a pan are drawn as the wheel's are; its end draws the last.
TEST_F(Views, APanDrawsItsLastMoveAndKeepsItOnce) {
  DrawCurves();
  QTest::mousePress(Plot(), Qt::MiddleButton, {}, QPoint(300, 200));
  for (int x = 290; x >= 270; x -= 5) QTest::mouseMove(Plot(), QPoint(x, 200));
  QTest::mouseRelease(Plot(), Qt::MiddleButton, {}, QPoint(270, 200));
  ExpectView({"11", "-9", "2", "0"});
  EXPECT_EQ(window->History().Previous(), kEntered);
}

TEST_F(Views, NothingHappensBeforeAPlaneIsDrawn) {
  EnterFormula("x");
  Click(window->btnDisegna);
  const QImage before = window->PlotImage();
  Wheel(QPointF(300, 200), 120);
  Drag(Qt::LeftButton, {}, QPoint(100, 100), QPoint(300, 300));
  window->txtFunzione->setFocus();
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(window->PlotImage(), before);
  EXPECT_EQ(Fields(), (RangeTexts{"", "", "", "0"}));
}

}  // namespace
