// The canvas's pixel rules, checked on the pixels of its image; and the
// layout fonts it draws text with.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"

namespace {

using platform::Canvas;

// Draws on small in-memory canvases and reads the image back pixel by pixel. Rectangles and short
// lines are compared with pictures typed as rows of characters. Lines with far ends are compared
// with a separate evaluation of the pixel rule, or with the same line drawn whole on a larger
// canvas. Background, pen, brush and text have different colours, so a pixel tells what painted it
// last. The font substitutes have to be installed before text is drawn or measured, which the
// fixtures do ahead of their tests.
constexpr QRgb kBackground = qRgb(0, 128, 0);
constexpr QRgb kPen = qRgb(255, 0, 0);
constexpr QRgb kBrush = qRgb(255, 255, 255);
constexpr QRgb kText = qRgb(0, 0, 0);
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// The image as rows of characters: '.' background, '#' pen, 'o' brush.
std::vector<std::string> Picture(const Canvas& canvas) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      const QRgb p = canvas.Image().pixel(x, y);
      // A colour other than these three becomes '?', which stands in no expected picture, so a
      // blended or stray pixel fails the comparison. Text black would show as '?' too.
      row += p == kBackground ? '.' : p == kPen ? '#' : p == kBrush ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Sets pen and brush itself, so that the expected colours do not depend on what a Canvas starts
// with.
Canvas NewCanvas(int width, int height) {
  Canvas canvas(width, height, kBackground);
  canvas.SetPenColor(kPen);
  canvas.SetBrushColor(kBrush);
  return canvas;
}

class FontsTest : public ::testing::Test {
protected:
  // GoogleTest calls this once for each suite, before its first test. CanvasTest inherits it, so a
  // run of both suites installs the substitutes twice in one process.
  static void SetUpTestSuite() { platform::InstallFontSubstitutes(); }
};

// Derives from FontsTest because a new canvas already holds the plot area font, and the text tests
// measure their boxes with it.
class CanvasTest : public FontsTest {};

// --- Rectangle ---------------------------------------------------------------

struct RectangleCase {
  const char* name;
  // (x1, y1) is the first pixel inside and (x2, y2) lies just past the last: 1, 1, 6, 5 covers
  // columns 1 to 5 and rows 1 to 4, a ring of 5 x 4 around a brush area of 3 x 2.
  int x1, y1, x2, y2;
  std::vector<std::string> picture;  // 8 x 5 canvas
};

TEST_F(CanvasTest, RectangleFillsWithBrushAndRingsWithPen) {
  // The ring belongs to the rectangle's own edges, not to the canvas's: where an edge lies
  // outside, brush reaches the border. From kMin to kMax the width is 4294967295, more than an int
  // holds, and row 3 must still be all pen with brush below it.
  const RectangleCase cases[] = {
      {"right and bottom edges exclusive", 1, 1, 6, 5,
       {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####.."}},
      {"whole canvas", 0, 0, 8, 5,
       {"########", "#oooooo#", "#oooooo#", "#oooooo#", "########"}},
      {"too small for any brush", 2, 1, 4, 3,
       {"........", "..##....", "..##....", "........", "........"}},
      {"one pixel", 3, 2, 4, 3,
       {"........", "........", "...#....", "........", "........"}},
      {"one column", 3, 0, 4, 4,
       {"...#....", "...#....", "...#....", "...#....", "........"}},
      {"empty: x2 = x1", 3, 1, 3, 4,
       {"........", "........", "........", "........", "........"}},
      {"empty: reversed", 6, 4, 1, 1,
       {"........", "........", "........", "........", "........"}},
      {"ring outside on the left and top", -1, -1, 4, 3,
       {"ooo#....", "ooo#....", "####....", "........", "........"}},
      {"ring outside on every side", -2, -3, 20, 20,
       {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}},
      {"ends at the 32-bit limits", kMin, 3, kMax, kMax,
       {"........", "........", "........", "########", "oooooooo"}},
      {"wholly outside", 9, 0, 12, 5,
       {"........", "........", "........", "........", "........"}},
  };
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = NewCanvas(8, 5);
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(canvas), c.picture);
  }
}

// --- LineTo: the pixel rule ---------------------------------------------------

struct LineCase {
  const char* name;
  // The start is drawn and the end is not, so lines joined end to start paint no joint twice. A
  // line of zero length therefore draws nothing.
  int x0, y0, x1, y1;
  std::vector<std::string> picture;  // 8 x 5 canvas
};

TEST_F(CanvasTest, LineDrawsStartPixelNotEndPixel) {
  // Direction matters at a tie. From (0, 0) to (4, 1), column 2 is half a row down and goes to row
  // 1; from (4, 1) back to (0, 0), the same column is half a row up and goes to row 0.
  const LineCase cases[] = {
      {"horizontal", 1, 2, 6, 2,
       {"........", "........", ".#####..", "........", "........"}},
      {"horizontal leftwards", 6, 2, 1, 2,
       {"........", "........", "..#####.", "........", "........"}},
      {"vertical", 3, 0, 3, 4,
       {"...#....", "...#....", "...#....", "...#....", "........"}},
      {"vertical upwards", 3, 4, 3, 0,
       {"........", "...#....", "...#....", "...#....", "...#...."}},
      {"diagonal", 0, 0, 4, 4,
       {"#.......", ".#......", "..#.....", "...#....", "........"}},
      {"anti-diagonal", 7, 0, 3, 4,
       {".......#", "......#.", ".....#..", "....#...", "........"}},
      // t*D/N = 0.5 at t = 2 rounds away from the start.
      {"shallow, tie", 0, 0, 4, 1,
       {"##......", "..##....", "........", "........", "........"}},
      {"shallow reversed, tie", 4, 1, 0, 0,
       {".##.....", "...##...", "........", "........", "........"}},
      {"shallow 7 by 3", 0, 1, 7, 4,
       {"........", "##......", "..##....", "....##..", "......#."}},
      {"steep, tie", 1, 0, 2, 4,
       {".#......", ".#......", "..#.....", "..#.....", "........"}},
      {"off the right edge", 5, 1, 12, 1,
       {"........", ".....###", "........", "........", "........"}},
      {"off the left edge", 2, 2, -5, 2,
       {"........", "........", "###.....", "........", "........"}},
      {"off the bottom edge", 2, 3, 2, 9,
       {"........", "........", "........", "..#.....", "..#....."}},
      {"through from outside to outside", -2, -1, 10, 5,
       {"#.......", ".##.....", "...##...", ".....##.", ".......#"}},
      {"zero length", 3, 3, 3, 3,
       {"........", "........", "........", "........", "........"}},
      {"one step", 3, 3, 4, 3,
       {"........", "........", "........", "...#....", "........"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = NewCanvas(8, 5);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Picture(canvas), c.picture);
    // The pen must stand at the end asked for, also where that lies off the canvas, as at x = 12
    // or x = -5, or where no pixel was drawn.
    EXPECT_EQ(canvas.PenX(), c.x1);
    EXPECT_EQ(canvas.PenY(), c.y1);
  }
}

// Holds the visible pen pixels as (x, y), ordered by x and then y. A pixel painted twice counts
// once, which the size checks below rely on.
std::set<std::pair<int, int>> PenPixels(const Canvas& canvas) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.Image().pixel(x, y) == kPen) pixels.insert({x, y});
  return pixels;
}

