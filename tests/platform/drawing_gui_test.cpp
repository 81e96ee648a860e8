// The canvas's drawing list: what it keeps of each operation, when it starts
// afresh, and that it replays into a valid SVG.
#include <QFontInfo>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <variant>

#include "platform/canvas.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/picture_files.h"

namespace {

using platform::Canvas;
using platform::Drawing;

// Draws on a 60 x 40 canvas and inspects the list of operations it keeps beside its pixels. Each
// drawing call adds an operation, extends the last polyline, or leaves the list alone when it
// draws nothing; a call that paints over the whole canvas drops what came before. The later tests
// turn the list into SVG and have Qt's renderer parse it.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

class DrawingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { platform::InstallFontSubstitutes(); }
  // GoogleTest makes a new fixture object for each test, so the list starts empty every time.
  Canvas canvas{60, 40, qRgb(0, 128, 0)};
  const Drawing& drawing() const { return canvas.Drawing(); }
  template <typename T>
  const T& Op(std::size_t i) const {
    // Fails loudly on a wrong guess: at() throws when there is no such operation, and std::get
    // throws when it is of another kind. The reference points into the list, so take it after the
    // drawing is done.
    return std::get<T>(drawing().Operations().at(i));
  }
};

TEST_F(DrawingTest, LinesThatContinueInOneColourAreOnePolyline) {
  canvas.SetPenColor(kBlack);
  canvas.MoveTo(0, 20);
  canvas.LineTo(0, 5);  // the first stroke of a trace
  // Two points come from the first stroke and 60 from this loop, 62 in all. At c = 60 the
  // remainder by 7 is 4, which puts the last point at y = 21.
  for (int c = 1; c <= 60; ++c) canvas.LineTo(c, 20 + (c % 7) - 3);
  canvas.SetPenColor(kRed);  // the zero line: new colour, new start
  canvas.MoveTo(0, 20);
  canvas.LineTo(60, 20);
  ASSERT_EQ(drawing().Operations().size(), 2u);
  const auto& curve = Op<Drawing::Polyline>(0);
  EXPECT_EQ(curve.pen, kBlack);
  ASSERT_EQ(curve.points.size(), 62u);
  EXPECT_EQ(curve.points.front(), QPoint(0, 20));
  EXPECT_EQ(curve.points[1], QPoint(0, 5));
  EXPECT_EQ(curve.points.back(), QPoint(60, 20 + 4 - 3));
  const auto& zero = Op<Drawing::Polyline>(1);
  EXPECT_EQ(zero.pen, kRed);
  EXPECT_EQ(zero.points, (std::vector<QPoint>{{0, 20}, {60, 20}}));
}

TEST_F(DrawingTest, AColourChangeOrAMoveStartsANewPolyline) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 10);
  canvas.SetPenColor(kRed);
  // The new polyline has to begin with the pen's place, (10, 10), so that the two colours still
  // meet there.
  canvas.LineTo(20, 0);  // continues the place, not the colour
  canvas.LineTo(30, 10);
  canvas.MoveTo(31, 10);
  canvas.LineTo(40, 0);
  canvas.LineTo(40, 0);  // draws nothing, keeps nothing
  ASSERT_EQ(drawing().Operations().size(), 3u);
  EXPECT_EQ(Op<Drawing::Polyline>(0).points.size(), 2u);
  EXPECT_EQ(Op<Drawing::Polyline>(1).points, (std::vector<QPoint>{{10, 10}, {20, 0}, {30, 10}}));
  EXPECT_EQ(Op<Drawing::Polyline>(2).points, (std::vector<QPoint>{{31, 10}, {40, 0}}));
}

TEST_F(DrawingTest, RectanglesAndTextsKeepWhatTheyDrewWith) {
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(5, 6, 20, 30);
  canvas.Rectangle(7, 7, 7, 9);  // empty: not drawn, not kept
  canvas.TextOut(3, 4, "0,5");
  canvas.TextOut(3, 4, "");      // nothing to show
  ASSERT_EQ(drawing().Operations().size(), 2u);
  const auto& rect = Op<Drawing::Rectangle>(0);
  EXPECT_EQ(rect.x1, 5);
  EXPECT_EQ(rect.y1, 6);
  EXPECT_EQ(rect.x2, 20);
  EXPECT_EQ(rect.y2, 30);
  EXPECT_EQ(rect.pen, kRed);
  EXPECT_EQ(rect.brush, kWhite);
  const auto& text = Op<Drawing::Text>(1);
  EXPECT_EQ(text.latin1, "0,5");
  EXPECT_EQ(text.x, 3);
  EXPECT_EQ(text.y, 4);
  // The exact width depends on the installed font, so it is just checked to be there.
  EXPECT_GT(text.width, 0);
  EXPECT_EQ(text.brush, kWhite);
  // The family actually installed, not the layout's name for it.
  EXPECT_EQ(text.font.family(), QFontInfo(platform::PlotAreaFont()).family());
  EXPECT_EQ(text.font.pixelSize(), 11);
}

TEST_F(DrawingTest, StartsAfreshWhenEverythingIsPaintedOver) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(10, 10);
  // Columns -5 to 60 and rows -5 to 39 include all of the canvas. The rectangle replaces the
  // two-point line and is itself kept, hence one operation and not none.
  canvas.Rectangle(-5, -5, 61, 40);  // covers the whole canvas
  EXPECT_EQ(drawing().Operations().size(), 1u);
  // The right edge is exclusive, so column 59 stays visible and the earlier rectangle is still
  // needed.
  canvas.Rectangle(0, 0, 59, 40);    // leaves a column showing
  EXPECT_EQ(drawing().Operations().size(), 2u);
  canvas.Erase(qRgb(1, 2, 3), platform::PlotAreaFont(), kWhite);
  EXPECT_TRUE(drawing().Empty());
}

TEST_F(DrawingTest, FarCoordinatesAreKeptAsGiven) {
  const int big = 2'000'000'000;
  // Covers the canvas, but on an empty list that drops nothing, so it stays operation 0 and the
  // line and text follow as 1 and 2.
  canvas.Rectangle(-big, -big, big, big);
  canvas.MoveTo(30, 20);
  canvas.LineTo(31, -big);
  // Shows no pixel, yet is kept: unlike an empty text, one that lies off the canvas still counts
  // as an operation.
  canvas.TextOut(big, big, "1");
  ASSERT_EQ(drawing().Operations().size(), 3u);
  EXPECT_EQ(Op<Drawing::Polyline>(1).points.back(), QPoint(31, -big));
  EXPECT_EQ(Op<Drawing::Text>(2).x, big);
  // and they replay without trouble
  QSvgRenderer svg(platform::SvgBytes(canvas));
  EXPECT_TRUE(svg.isValid());
}

TEST_F(DrawingTest, SvgHasTheCanvasSizeAndAPolylineForEachLongerLine) {
  canvas.Rectangle(0, 0, 60, 40);
  canvas.MoveTo(0, 20);
  canvas.LineTo(60, 20);  // a line
  canvas.MoveTo(0, 20);
  // The move back to (0, 20) parts this curve from the line, which ended at (60, 20) in the same
  // colour. Its 61 strokes make one polyline.
  for (int c = 0; c <= 60; ++c) canvas.LineTo(c, c % 40);  // a curve
  canvas.TextOut(2, 2, "1");
  const QByteArray svg = platform::SvgBytes(canvas);
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 60, 40));
  // The line of two points must be written as some other element, or the count would be 2.
  EXPECT_EQ(svg.count("<polyline"), 1);
  EXPECT_EQ(svg.count("<text"), 1);
}

}  // namespace
