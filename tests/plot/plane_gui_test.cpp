// The plane without a window: geometry, range entry, and the picture that
// DrawGrid leaves on a canvas, checked pixel by pixel where the geometry puts
// frame, grid, labels and axes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "numeric/float_errors.h"
#include "platform/fonts.h"
#include "plot/plane.h"
#include "plane_pixels.h"

namespace {

using namespace plot;
using plane_pixels::At;
using plane_pixels::kBlack;
using plane_pixels::kSkyBlue;
using plane_pixels::kWhite;
using plane_pixels::LabelAt;

// A canvas as the window prepares it: the window's grey, white brush, the
// plot area's font.
platform::Canvas PlotCanvas(int width, int height) {
  platform::InstallFontSubstitutes();
  platform::Canvas canvas(width, height, qRgb(240, 240, 240));
  canvas.SetBrushColor(kWhite);
  canvas.SetFont(platform::PlotAreaFont());
  return canvas;
}

TEST(PlaneGeometry, CellsRoundHalfToEvenAndCentresTruncate) {
  struct Case {
    int w, h, cw, ch, cx, cy;
  };
  const Case cases[] = {
      {600, 450, 60, 45, 300, 225},  // the layout's own plot area
      {605, 455, 60, 46, 302, 227},  // 60.5 -> 60, 45.5 -> 46
      {615, 445, 62, 44, 307, 222},  // 61.5 -> 62, 44.5 -> 44
      {604, 451, 60, 45, 302, 225},
      {0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PlaneGeometry g = PlaneGeometryFor(c.w, c.h);
    EXPECT_EQ(g.PlotWidth, c.w);
    EXPECT_EQ(g.PlotHeight, c.h);
    EXPECT_EQ(g.CellWidth, c.cw) << c.w;
    EXPECT_EQ(g.CellHeight, c.ch) << c.h;
    EXPECT_EQ(g.CentreX, c.cx) << c.w;
    EXPECT_EQ(g.CentreY, c.cy) << c.h;
  }
}

TEST(ReadRange, StoresEveryFieldAndMirrorsTheYExtent) {
  PlotRange range;
  ReadRange({" 6,28 ", "+0", "-2", "1,5E2"}, ',', range);
  EXPECT_EQ(range.XMax, 6.28);
  EXPECT_EQ(range.XMin, 0.0);
  EXPECT_EQ(range.YMax, -2.0);
  EXPECT_EQ(range.YMin, 2.0);
  EXPECT_EQ(range.YShift, 150.0);

  ReadRange({"1.5", "0", "0", "0"}, '.', range);
  EXPECT_EQ(range.XMax, 1.5);
  EXPECT_EQ(range.YMin, 0.0);
}

TEST(ReadRange, StopsAtTheFailingFieldKeepingWhatWasStoredBefore) {
  struct Case {
    RangeTexts texts;
    PlotRange expected;  // starting from the initial range 1, 0, 1, 0, 0
    std::string message;
  };
  const Case cases[] = {
      {{"", "2", "3", "4"}, {1, 0, 1, 0, 0}, "'' is not a valid floating point value"},
      {{"5", "0.5", "3", "4"}, {5, 0, 1, 0, 0}, "'0.5' is not a valid floating point value"},
      // YMin keeps its value too when the Y field fails.
      {{"5", "-5", "abc", "4"}, {5, -5, 1, 0, 0}, "'abc' is not a valid floating point value"},
      {{"5", "-5", "2", "x"}, {5, -5, 2, -2, 0}, "'x' is not a valid floating point value"},
      {{"5", "1E400", "2", "0"}, {5, 0, 1, 0, 0}, "Floating point overflow"},
  };
  for (const Case& c : cases) {
    PlotRange range;
    std::string message;
    try {
      ReadRange(c.texts, ',', range);
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(range.XMax, c.expected.XMax) << c.message;
    EXPECT_EQ(range.XMin, c.expected.XMin) << c.message;
    EXPECT_EQ(range.YMax, c.expected.YMax) << c.message;
    EXPECT_EQ(range.YMin, c.expected.YMin) << c.message;
    EXPECT_EQ(range.YShift, c.expected.YShift) << c.message;
  }
}

struct Label {
  std::string text;
  int x, y;
};

// Every label of a plane of the standard geometry, given the ten x texts
// (lines 1..9) and y texts (lines 1..4, 6..9) and the four end texts.
std::vector<Label> StandardLabels(const std::vector<std::string>& x,
                                  const std::vector<std::string>& y, const std::string& left,
                                  const std::string& right, const std::string& top,
                                  const std::string& bottom) {
  std::vector<Label> labels;
  for (int i = 1; i <= 9; ++i) labels.push_back({x[i - 1], i * 60, 227});
  const int rows[] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int k = 0; k < 8; ++k) labels.push_back({y[k], 302, rows[k] * 45});
  labels.push_back({left, 2, 212});
  labels.push_back({right, 580, 212});
  labels.push_back({top, 302, 2});
  labels.push_back({bottom, 302, 436});
  return labels;
}

class StandardPlane : public ::testing::TestWithParam<char> {};

// XMin -1, XMax 1, YMax 1 on the 600 x 450 area, with either separator.
TEST_P(StandardPlane, FrameGridLabelsAndAxesStandWhereTheGeometrySays) {
  const char sep = GetParam();
  const auto t = [sep](std::string s) {
    for (char& ch : s)
      if (ch == ',') ch = sep;
    return s;
  };
  platform::Canvas canvas = PlotCanvas(600, 450);
  PlotRange range;
  ReadRange({"1", "-1", "1", "0"}, sep, range);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), range, sep);
  const QImage& image = canvas.Image();