// Lines from the centre of a 41 x 41 canvas into all eight octants and
// along the axes: as many pixels as major steps, start in, end out, each
// pixel a king's move from the last; and a line mirrored about either axis
// through the centre draws the mirrored pixels.
TEST_F(CanvasTest, LinesInEveryOctantAreConnectedAndMirrorSymmetric) {
  const int c = 20;
  // No offset exceeds 17, so lines from the centre at 20 stay within 3 to 37 and nothing is
  // clipped on the 41 x 41 canvas. The list has a diagonal, axis lines and slopes between; signs
  // and swapping carry them into the other octants.
  const std::pair<int, int> ends[] = {{17, 5},  {5, 17},  {13, 13}, {17, 0},
                                      {0, 17},  {16, 11}, {3, 14},  {9, 2}};
  for (auto [a, b] : ends) {
    for (int sx : {1, -1}) {
      for (int sy : {1, -1}) {
        for (bool swap : {false, true}) {
          // For the pair (16, 11) with sx = -1, sy = 1 and swap set, this gives dx = -11 and dy =
          // 16, a steep line down to the left.
          const int dx = sx * (swap ? b : a), dy = sy * (swap ? a : b);
          SCOPED_TRACE(testing::Message() << "to centre + (" << dx << ", " << dy << ")");
          Canvas canvas = NewCanvas(41, 41);
          canvas.MoveTo(c, c);
          canvas.LineTo(c + dx, c + dy);
          const auto pixels = PenPixels(canvas);
          // One pixel for each step along the longer axis: an offset of (17, 5) gives 17 pixels,
          // the start counted and the end left out.
          const int n = std::max(std::abs(dx), std::abs(dy));
          EXPECT_EQ(static_cast<int>(pixels.size()), n);
          EXPECT_TRUE(pixels.count({c, c}));
          EXPECT_FALSE(pixels.count({c + dx, c + dy}));
          // Nothing beyond the line's own box.
          for (auto [x, y] : pixels) {
            EXPECT_LE(std::abs(x - c), std::abs(dx));
            EXPECT_LE(std::abs(y - c), std::abs(dy));
          }
          Canvas mirrorX = NewCanvas(41, 41), mirrorY = NewCanvas(41, 41);
          mirrorX.MoveTo(c, c);
          // Turning the sign of dx mirrors the line left to right. The pixels can match exactly
          // because a tie rounds away from the start; rounding towards a fixed side, such as
          // always down, would break the symmetry.
          mirrorX.LineTo(c - dx, c + dy);
          mirrorY.MoveTo(c, c);
          mirrorY.LineTo(c + dx, c - dy);
          std::set<std::pair<int, int>> expectX, expectY;
          for (auto [x, y] : pixels) {
            // Reflection about the centre column: with c = 20, a pixel at x = 25 goes to x = 15,
            // and the centre stays where it is.
            expectX.insert({2 * c - x, y});
            expectY.insert({x, 2 * c - y});
          }
          EXPECT_EQ(PenPixels(mirrorX), expectX);
          EXPECT_EQ(PenPixels(mirrorY), expectY);
          // Connected: sorted along the major axis, neighbours touch.
          std::vector<std::pair<int, int>> path(pixels.begin(), pixels.end());
          // The set is ordered by x first, which does not follow a steep line, where several
          // pixels share one x. Sorting by the longer axis gives the order of the steps; on a
          // diagonal either axis serves.
          const bool xMajor = std::abs(dx) >= std::abs(dy);
          std::sort(path.begin(), path.end(), [xMajor](auto p, auto q) {
            return xMajor ? p.first < q.first : p.second < q.second;
          });
          // A difference of 2 in either coordinate would be a gap in the line. Corner contact is
          // enough, so diagonal steps pass.
          for (size_t i = 1; i < path.size(); ++i) {
            EXPECT_LE(std::abs(path[i].first - path[i - 1].first), 1);
            EXPECT_LE(std::abs(path[i].second - path[i - 1].second), 1);
          }
        }
      }
    }
  }
}

