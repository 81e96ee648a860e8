// A burst of wheel notches over many curves: the notches that arrive
// before the window gets to draw are drawn once, and the view is the one
// they give one at a time. Prints how long the window took to answer (a
// measure, not a limit).
#include <QElapsedTimer>
#include <QWheelEvent>
#include <cstdio>

#include "plot/view.h"
#include "window_driver.h"

namespace {

TEST_F(WindowDriver, ABurstOfNotchesOverManyCurvesEndsOnTheViewTheyGiveOneByOne) {
  constexpr int kCurves = 200;
  constexpr int kNotches = 200;
  Type(window->txtAsseXmax, "10");
  Type(window->txtAsseXmin, "-10");
  Type(window->txtAsseYmax, "2");
  Type(window->txtSpostamentoY, "0");
  Click(window->btnInserisciXY);
  for (int k = 1; k <= kCurves; ++k) {
    window->txtFunzione->setText(QStringLiteral("sin(x)+x/%1").arg(k));
    Click(window->btnInserisciFn);
    Click(window->btnDisegna);
  }
  ASSERT_EQ(window->Session().Curves().size(), static_cast<std::size_t>(kCurves));

  // Forward at one pointer's x, then back at another's, one notch an event.
  struct Notch {
    double x;
    int steps;
  };
  std::vector<Notch> notches;
  for (int i = 0; i < kNotches; ++i) notches.push_back(i < kNotches / 2 ? Notch{150, 1} : Notch{420, -1});
  // The views one at a time, each from the one before.
  plot::PlotRange range = window->Session().Range();
  plot::RangeTexts last;
  for (const Notch& notch : notches) {
    const plot::ViewChange change =
        plot::ZoomView(window->Session().Geometry(), range, notch.x, notch.steps, ',');
    ASSERT_TRUE(change.Accepted());
    last = change.view;
    plot::ReadRange(last, ',', range);
  }

  QWidget* plot = window->pntPianoCartesiano;
  QElapsedTimer clock;
  clock.start();
  for (const Notch& notch : notches) {
    const QPointF at(notch.x, 200);
    QCoreApplication::postEvent(
        plot, new QWheelEvent(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120 * notch.steps),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
  }
  // Until the event loop has nothing left to do.
  for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
  const qint64 elapsed = clock.elapsed();
  std::printf("%d notches over %d curves: the window answered in %lld ms\n", kNotches, kCurves,
              static_cast<long long>(elapsed));

  EXPECT_EQ(window->txtAsseXmax->text().toStdString(), last.XMax);
  EXPECT_EQ(window->txtAsseXmin->text().toStdString(), last.XMin);
  EXPECT_EQ(window->txtAsseYmax->text().toStdString(), last.YMax);
  EXPECT_EQ(window->txtSpostamentoY->text().toStdString(), last.YShift);
  plot::Session typed(window->Session().Geometry(), window->WindowColour().rgb());
  typed.EnterRange(last, ',');
  for (int k = 1; k <= kCurves; ++k) {
    typed.Check(QStringLiteral("sin(x)+x/%1").arg(k).toStdString());
    typed.TraceFormula();
  }
  EXPECT_EQ(window->PlotImage(), typed.Canvas().Image());
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
