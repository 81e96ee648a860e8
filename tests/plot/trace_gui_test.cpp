// The trace on a bare canvas: rows of known formulas over ranges whose steps
// are exact binary fractions, the zero line, the shift's rounding, and the
// errors that stop a trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "engine/fcalcd.h"
#include "numeric/float_errors.h"
#include "plot/plane.h"
#include "plane_pixels.h"
#include "plot/trace.h"

namespace {

using namespace plot;
using plane_pixels::kBlack;
using plane_pixels::kRed;
using plane_pixels::kWhite;

const PlaneGeometry kPlane = PlaneGeometryFor(600, 450);

// The formula of the last "Inserisci F(x)".
fcalcd::Formula entered;

void Enter(const std::string& formula) {
  std::uint8_t flag = 0;
  entered = fcalcd::CheckSyntax(formula, flag);
}

// A range as the range entry stores it: YMin is -YMax.
PlotRange Range(double xMax, double xMin, double yMax, double yShift) {
  return {xMax, xMin, yMax, -yMax, yShift};
}

// XMin 0, XMax 75 and Y 112.5 make XStep 1/8 and YScale 1/2 exactly: the
// value v at column c lands on row 225 - 2v, halves to the even row.
const PlotRange kExact = Range(75, 0, 112.5, 0);

struct Traced {
  platform::Canvas canvas{600, 450, kWhite};
  TraceState state;
};

Traced Trace(const std::string& formula, const PlotRange& range) {
  Enter(formula);
  Traced t;
  TraceCurve(t.canvas, kPlane, range, entered, t.state);
  return t;
}

TEST(CurveValue, IsTheValueOrZeroWhenTheEvaluationFails) {
  Enter("1/X");
  EXPECT_EQ(CurveValue(entered, 4), 0.25);
  EXPECT_EQ(CurveValue(entered, 0), 0.0);  // the divisor guard fails the evaluation
}

TEST(TraceCurve, EachColumnShowsTheValueOneStepFurtherRoundedHalfToEven) {
  const Traced t = Trace("X", kExact);
  // Column c is evaluated at (c + 1) / 8, so its row is 225 - (c + 1) / 4.
  struct Point {
    int column, row;
  };
  const Point points[] = {
      {0, 225},  // 224.75
      {1, 224},  // 224.5, half to even
      {2, 224},  // 224.25
      {5, 224},  // 223.5, half to even
      {9, 222},  // 222.5, half to even
      {399, 125},
      {599, 75},
  };
  for (const Point& p : points) {
    EXPECT_PIXEL(t.canvas.Image(), p.column, p.row, kBlack);
    EXPECT_PIXEL(t.canvas.Image(), p.column, p.row - 2, kWhite);
  }
  // After 601 columns x stands one step past XMax.
  EXPECT_EQ(t.state.CurrentX, 75.125);
  EXPECT_EQ(t.state.LastY, 75.125);
  EXPECT_EQ(t.canvas.PenX(), 600);
  EXPECT_EQ(t.canvas.PenY(), 225);
}

TEST(TraceCurve, OpensWithAVerticalStrokeFromTheZeroLine) {
  const Traced t = Trace("X+10", kExact);  // column 0: 10.125 -> row 205
  for (int row = 205; row <= 225; ++row) EXPECT_PIXEL(t.canvas.Image(), 0, row, kBlack);
  EXPECT_PIXEL(t.canvas.Image(), 0, 204, kWhite);
  EXPECT_PIXEL(t.canvas.Image(), 1, 204, kBlack);
  EXPECT_PIXEL(t.canvas.Image(), 1, 210, kWhite);
}

TEST(TraceCurve, ZeroLineIsBlackWithoutShiftAndRedWithOne) {
  const Traced plain = Trace("X", kExact);
  for (int x : {0, 300, 599}) EXPECT_PIXEL(plain.canvas.Image(), x, 225, kBlack);
  EXPECT_EQ(plain.canvas.PenColor() & 0xffffffu, kBlack & 0xffffffu);

  // YShift 5 is 10 rows: the curve and its zero line move up by 10.
  const Traced shifted = Trace("X", Range(75, 0, 112.5, 5));
  for (int x : {0, 300, 599}) EXPECT_PIXEL(shifted.canvas.Image(), x, 215, kRed);
  EXPECT_PIXEL(shifted.canvas.Image(), 300, 225, kWhite);
  EXPECT_PIXEL(shifted.canvas.Image(), 599, 65, kBlack);
  EXPECT_EQ(shifted.canvas.PenColor() & 0xffffffu, kRed & 0xffffffu);
}

TEST(TraceCurve, ShiftRoundsToWholeRowsHalfToEven) {
  struct Case {
    double shift;
    int row;
    QRgb colour;
  };
  const Case cases[] = {
      {0.25, 225, kBlack},  // 0.5 rows -> 0: not moved, black
      {0.75, 223, kRed},    // 1.5 -> 2
      {1.25, 223, kRed},    // 2.5 -> 2
      {-0.75, 227, kRed},   // -1.5 -> -2: moved down
  };
  for (const Case& c : cases) {
    const Traced t = Trace("0", Range(75, 0, 112.5, c.shift));
    EXPECT_PIXEL(t.canvas.Image(), 300, c.row, c.colour) << "shift " << c.shift;
    EXPECT_PIXEL(t.canvas.Image(), 300, c.row - 1, kWhite) << "shift " << c.shift;
    EXPECT_PIXEL(t.canvas.Image(), 300, c.row + 1, kWhite) << "shift " << c.shift;
  }
}

TEST(TraceCurve, EmptyAndReversedRanges) {
  // XMax = XMin: every column at XMin, a level line after the first stroke.
  const Traced level = Trace("X", Range(3, 3, 112.5, 0));
  for (int x : {1, 300, 599}) EXPECT_PIXEL(level.canvas.Image(), x, 219, kBlack);
  EXPECT_EQ(level.state.CurrentX, 3.0);

  // XMax < XMin: x falls from left to right.
  const Traced falling = Trace("X", Range(0, 75, 112.5, 0));
  EXPECT_PIXEL(falling.canvas.Image(), 599, 225, kBlack);  // x = 0
  EXPECT_PIXEL(falling.canvas.Image(), 0, 75, kBlack);     // x = 74.875 -> 75.25

  // A negative extent turns the curve upside down.
  const Traced upsideDown = Trace("X", Range(75, 0, -112.5, 0));
  EXPECT_PIXEL(upsideDown.canvas.Image(), 599, 375, kBlack);
}

TEST(TraceCurve, ZeroYExtentStopsBeforeDrawing) {
  struct Case {
    double shift;
    std::string message;
  };
  const Case cases[] = {
      {0, "Invalid floating point operation"},
      {1, "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    Enter("X");
    Traced t;
    std::string message;
    try {
      TraceCurve(t.canvas, kPlane, Range(1, 0, 0, c.shift), entered, t.state);
    } catch (const numeric::FloatError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(t.canvas.Image(), platform::Canvas(600, 450, kWhite).Image());
  }
}

TEST(TraceCurve, RowBeyondTheIntegerRangeStopsAfterTheColumnsBeforeIt) {
  // x = c + 1; the row 225 - 2e16 x leaves the 64-bit range at x = 462.
  Enter("X*10000000000000000");
  Traced t;
  EXPECT_THROW(TraceCurve(t.canvas, kPlane, Range(600, 0, 112.5, 0), entered, t.state),
               numeric::EInvalidOp);
  EXPECT_EQ(t.state.CurrentX, 462.0);
  EXPECT_EQ(t.state.LastY, 4.62e18);
  // Column 0 heads far up from the zero line; the zero line is not drawn.
  for (int row : {0, 100, 225}) EXPECT_PIXEL(t.canvas.Image(), 0, row, kBlack);
  EXPECT_PIXEL(t.canvas.Image(), 300, 225, kWhite);
  EXPECT_EQ(t.canvas.PenColor() & 0xffffffu, kBlack & 0xffffffu);
}

TEST(TraceCurve, FarRowsHeadOffTheRightEdge) {
  // Values far above and far below the plane: the strokes leave the area the
  // right way and the trace goes on to the zero line.
  const Traced up = Trace("X*1000000000000", Range(1, 0, 1, 0));
  for (int row : {0, 100, 224}) EXPECT_PIXEL(up.canvas.Image(), 0, row, kBlack);
  EXPECT_PIXEL(up.canvas.Image(), 5, 100, kWhite);
  EXPECT_PIXEL(up.canvas.Image(), 300, 225, kBlack);

  const Traced down = Trace("0-X*1000000000000", Range(1, 0, 1, 0));
  for (int row : {226, 300, 449}) EXPECT_PIXEL(down.canvas.Image(), 0, row, kBlack);
  EXPECT_PIXEL(down.canvas.Image(), 5, 300, kWhite);

  // Around x = 1/2 the value jumps from far above to far below within one
  // column step: that stroke crosses the whole height.
  const Traced flip = Trace("1000000000000-X*2000000000000", Range(1, 0, 1, 0));
  int inked = 0;
  for (int x = 290; x < 310; ++x)
    if ((flip.canvas.Image().pixel(x, 100) & 0xffffffu) == (kBlack & 0xffffffu)) ++inked;
  EXPECT_GE(inked, 1);
}

}  // namespace