  // The frame, except where a grid line or an axis ends on it.
  EXPECT_PIXEL(image, 0, 0, kBlack);
  EXPECT_PIXEL(image, 599, 449, kBlack);
  EXPECT_PIXEL(image, 30, 0, kBlack);
  EXPECT_PIXEL(image, 0, 30, kBlack);
  EXPECT_PIXEL(image, 599, 30, kBlack);
  EXPECT_PIXEL(image, 30, 449, kBlack);
  EXPECT_PIXEL(image, 1, 1, kWhite);
  EXPECT_PIXEL(image, 598, 448, kWhite);

  // Grid lines from edge to edge, over the frame.
  for (int x = 60; x <= 540; x += 60) {
    if (x == 300) continue;  // the y axis
    EXPECT_PIXEL(image, x, 0, kSkyBlue);
    EXPECT_PIXEL(image, x, 100, kSkyBlue);
    EXPECT_PIXEL(image, x, 449, kSkyBlue);
    EXPECT_PIXEL(image, x + 1, 100, kWhite);
  }
  for (int y : {45, 90, 135, 180, 270, 315, 360, 405}) {
    EXPECT_PIXEL(image, 0, y, kSkyBlue);
    EXPECT_PIXEL(image, 30, y, kSkyBlue);
    EXPECT_PIXEL(image, 599, y, kSkyBlue);
    EXPECT_PIXEL(image, 30, y + 1, kWhite);
  }

  // The axes through the centre, edge to edge, over the frame.
  for (int x : {0, 1, 150, 450, 599}) EXPECT_PIXEL(image, x, 225, kBlack);
  for (int y : {0, 1, 100, 300, 449}) EXPECT_PIXEL(image, 300, y, kBlack);
  EXPECT_PIXEL(image, 150, 224, kWhite);
  EXPECT_PIXEL(image, 301, 100, kWhite);

  for (const Label& label :
       StandardLabels({t("-0,8"), t("-0,6"), t("-0,4"), t("-0,2"), "0", t("0,2"), t("0,4"),
                       t("0,6"), t("0,8")},
                      {t("0,8"), t("0,6"), t("0,4"), t("0,2"), t("-0,2"), t("-0,4"), t("-0,6"),
                       t("-0,8")},
                      "-1", "1", "1", "-1"))
    EXPECT_TRUE(LabelAt(image, label.text, label.x, label.y, 300, 225));
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, StandardPlane, ::testing::Values(',', '.'));

TEST(DrawGrid, StartingRangeLabelsTheLinesFromTheInitialValues) {
  // Before any entry YMin is 0, not -YMax: the y labels run below zero.
  platform::Canvas canvas = PlotCanvas(600, 450);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), PlotRange{}, ',');
  for (const Label& label : StandardLabels(
           {"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9"},
           {"-0,1", "-0,2", "-0,3", "-0,4", "-0,6", "-0,7", "-0,8", "-0,9"}, "0", "1", "1", "0"))
    EXPECT_TRUE(LabelAt(canvas.Image(), label.text, label.x, label.y, 300, 225));
}

TEST(DrawGrid, DecimalStepsAndAReversedYExtent) {
  // A negative Y reverses the extent: the top end reads -2, and each line's
  // label is the negated step value, from -1,6 at the top to 1,6 at the foot.
  platform::Canvas canvas = PlotCanvas(600, 450);
  PlotRange range;
  ReadRange({"0,3", "0,1", "-2", "0"}, ',', range);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), range, ',');
  const QImage& image = canvas.Image();
  EXPECT_TRUE(LabelAt(image, "0,12", 60, 227, 300, 225));
  EXPECT_TRUE(LabelAt(image, "0,2", 300, 227, 300, 225));
  EXPECT_TRUE(LabelAt(image, "0,28", 540, 227, 300, 225));
  EXPECT_TRUE(LabelAt(image, "-1,6", 302, 45, 300, 225));
  EXPECT_TRUE(LabelAt(image, "1,6", 302, 405, 300, 225));
  EXPECT_TRUE(LabelAt(image, "-2", 302, 2, 300, 225));
  EXPECT_TRUE(LabelAt(image, "2", 302, 436, 300, 225));
}

