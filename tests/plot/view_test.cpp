// View changes worked out through the scale: the fields' texts of a box, a
// zoom and a pan, what is refused, and the history of views.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plot/plane.h"
#include "plot/scale.h"
#include "plot/view.h"
#include "plot/view_history.h"

namespace plot {
// Texts in failure messages as the fields show them.
void PrintTo(const RangeTexts& t, std::ostream* os) {
  *os << '{' << t.XMax << " | " << t.XMin << " | " << t.YMax << " | " << t.YShift << '}';
}
}  // namespace plot

namespace {

using namespace plot;

const PlaneGeometry kPlane = PlaneGeometryFor(600, 450);

PlotRange Entered(const RangeTexts& texts, char separator) {
  PlotRange range;
  ReadRange(texts, separator, range);
  return range;
}

// -10 .. 10 and y -2 .. 2: a column is 1/30, a row 4/450; the centre row
// 225 is y = 0.
const RangeTexts kTen{"10", "-10", "2", "0"};

TEST(View, BoxTakesItsSidesXAndTheLargerOfItsTopAndBottomY) {
  const struct {
    const char* name;
    RangeTexts from;
    char separator;
    QRect box;
    RangeTexts view;
  } cases[] = {
      // Sides at edges 150 and 450: -5 and 5. Top edge 100: y = 125 rows =
      // 1.111; bottom edge 300: -0.667. A quarter of the new row is 0.0012,
      // so Y is written 1,11.
      {"box", kTen, ',', QRect(QPoint(150, 100), QPoint(449, 299)), {"5", "-5", "1,11", "0"}},
      // The bottom side farther from the axis than the top: its |y| counts.
      {"below the axis", kTen, ',', QRect(QPoint(0, 250), QPoint(599, 449)),
       {"10", "-10", "2", "0"}},
      // Reversed x and an upside-down plane stay so; the shift is kept.
      {"reversed", {"-10", "10", "-2", "0.5"}, '.', QRect(QPoint(150, 100), QPoint(449, 299)),
       {"-5", "5", "-1.11", "0.5"}},
      // The ends to within a quarter of the new column (0.0021 here).
      {"short ends", {"6,28", "-6,28", "1,5", "0"}, ',', QRect(QPoint(60, 50), QPoint(300, 225)),
       {"0,02", "-5,024", "1,167", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewChange change = BoxView(kPlane, Entered(c.from, c.separator), c.box, c.separator);
    EXPECT_TRUE(change.Accepted());
    EXPECT_EQ(change.view, c.view);
  }
}

TEST(View, ZoomScalesXAndYByTheStepAboutAFixedX) {
  const PlotRange ten = Entered(kTen, ',');
  EXPECT_EQ(ZoomView(kPlane, ten, 300, 1, ',').view, (RangeTexts{"8", "-8", "1,6", "0"}));
  EXPECT_EQ(ZoomView(kPlane, ten, 300, -1, ',').view, (RangeTexts{"12,5", "-12,5", "2,5", "0"}));
  EXPECT_EQ(ZoomView(kPlane, ten, 300, 2, ',').view, (RangeTexts{"6,4", "-6,4", "1,28", "0"}));
  // About edge 150 (x = -5): 15 to the right and 5 to the left shrink.
  EXPECT_EQ(ZoomView(kPlane, ten, 150, 1, ',').view, (RangeTexts{"7", "-9", "1,6", "0"}));

  // Wherever the pointer is, its x stays under it, to within the quarter
  // column the texts are rounded to (and the first column's half step).
  const PlotRange odd = Entered({"7,3", "-2,9", "0,77", "0,1"}, ',');
  for (double edge : {0.0, 13.5, 299.25, 577.0, 600.0}) {
    SCOPED_TRACE(edge);
    const double x = EdgeX(odd, XStepFor(kPlane, odd), edge);
    for (int steps : {1, -1, 3}) {
      const ViewChange change = ZoomView(kPlane, odd, edge, steps, ',');
      ASSERT_TRUE(change.Accepted());
      const PlotRange zoomed = Entered(change.view, ',');
      EXPECT_NEAR(EdgeOfX(zoomed, XStepFor(kPlane, zoomed), x), edge, 0.5) << steps;
      EXPECT_EQ(change.view.YShift, "0,1");
    }
  }
}

TEST(View, PanMovesTheXRangeByWholeColumns) {
  const PlotRange ten = Entered(kTen, ',');
  // 60 columns of 1/30: 2 to the left when the plane moves right.
  EXPECT_EQ(PanView(kPlane, ten, 60, ',').view, (RangeTexts{"8", "-12", "2", "0"}));
  EXPECT_EQ(PanView(kPlane, ten, -15, ',').view, (RangeTexts{"10,5", "-9,5", "2", "0"}));
  // Y and the shift keep every digit they had.
  const PlotRange typed = Entered({"1", "0", "1,23456789012345", "0,000123456789"}, ',');
  EXPECT_EQ(PanView(kPlane, typed, 6, ',').view,
            (RangeTexts{"0,99", "-0,01", "1,23456789012345", "0,000123456789"}));
}

TEST(View, RefusesWhatTheDoublesCannotTellApartOrHold) {
  // 1e-13 wide at 1: some 450 units in the last place.
  const PlotRange narrowX = Entered({"1.0000000000001", "1", "1", "0"}, '.');
  // 2e-9 tall about values near 1e7 (the shift): some 1100 units.
  const PlotRange narrowY = Entered({"1", "0", "1e-9", "1e7"}, '.');
  const PlotRange huge = Entered({"1.5e308", "-1.5e308", "1", "0"}, '.');
  const struct {
    const char* name;
    ViewChange change;
    ViewRefusal refusal;
  } cases[] = {
      {"zoom into a narrow x", ZoomView(kPlane, narrowX, 300, 1, '.'), ViewRefusal::TooNarrow},
      {"zoom into a narrow y", ZoomView(kPlane, narrowY, 300, 1, '.'), ViewRefusal::TooNarrow},
      {"a box of 5 columns", BoxView(kPlane, Entered({"1.00000000001", "1", "1", "0"}, '.'),
                                     QRect(0, 0, 5, 450), '.'),
       ViewRefusal::TooNarrow},
      // Widening a plane typed too narrow, or moving it, is let through.
      {"zoom out of a narrow x", ZoomView(kPlane, narrowX, 300, -1, '.'), ViewRefusal::None},
      {"pan a narrow x", PanView(kPlane, narrowX, 30, '.'), ViewRefusal::None},
      {"zoom out past the doubles", ZoomView(kPlane, huge, 300, -1, '.'), ViewRefusal::TooWide},
      {"pan past the doubles", PanView(kPlane, huge, -300, '.'), ViewRefusal::TooWide},
      {"zoom into a wide plane", ZoomView(kPlane, huge, 300, 1, '.'), ViewRefusal::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.change.refusal, c.refusal);
  }
}

TEST(View, EdgesMapBothWays) {
  const PlotRange ten = Entered(kTen, ',');
  const double step = XStepFor(kPlane, ten), yScale = YScaleFor(kPlane, ten);
  EXPECT_EQ(EdgeX(ten, step, 0), -10.0);
  EXPECT_EQ(EdgeX(ten, step, 450), 5.0);
  EXPECT_EQ(EdgeOfX(ten, step, 5.0), 450.0);
  EXPECT_EQ(EdgeY(kPlane, yScale, 225), 0.0);
  EXPECT_EQ(EdgeY(kPlane, yScale, 0), 2.0);
  EXPECT_EQ(EdgeOfY(kPlane, yScale, -2.0), 450.0);
}

TEST(ViewHistory, GoesBackAndForthAndForgetsWhatANewViewLeavesAhead) {
  const RangeTexts a{"1", "0", "1", "0"}, b{"2", "0", "1", "0"}, c{"3", "0", "1", "0"},
      d{"4", "0", "1", "0"};
  ViewHistory history;
  EXPECT_FALSE(history.Previous());
  history.Shown(a);
  EXPECT_FALSE(history.Previous());  // nothing was on the plane before
  history.Shown(b);
  history.Shown(b);  // the same view again is no step
  history.Shown(c);
  EXPECT_EQ(history.Previous(), b);
  history.WentBack();
  history.WentBack();
  EXPECT_EQ(history.Current(), a);
  EXPECT_FALSE(history.Previous());
  EXPECT_EQ(history.Next(), b);
  history.WentForward();
  EXPECT_EQ(history.Current(), b);
  EXPECT_EQ(history.Next(), c);
  history.Shown(d);
  EXPECT_FALSE(history.Next());
  EXPECT_EQ(history.Previous(), b);
}

}  // namespace