TEST_F(CanvasTest, AxisLinesOfThePlotAreaCoverItsWidthAndHeight) {
  Canvas canvas = NewCanvas(600, 450);
  canvas.MoveTo(0, 225);
  canvas.LineTo(600, 225);
  canvas.MoveTo(300, 0);
  canvas.LineTo(300, 450);
  // Begins two rows above the canvas and ends two past its last row, so both ends are clipped and
  // rows 0 to 449 must still be filled.
  canvas.MoveTo(60, -2);
  canvas.LineTo(60, 452);
  const auto pixels = PenPixels(canvas);
  // The row of 600 crosses both columns of 450, at (300, 225) and (60, 225). The set holds each
  // crossing once, hence the 2 taken off, leaving 1498.
  EXPECT_EQ(pixels.size(), 600u + 450 + 450 - 2);
  for (int x = 0; x < 600; ++x) EXPECT_TRUE(pixels.count({x, 225})) << x;
  for (int y = 0; y < 450; ++y) {
    EXPECT_TRUE(pixels.count({300, y})) << y;
    EXPECT_TRUE(pixels.count({60, y})) << y;
  }
}

// --- LineTo: clipping ---------------------------------------------------------

// The pixel rule evaluated on its own for each major coordinate of a window,
// with no clipping of the line and no step-to-step carrying: the pixels of
// the line from (x0, y0) to (x1, y1) that fall in [0, w) x [0, h).
std::set<std::pair<int, int>> ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                            std::int64_t y1, int w, int h) {
  std::set<std::pair<int, int>> pixels;
  // Differences are taken in 64 bits: from kMin to kMax is 4294967295, which does not fit in an
  // int.
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  // No steps means no pixels, and it keeps the division by n below away from zero.
  if (n == 0) return pixels;
  const std::int64_t d = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int majorSize = xMajor ? w : h;
  // Walks the window's columns or rows rather than the line's steps, so a line of four billion
  // steps costs no more than 600 rounds on a 600 x 450 window.
  for (int m = 0; m < majorSize; ++m) {
    // The step of the line that lands on coordinate m, counted from the start in the direction of
    // travel. For a line going left from x0 = 6, column 4 is step 2.
    const std::int64_t t = (m - (xMajor ? x0 : y0)) * majorSign;
    // Before the start, or at the end and beyond. Step n is the end pixel itself, which is not
    // drawn.
    if (t < 0 || t >= n) continue;
    // Rounds t*d/n to the nearest whole number with halves going up: t = 2, d = 1, n = 4 gives (4
    // + 4) / 8 = 1. The offset is a distance without sign, so up means away from the start. With t
    // and d near 2^32 the product needs about 65 bits, hence the 128-bit type.
    const __int128 offset = (2 * static_cast<__int128>(t) * d + n) / (2 * static_cast<__int128>(n));
    const __int128 minor = (xMajor ? y0 : x0) + minorSign * offset;
    const int x = xMajor ? m : static_cast<int>(minor);
    const int y = xMajor ? static_cast<int>(minor) : m;
    // Tested on the wide value, since the int made from it above may have lost its upper bits. A
    // minor coordinate outside the window drops just this pixel; a later m may bring the line back
    // in.
    if (minor >= 0 && minor < (xMajor ? h : w)) pixels.insert({x, y});
  }
  return pixels;
}