TEST(DrawGrid, EmptyExtentsLabelEveryLineWithTheSameValue) {
  platform::Canvas canvas = PlotCanvas(600, 450);
  PlotRange range;
  ReadRange({"3", "3", "0", "0"}, ',', range);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), range, ',');
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(LabelAt(canvas.Image(), "3", i * 60, 227, 300, 225));
  for (int i : {1, 4, 6, 9}) EXPECT_TRUE(LabelAt(canvas.Image(), "0", 302, i * 45, 300, 225));
}

TEST(DrawGrid, ExtremeRangesDrawWithoutError) {
  const double max = std::numeric_limits<double>::max();
  platform::Canvas canvas = PlotCanvas(600, 450);
  PlotRange range{max, -max, max, -max, 0};
  EXPECT_NO_THROW(DrawGrid(canvas, PlaneGeometryFor(600, 450), range, ','));
}

TEST(DrawGrid, LongRightEndLabelIsCutAtTheEdge) {
  platform::Canvas canvas = PlotCanvas(600, 450);
  PlotRange range;
  ReadRange({"123456", "0", "1", "0"}, ',', range);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), range, ',');
  EXPECT_TRUE(LabelAt(canvas.Image(), "123456", 580, 212, 300, 225));
}

TEST(DrawGrid, ScaledAreaClipsTheGridAtItsEdges) {
  // 605 x 455: CW 60, CH 46, CX 302, CY 227. Vertical lines run from y = 3,
  // horizontal ones from x = -2 to 602; the axes fall on no grid line.
  platform::Canvas canvas = PlotCanvas(605, 455);
  DrawGrid(canvas, PlaneGeometryFor(605, 455), PlotRange{}, ',');
  const QImage& image = canvas.Image();
  for (int x = 60; x <= 540; x += 60) {
    EXPECT_PIXEL(image, x, 0, kBlack);  // the frame: the line starts below it
    EXPECT_PIXEL(image, x, 2, kWhite);
    EXPECT_PIXEL(image, x, 3, kSkyBlue);
    EXPECT_PIXEL(image, x, 454, kSkyBlue);
  }
  for (int y = 46; y <= 414; y += 46) {
    if (y == 230) continue;  // the fifth row has no line
    EXPECT_PIXEL(image, 0, y, kSkyBlue);
    EXPECT_PIXEL(image, 601, y, kSkyBlue);
    EXPECT_PIXEL(image, 602, y, kWhite);
    EXPECT_PIXEL(image, 604, y, kBlack);  // the frame: the line stops short
  }
  EXPECT_PIXEL(image, 100, 230, kWhite);
  EXPECT_PIXEL(image, 302, 100, kBlack);
  EXPECT_PIXEL(image, 300, 100, kSkyBlue);
  EXPECT_PIXEL(image, 100, 227, kBlack);
  EXPECT_TRUE(LabelAt(image, "0,5", 300, 229, 302, 227));
  EXPECT_TRUE(LabelAt(image, "1", 580, 214, 302, 227));
  EXPECT_TRUE(LabelAt(image, "-0,1", 304, 46, 302, 227));
  EXPECT_TRUE(LabelAt(image, "0", 304, 446, 302, 227));
}

TEST(DrawGrid, WipesWhatWasDrawnAndLeavesThePenBlack) {
  platform::Canvas reference = PlotCanvas(600, 450);
  DrawGrid(reference, PlaneGeometryFor(600, 450), PlotRange{}, ',');
  platform::Canvas canvas = PlotCanvas(600, 450);
  canvas.SetPenColor(plane_pixels::kRed);
  canvas.MoveTo(10, 10);
  canvas.LineTo(590, 440);
  DrawGrid(canvas, PlaneGeometryFor(600, 450), PlotRange{}, ',');
  EXPECT_EQ(canvas.Image(), reference.Image());
  EXPECT_EQ(canvas.PenColor() & 0xffffffu, kBlack & 0xffffffu);
}

TEST(DrawAxesCommand, LeavesTheSamePictureAsDrawGridWhateverThePen) {
  platform::Canvas reference = PlotCanvas(600, 450);
  DrawGrid(reference, PlaneGeometryFor(600, 450), PlotRange{}, ',');
  platform::Canvas canvas = PlotCanvas(600, 450);
  canvas.SetPenColor(plane_pixels::kRed);
  DrawAxesCommand(canvas, PlaneGeometryFor(600, 450), PlotRange{}, ',');
  EXPECT_EQ(canvas.Image(), reference.Image());
}

}  // namespace
