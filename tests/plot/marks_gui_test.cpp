// The study's marks over the plane: the column nearest an x (the inverse of
// the trace's columns), the pixel of a point as the trace draws it, and the
// marks' own pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas.h"
#include "engine/fcalcd.h"
#include "plot/marks.h"
#include "plot/plane.h"
#include "plot/scale.h"
#include "plot/trace.h"

namespace {

using namespace plot;

const PlaneGeometry kPlane = PlaneGeometryFor(600, 450);

PlotRange Range(double xMax, double xMin, double yMax, double yShift) {
  return {xMax, xMin, yMax, -yMax, yShift};
}

QRgb At(const platform::Canvas& canvas, int x, int y) { return canvas.Image().pixel(x, y); }

// Every column's own x finds that column, and an x a little off it too, in
// a range of exact steps (1/8) and one whose steps round (1/30, the
// columns' x drifting from c/30 by the sums' rounding).
TEST(ColumnNearestX, FindsTheColumnTheTraceEvaluatesNearest) {
  for (const PlotRange& range : {Range(75, 0, 1, 0), Range(10, -10, 1, 0)}) {
    const double step = XStepFor(kPlane, range);
    for (std::int32_t c = 0; c <= kPlane.PlotWidth; ++c) {
      const double x = ColumnX(range, step, c);
      ASSERT_EQ(ColumnNearestX(kPlane, range, x), c) << "column " << c;
      ASSERT_EQ(ColumnNearestX(kPlane, range, x + 0.4 * step), c) << "column " << c;
      ASSERT_EQ(ColumnNearestX(kPlane, range, x - 0.4 * step), c) << "column " << c;
    }
  }
  const PlotRange exact = Range(75, 0, 1, 0);
  // Halfway between columns 0 (x = 1/8) and 1 (2/8): the lower one.
  EXPECT_EQ(ColumnNearestX(kPlane, exact, 0.1875), 0);
  // Beyond the ends, the end columns: XMin itself lies a step before column
  // 0, and the trace's last column, 600, a step past XMax.
  EXPECT_EQ(ColumnNearestX(kPlane, exact, 0), 0);
  EXPECT_EQ(ColumnNearestX(kPlane, exact, -1e300), 0);
  EXPECT_EQ(ColumnNearestX(kPlane, exact, 75), 599);
  EXPECT_EQ(ColumnNearestX(kPlane, exact, 100), 600);
}

// A mark sits on the curve's own pixel: X-40 is 4 at x = 44, column 351 of
// steps 1/8, row 225 - 8 for rows of 1/2; a shift of 5 moves it 10 rows up.
TEST(MarkPixel, IsThePixelTheTraceDrawsThePointOn) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax("X-40");
  for (const double shift : {0.0, 5.0}) {
    SCOPED_TRACE(shift);
    const PlotRange range = Range(75, 0, 112.5, shift);
    platform::Canvas canvas(600, 450, kWhite);
    TraceState state;
    TraceCurve(canvas, kPlane, range, formula, state);
    const std::optional<QPoint> pixel = MarkPixel(kPlane, range, 44, 4);
    ASSERT_TRUE(pixel.has_value());
    EXPECT_EQ(*pixel, QPoint(351, shift == 0 ? 217 : 207));
    EXPECT_EQ(At(canvas, pixel->x(), pixel->y()), kBlack);
    // Off the columns' x, the nearest column.
    EXPECT_EQ(*MarkPixel(kPlane, range, 44.06, 4), *pixel);
  }
  // No mark off the plot area, nor where rows stand for no value.
  EXPECT_FALSE(MarkPixel(kPlane, Range(75, 0, 112.5, 0), 40, 113));
  EXPECT_FALSE(MarkPixel(kPlane, Range(75, 0, 112.5, 0), 76, 0));
  EXPECT_FALSE(MarkPixel(kPlane, Range(75, 0, 0, 0), 40, 0));
}

// Two diamonds of radius 5 and 4 about each point, the chosen one with a
// third of radius 8; the centre and the inside keep what was there.
TEST(DrawMarks, DrawsHollowDiamondsAndKeepsThePen) {
  platform::Canvas canvas(600, 450, kWhite);
  canvas.SetPenColor(kRed);
  canvas.MoveTo(7, 9);
  DrawMarks(canvas, {QPoint(100, 100), QPoint(300, 200), QPoint(0, 0)}, 1);
  for (const QPoint centre : {QPoint(100, 100), QPoint(300, 200)}) {
    for (int dy = -9; dy <= 9; ++dy) {
      for (int dx = -9; dx <= 9; ++dx) {
        const int r = std::abs(dx) + std::abs(dy);
        const bool chosen = centre == QPoint(300, 200);
        const bool marked = r == kMarkRadius || r == kMarkRadius - 1 || (chosen && r == kChosenRadius);
        ASSERT_EQ(At(canvas, centre.x() + dx, centre.y() + dy), marked ? kMarkColour : kWhite)
            << centre.x() << ", " << centre.y() << " + " << dx << ", " << dy;
      }
    }
  }
  // Clipped at the corner, like any line.
  EXPECT_EQ(At(canvas, 5, 0), kMarkColour);
  EXPECT_EQ(At(canvas, 0, 4), kMarkColour);
  EXPECT_EQ(At(canvas, 1, 1), kWhite);
  EXPECT_EQ(canvas.PenColor(), kRed);
  EXPECT_EQ(QPoint(canvas.PenX(), canvas.PenY()), QPoint(7, 9));
  // Kept in the drawing list too, so an SVG or a page shows them.
  EXPECT_FALSE(canvas.Drawing().Empty());
}

}  // namespace