TEST_F(CanvasTest, FarEndsDrawThePixelsOfTheUnclippedLine) {
  const int w = 600, h = 450;
  struct Case {
    int x0, y0, x1, y1;
  };
  // The first line shows what is at stake: it climbs two billion rows while moving one column, so
  // on the canvas it has to stay in column 299 from row 225 up to row 0. A slope kept with too
  // little precision would drift.
  const Case cases[] = {
      // Trace strokes to rows far above and below the plane.
      {299, 225, 300, -2000000000},
      {299, 225, 300, 2000000000},
      {0, 225, 1, kMin},
      {0, 225, 1, kMax},
      {599, kMin, 600, kMax},
      {598, kMax, 599, kMin},
      // Both ends outside, crossing the canvas.
      {-2000000000, -1500000000, 2000000000, 1500000000},
      {kMin, kMax, kMax, kMin},
      {kMin, 100, kMax, 300},
      {-7, -1000000000, 13, 1000000007},
      {kMax, kMax, 3, 5},
      {kMin, kMin, 3, 5},
      {-1999999999, 2, 602, 449},
      {12345, -54321, 300, 225},
      // Ends outside, missing the canvas.
      {-1000, -1000, 2000, -1},
      {kMin, kMin, kMax, kMin},
      // Inside to inside, as a check of the reference itself.
      {5, 7, 590, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", "
                                    << c.y1 << ")");
    Canvas canvas = NewCanvas(w, h);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(PenPixels(canvas), ReferenceLine(c.x0, c.y0, c.x1, c.y1, w, h));
  }
}

