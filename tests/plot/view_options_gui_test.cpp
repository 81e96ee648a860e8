// The two switches of the view: the plane with its axes through the origin
// and round labels, and curves broken where the formula has no value. Off,
// every picture is the one drawn before they existed.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "engine/fcalcd.h"
#include "platform/fonts.h"
#include "origin_axes.h"
#include "plot/plane.h"
#include "plane_pixels.h"
#include "plot/scale.h"
#include "plot/session.h"
#include "plot/trace.h"

namespace {

using namespace plot;
using plane_pixels::At;
using plane_pixels::kBlack;
using plane_pixels::kSkyBlue;
using plane_pixels::kWhite;

const PlaneGeometry kPlane = PlaneGeometryFor(600, 450);

PlotRange Range(double xMax, double xMin, double yMax, double yShift = 0) {
  return {xMax, xMin, yMax, -yMax, yShift};
}

fcalcd::Formula Checked(const std::string& text) {
  std::uint8_t flag = 0;
  return fcalcd::CheckSyntax(text, flag);
}

int Differing(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += At(a, x, y) != At(b, x, y);
  return count;
}

TEST(RoundValueText, IsExactWithTheGivenSeparator) {
  struct Case {
    std::int64_t units;
    int exponent;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0"},          {0, -7, "0"},          {5, 0, "5"},
      {-564, -3, "-0,564"}, {5, -3, "0,005"},      {15, -1, "1,5"},
      {10, -1, "1"},        {-250, 0, "-250"},     {2, 14, "200000000000000"},
      {2, 20, "2E20"},      {-15, -13, "-1,5E-12"}, {1, -10, "0,0000000001"},
      {1, -11, "1E-11"},    {25, 5, "2500000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundValueText(c.units, c.exponent, ','), c.text) << c.units << "e" << c.exponent;
  EXPECT_EQ(RoundValueText(15, -1, '.'), "1.5");
}

// What a label's text stands for, read back.
double ValueOf(const std::string& text) {
  return QString::fromLatin1(text.c_str()).replace(',', '.').toDouble();
}

// Views a student reaches by zooming and panning, and the awkward ones.
struct View {
  const char* name;
  PlotRange range;
  bool xAtZero, yAtZero;
};

const View kViews[] = {
    {"Starting", Range(1, 0, 1), true, true},
    {"ZoomedOffCentre", Range(2, -0.564, 1.3), true, true},
    {"PannedPastZero", Range(7.5, 2.25, 4), false, true},
    {"AllNegative", Range(-3, -9, 0.01), false, true},
    {"Tiny", Range(1.000001, 1, 1e-6), false, true},
    {"Huge", Range(3e12, -1e12, 5e9), true, true},
    {"Reversed", Range(-4, 4, -2), true, true},
    {"EmptyXExtent", Range(1, 1, 1), false, true},
    {"ZeroY", Range(1, -1, 0), true, false},
    {"FarOff", Range(1e300, -1e300, 1e300), true, true},
};

class OriginAxesViews : public ::testing::TestWithParam<View> {};

TEST_P(OriginAxesViews, LabelsAreRoundDisjointAndInside) {
  const View& v = GetParam();
  const OriginAxesLayout layout =
      LayOutOriginAxes(kPlane, v.range, ',', platform::PlotAreaFont());
  EXPECT_EQ(layout.xAxisAtZero, v.xAtZero);
  EXPECT_EQ(layout.yAxisAtZero, v.yAtZero);
  if (v.xAtZero) {
    EXPECT_EQ(layout.axisColumn, ColumnNearestX(kPlane, v.range, 0));
  }
  // The steps are 1, 2 or 5 times a power of ten.
  for (double step : {layout.xRound, layout.yRound}) {
    if (step == 0) continue;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << step;
  }
  const QRect inside(1, 1, kPlane.PlotWidth - 2, kPlane.PlotHeight - 2);
  for (std::size_t i = 0; i < layout.labels.size(); ++i) {
    const AxisLabel& label = layout.labels[i];
    EXPECT_TRUE(inside.contains(label.box)) << label.text;
    // No binary noise: a run of zeros or nines ending in a stray digit.
    EXPECT_EQ(label.text.find("0000001"), std::string::npos) << label.text;
    EXPECT_EQ(label.text.find("9999999"), std::string::npos) << label.text;
    // A whole multiple of the round step of its axis.
    const double value = ValueOf(label.text);
    bool multiple = false;
    for (double step : {layout.xRound, layout.yRound})
      if (step > 0) multiple = multiple || std::fabs(value / step - std::round(value / step)) < 1e-6;
    EXPECT_TRUE(multiple) << label.text;
    for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
      EXPECT_FALSE(label.box.intersects(layout.labels[j].box))
          << label.text << " and " << layout.labels[j].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, OriginAxesViews, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View>& info) { return info.param.name; });

TEST(OriginAxes, ZoomedViewLabelsItsRoundValuesNoNoise) {
  // The view that the plain plane labels -0,564 and then 0,2564 -
  // 0,564000000000001 at its tenths.
  const OriginAxesLayout layout =
      LayOutOriginAxes(kPlane, Range(2, -0.564, 1.3), ',', platform::PlotAreaFont());
  std::vector<std::string> texts;
  for (const AxisLabel& label : layout.labels) texts.push_back(label.text);
  for (const char* expected : {"0", "-0,4", "0,4", "1,6", "1,2", "-1"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
        << expected << " among " << ::testing::PrintToString(texts);
}

TEST(OriginAxes, AxesStandAtZeroInAZoomedViewWithTheirLabels) {
  const PlotRange range = Range(2, -0.564, 1.3);
  platform::Canvas canvas(600, 450, kWhite);
  DrawOriginAxes(canvas, kPlane, range, ',');
  const QImage& image = canvas.Image();
  const OriginAxesLayout layout = LayOutOriginAxes(kPlane, range, ',', canvas.Font());
  const int column = ColumnNearestX(kPlane, range, 0);
  ASSERT_EQ(layout.axisColumn, column);
  ASSERT_NE(column, kPlane.CentreX);  // where the plain plane puts it
  for (int y = 0; y < 450; y += 7) EXPECT_PIXEL(image, column, y, kBlack);
  for (int x = 0; x < 600; x += 7) EXPECT_PIXEL(image, x, kPlane.CentreY, kBlack);
  // The middle column is grid or background now, not an axis.
  EXPECT_PIXEL(image, kPlane.CentreX, 10, kWhite);
  // Each label where the layout put it, its text as TextOut draws it.
  for (const AxisLabel& label : layout.labels)
    EXPECT_TRUE(plane_pixels::LabelAt(image, label.text, label.box.left(), label.box.top(),
                                      column, kPlane.CentreY));
  // A grid line at a round value, x = 1, sky blue away from the labels.
  EXPECT_PIXEL(image, ColumnNearestX(kPlane, range, 1), 5, kSkyBlue);
  EXPECT_EQ(canvas.PenColor(), kBlack);
}

TEST(OriginAxes, AnAxisOutOfViewStandsOnTheNearerEdge) {
  platform::Canvas canvas(600, 450, kWhite);
  DrawOriginAxes(canvas, kPlane, Range(7.5, 2.25, 4), ',');
  const OriginAxesLayout layout =
      LayOutOriginAxes(kPlane, Range(7.5, 2.25, 4), ',', canvas.Font());
  EXPECT_EQ(layout.axisColumn, 0);
  EXPECT_EQ(LayOutOriginAxes(kPlane, Range(-3, -9, 1), ',', canvas.Font()).axisColumn, 599);
  // Its y labels stand right of it, inside the area.
  for (const AxisLabel& label : layout.labels)
    if (label.box.center().y() < kPlane.CentreY - 10) {
      EXPECT_LT(label.box.left(), 20);
    }
}

TEST(Session, AxesAtOriginDrawsTheOtherPlaneAndOffDrawsTheGridAgain) {
  const PlotRange range = Range(2, -0.564, 1.3);
  platform::Canvas grid(600, 450, kWhite), origin(600, 450, kWhite);
  DrawGrid(grid, kPlane, range, ',');
  DrawOriginAxes(origin, kPlane, range, ',');

  Session session(kPlane, kWhite);
  session.SetAxesAtOrigin(true);
  session.EnterRange({"2", "-0,564", "1,3", "0"}, ',');
  EXPECT_EQ(Differing(session.Canvas().Image(), origin.Image()), 0);
  session.SetAxesAtOrigin(false);
  session.Redraw(',');
  EXPECT_EQ(Differing(session.Canvas().Image(), grid.Image()), 0);
  session.SetAxesAtOrigin(true);
  session.DrawAxes(',');
  EXPECT_EQ(Differing(session.Canvas().Image(), origin.Image()), 0);
  session.Clear(qRgb(240, 240, 240), ',');
  EXPECT_EQ(Differing(session.Canvas().Image(), origin.Image()), 0);
}

// LN(X) over [-2; 2]: the left half fails. Column c evaluates
// -2 + (c + 1) / 150, so columns up to 298 fail and 299 (x = 0, which LN
// also fails) too; the curve has values from column 300 on.
struct LnTrace {
  platform::Canvas canvas{600, 450, kWhite};
  int firstValued = -1;
};

LnTrace TraceLn(bool breakAtFailures, bool together) {
  const PlotRange range = Range(2, -2, 2);
  const fcalcd::Formula ln = Checked("LN(X)");
  LnTrace t;
  DrawGrid(t.canvas, kPlane, range, ',');
  TraceState state;
  if (together)
    TraceCurves(t.canvas, kPlane, range, {{&ln, kBlack}}, state, breakAtFailures);
  else
    TraceCurve(t.canvas, kPlane, range, ln, state, kBlack, breakAtFailures);
  const double step = XStepFor(kPlane, range);
  for (int c = 0; c <= 600 && t.firstValued < 0; ++c) {
    bool failed = false;
    fcalcd::Evaluate(ln, failed, ColumnX(range, step, c));
    if (!failed) t.firstValued = c;
  }
  return t;
}

// Black pixels of column `c` strictly below the zero row.
int BlackBelowZeroRow(const QImage& image, int c) {
  int count = 0;
  for (int y = kPlane.CentreY + 1; y < 450; ++y) count += At(image, c, y) == (kBlack & 0xffffffu);
  return count;
}

TEST(Gaps, LnLeavesNoStrokeFromTheFailingColumnsToTheZeroRow) {
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "TraceCurves" : "TraceCurve");
    const LnTrace drawnAtZero = TraceLn(false, together);
    const LnTrace broken = TraceLn(true, together);
    const int first = broken.firstValued;
    ASSERT_GT(first, 250);
    ASSERT_LT(first, 310);
    // Without the switch the stroke from the zero line down to the first
    // value runs through the last failing column.
    EXPECT_GT(BlackBelowZeroRow(drawnAtZero.canvas.Image(), first - 1), 100);
    // With it the failing columns show the plane alone below the zero row
    // (the plane's own axis is at column 300, so look left of it).
    platform::Canvas plane(600, 450, kWhite);
    DrawGrid(plane, kPlane, Range(2, -2, 2), ',');
    for (int c = 0; c < std::min(first, kPlane.CentreX); ++c)
      for (int y = kPlane.CentreY + 1; y < 450; ++y)
        ASSERT_EQ(At(broken.canvas.Image(), c, y), At(plane.Image(), c, y))
            << "(" << c << ", " << y << ")";
    // Right of the gap both draw the same curve.
    for (int c = first + 2; c < 600; c += 3)
      for (int y = 0; y < 450; ++y)
        ASSERT_EQ(At(broken.canvas.Image(), c, y), At(drawnAtZero.canvas.Image(), c, y))
            << "(" << c << ", " << y << ")";
  }
}

TEST(Gaps, ChangeNothingWhereEveryColumnHasAValue) {
  const PlotRange range = Range(10, -10, 2, 0.5);
  const fcalcd::Formula f = Checked("SIN(X)*X/4");
  platform::Canvas plain(600, 450, kWhite), broken(600, 450, kWhite);
  TraceState state;
  TraceCurve(plain, kPlane, range, f, state);
  TraceCurve(broken, kPlane, range, f, state, kBlack, true);
  EXPECT_EQ(Differing(plain.Image(), broken.Image()), 0);
}

TEST(Gaps, SessionTracesAndRedrawsThemAlike) {
  // "Disegna" curve by curve, then a redraw that traces them together.
  Session session(kPlane, kWhite);
  session.SetGaps(true);
  session.EnterRange({"3", "-3", "2", "0,5"}, ',');
  for (const char* formula : {"LN(X)", "SQRT(1-X*X)", "1/X", "X^(2)"}) {
    session.Check(formula);
    session.TraceFormula();
  }
  const QImage traced = session.Canvas().Image();
  session.Redraw(',');
  EXPECT_EQ(Differing(session.Canvas().Image(), traced), 0);
  // Off again, a redraw is the old picture: the curves along their zero line.
  session.SetGaps(false);
  session.Redraw(',');
  Session plain(kPlane, kWhite);
  plain.EnterRange({"3", "-3", "2", "0,5"}, ',');
  for (const char* formula : {"LN(X)", "SQRT(1-X*X)", "1/X", "X^(2)"}) {
    plain.Check(formula);
    plain.TraceFormula();
  }
  EXPECT_EQ(Differing(session.Canvas().Image(), plain.Canvas().Image()), 0);
  EXPECT_GT(Differing(traced, plain.Canvas().Image()), 0);
}

}  // namespace