// A line ending a few thousand pixels out, drawn on a small canvas, against
// the same line drawn whole on a canvas big enough to hold it: the pixel
// rule depends only on the line's own differences, so the small canvas must
// show exactly the matching window of the big one.
TEST_F(CanvasTest, ClippedLineMatchesTheWindowOfTheWholeLine) {
  const int w = 60, h = 45;
  const std::pair<int, int> farEnds[] = {{2500, 17},   {-2400, 1100}, {31, -2900},
                                         {-1900, -1700}, {1234, 2999},  {59, 3000}};
  for (auto [fx, fy] : farEnds) {
    // One start inside the small canvas, one to the left of it and one beyond its top right
    // corner, so that clipping at the start is tried as well as at the far end.
    for (auto [sx, sy] : {std::pair{30, 22}, std::pair{-5, 40}, std::pair{70, -3}}) {
      SCOPED_TRACE(testing::Message() << "(" << sx << ", " << sy << ") to (" << fx << ", " << fy
                                      << ")");
      // The big canvas holds the whole line and the small one's window.
      const int left = std::min({sx, fx, 0}), top = std::min({sy, fy, 0});
      // Including 0, w and h in the bounds keeps the small window within the big canvas even where
      // the line itself does not reach that far.
      const int right = std::max({sx, fx, w}), bottom = std::max({sy, fy, h});
      // Shifts both ends alike, which leaves the differences and so the pixels unchanged. From
      // (-5, 40) to (-2400, 1100), left is -2400: the start moves to x = 2395, and the window to
      // compare begins at x = 2400.
      const int ox = -left, oy = -top;
      Canvas big = NewCanvas(right - left + 1, bottom - top + 1);
      big.MoveTo(sx + ox, sy + oy);
      big.LineTo(fx + ox, fy + oy);
      Canvas small = NewCanvas(w, h);
      small.MoveTo(sx, sy);
      small.LineTo(fx, fy);
      // Compares whole images, so a stray pixel fails as well as one left out.
      EXPECT_EQ(small.Image(), big.Image().copy(ox, oy, w, h));
    }
  }
}

TEST_F(CanvasTest, PenKeepsFarEndForTheNextLine) {
  Canvas canvas = NewCanvas(8, 5);
  canvas.MoveTo(0, 0);
  // Leaves the canvas on its first step, up and to the right, so just (0, 0) is visible.
  canvas.LineTo(kMax, kMin);
  canvas.LineTo(0, 4);  // from (kMax, kMin) back down to the bottom left
  // Adds (4, 0), (3, 1), (2, 2) and (1, 3); the end (0, 4) is not drawn. Had the pen been kept at
  // the place where the first line was clipped, the second would take another path.
  auto expected = ReferenceLine(kMax, kMin, 0, 4, 8, 5);
  expected.insert({0, 0});  // the first line's start
  EXPECT_EQ(PenPixels(canvas), expected);
}

// --- TextOut ------------------------------------------------------------------

// Pixels under the text box: only brush and text colours, and some text.
TEST_F(CanvasTest, TextBoxIsOpaqueAndHoldsCrispText) {
  const std::string text = "-0,8 1E-5 \xe0";
  Canvas canvas = NewCanvas(120, 40);
  canvas.MoveTo(0, 0);
  canvas.LineTo(120, 40);  // something under the box for it to hide
  canvas.MoveTo(0, 20);
  canvas.LineTo(120, 20);
  canvas.TextOut(10, 12, text);

  // The canvas's font was not changed, so the plot area font gives the size of the box that
  // TextOut must fill.
  const QFontMetrics metrics(platform::PlotAreaFont());
  const int width = metrics.horizontalAdvance(QString::fromLatin1(text.c_str()));
  const int height = metrics.height();
  // Guards against a font that yields next to no width, with which the checks inside the box would
  // have hardly a pixel to look at.
  ASSERT_GT(width, 20);
  int textPixels = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const QRgb p = canvas.Image().pixel(x, y);
      const bool inBox = x >= 10 && x < 10 + width && y >= 12 && y < 12 + height;
      if (inBox) {
        // Pen red here would mean that the lines beneath show through; a shade between black and
        // white would mean smoothed glyph edges.
        EXPECT_TRUE(p == kBrush || p == kText) << x << ", " << y;
        textPixels += p == kText;
      } else {
        // Nothing of the text may spill past the measured box: outside it the earlier drawing must
        // be intact.
        EXPECT_TRUE(p == kBackground || p == kPen) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(textPixels, 20);
}

TEST_F(CanvasTest, TextReadsLatin1Bytes) {
  // "\xe0" is one Latin-1 letter, a-grave, one glyph wide.
  Canvas canvas = NewCanvas(40, 20);
  // Read as UTF-8 this lone byte would be an incomplete sequence, not the letter, and the box
  // could come out at another width.
  canvas.TextOut(0, 0, "\xe0");
  const int width = QFontMetrics(platform::PlotAreaFont()).horizontalAdvance(QChar(0xe0));
  int boxWidth = 0;
  // The box starts at (0, 0), so its top row is painted over the full width, and the last painted
  // column plus one is that width.
  for (int x = 0; x < 40; ++x)
    if (canvas.Image().pixel(x, 0) != kBackground) boxWidth = x + 1;
  EXPECT_EQ(boxWidth, width);
}

TEST_F(CanvasTest, TextIsDrawnWithTheCanvasFont) {
  Canvas small = NewCanvas(200, 40), large = NewCanvas(200, 40);
  large.SetFont(platform::LayoutFont("Arial", 19, true, false, false));
  small.TextOut(0, 0, "123456");
  large.TextOut(0, 0, "123456");
  // Right and bottom ends of all that was painted, box included, each one past the last pixel so
  // that they compare directly with the font's advance and height.
  auto extent = [](const Canvas& canvas) {
    int right = 0, bottom = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x)
        if (canvas.Image().pixel(x, y) != kBackground) right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    return std::pair{right, bottom};
  };
  const QFontMetrics metrics(large.Font());
  EXPECT_EQ(extent(large), std::pair(metrics.horizontalAdvance("123456"), metrics.height()));
  EXPECT_LT(extent(small).first, extent(large).first);
}

TEST_F(CanvasTest, TextIsClippedAtTheEdges) {
  auto boxOrText = [](QRgb p) { return p == kBrush || p == kText; };
  Canvas right = NewCanvas(30, 10);
  // The box starts at (20, 2). Pixel (29, 9) is the canvas's last corner inside it, while (19, 2)
  // and (29, 1) lie just left of it and just above it and must stay background.
  right.TextOut(20, 2, "123456");  // runs off the right edge and the bottom
  EXPECT_TRUE(boxOrText(right.Image().pixel(29, 9)));
  EXPECT_EQ(right.Image().pixel(19, 2), kBackground);
  EXPECT_EQ(right.Image().pixel(29, 1), kBackground);

  Canvas left = NewCanvas(30, 10);
  // The canvas's first pixel is 15 columns and 5 rows into the box, so the part that remains
  // visible must still be painted.
  left.TextOut(-15, -5, "123456");  // runs off the left edge and the top
  EXPECT_TRUE(boxOrText(left.Image().pixel(0, 0)));

  Canvas far = NewCanvas(30, 10);
  // Near kMax the position plus the text's width or height exceeds an int. A wrapped sum could
  // pass for a place on the canvas, so the image must come out unchanged.
  far.TextOut(kMax, kMax, "1");
  far.TextOut(kMin, kMin, "1");
  far.TextOut(kMax - 3, 0, "1");
  far.TextOut(0, kMin + 2, "1");
  // QImage equality takes the format into account as well as the pixels, so the expected image is
  // made as RGB32 like the canvas's own.
  QImage untouched(30, 10, QImage::Format_RGB32);
  untouched.fill(kBackground);
  EXPECT_EQ(far.Image(), untouched);
}

// --- Erase --------------------------------------------------------------------

TEST_F(CanvasTest, EraseShowsBackgroundAndResetsFontAndBrush) {
  Canvas canvas = NewCanvas(20, 10);
  canvas.SetFont(platform::LayoutFont("Arial", 19));
  // Font and brush are first moved off the values passed to Erase, otherwise their reset could not
  // be seen.
  canvas.SetBrushColor(qRgb(1, 2, 3));
  canvas.Rectangle(0, 0, 20, 10);
  canvas.TextOut(1, 1, "x");
  const QRgb face = qRgb(240, 240, 240);
  canvas.Erase(face, platform::PlotAreaFont(), kBrush);
  QImage expected(20, 10, QImage::Format_RGB32);
  expected.fill(face);
  EXPECT_EQ(canvas.Image(), expected);
  EXPECT_EQ(canvas.Font(), platform::PlotAreaFont());
  EXPECT_EQ(canvas.BrushColor(), kBrush);
  // Erase takes no pen colour, and the one set before must outlast it.
  EXPECT_EQ(canvas.PenColor(), kPen);
}

TEST_F(CanvasTest, NewCanvasShowsBackgroundWithPlotAreaFont) {
  // Built directly and not with NewCanvas, to see the state the constructor itself leaves.
  Canvas canvas(600, 450, kBackground);
  QImage expected(600, 450, QImage::Format_RGB32);
  expected.fill(kBackground);
  EXPECT_EQ(canvas.Image(), expected);
  EXPECT_EQ(canvas.Font(), platform::PlotAreaFont());
}

// --- Fonts --------------------------------------------------------------------

TEST_F(FontsTest, LayoutNamesResolveToInstalledFamilies) {
  // QFontInfo gives the family that was matched, whereas QFont::family() would repeat the name
  // asked for. The test needs the Liberation fonts on the machine.
  EXPECT_EQ(QFontInfo(platform::LayoutFont("Arial", 19, true)).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(platform::LayoutFont("Times New Roman", 16, true)).family(),
            "Liberation Serif");
  // The plot area's family is not fixed here; it just has to be one that is installed.
  const QString sans = QFontInfo(platform::PlotAreaFont()).family();
  EXPECT_TRUE(QFontDatabase::families().contains(sans)) << sans.toStdString();
}

TEST_F(FontsTest, LayoutFontCarriesItsPixelSizeAndStyle) {
  // After name and pixel size come bold, italic and smoothing; false for the last must set
  // NoAntialias, and leaving it out must not.
  const QFont font = platform::LayoutFont("MS Sans Serif", 11, true, true, false);
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  // The strategy is a set of flags, so the one bit is masked out and others may be set beside it.
  EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
  EXPECT_EQ(platform::LayoutFont("Arial", 12).styleStrategy() & QFont::NoAntialias, 0);
  const QFont plot = platform::PlotAreaFont();
  EXPECT_EQ(plot.pixelSize(), 11);
  EXPECT_FALSE(plot.bold());
  EXPECT_FALSE(plot.italic());
  EXPECT_EQ(plot.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

}  // namespace
