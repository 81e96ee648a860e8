// The plot area's drawing list against its pixels: the vector picture has
// the raster's geometry, a curve is one polyline, and the list costs a few
// kilobytes per curve until the plane is drawn again.
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <variant>

#include "platform/canvas.h"
#include "platform/drawing.h"
#include "engine/fcalcd.h"
#include "platform/fonts.h"
#include "platform/picture_files.h"
#include "plot/plane.h"
#include "plane_pixels.h"
#include "plot/trace.h"

namespace {

using namespace plot;
using plane_pixels::At;

class Picture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { platform::InstallFontSubstitutes(); }

  void Plane(const PlotRange& r, char separator = ',') {
    range = r;
    DrawAxesCommand(canvas, geometry, range, separator);
  }

  void Trace(const std::string& formula) {
    std::uint8_t flag = 0;
    TraceCurve(canvas, geometry, range, fcalcd::CheckSyntax(formula, flag), state);
  }

  // The drawing list replayed onto an image of the canvas's size, without
  // antialiasing, over a colour the plane never uses.
  QImage Replayed() const {
    QImage image(600, 450, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QPainter painter(&image);
    canvas.Drawing().Replay(painter);
    return image;
  }

  std::size_t Polylines() const {
    std::size_t n = 0;
    for (const auto& op : canvas.Drawing().Operations()) {
      const auto* p = std::get_if<platform::Drawing::Polyline>(&op);
      if (p && p->points.size() > 2) ++n;
    }
    return n;
  }

  PlaneGeometry geometry = PlaneGeometryFor(600, 450);
  PlotRange range;
  TraceState state;
  platform::Canvas canvas{600, 450, qRgb(212, 208, 200)};
};

// Frame, grid, labels and axes: straight lines on whole pixels and texts,
// which the vector form puts on exactly the raster's pixels.
TEST_F(Picture, PlaneReplaysOntoTheRastersPixels) {
  for (char separator : {',', '.'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    Plane({2.5, -1.25, 0.75, -0.75, 0}, separator);
    const QImage replayed = Replayed();
    int differ = 0;
    for (int y = 0; y < 450; ++y)
      for (int x = 0; x < 600; ++x)
        if (replayed.pixel(x, y) != canvas.Image().pixel(x, y) && differ++ < 10)
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex
                        << replayed.pixel(x, y) << " against " << canvas.Image().pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// A curve's points are the pixels the raster drew its columns through.
TEST_F(Picture, CurveIsOnePolylineThroughTheTracedPixels) {
  Plane({10, -10, 2, -2, 0});
  Trace("sin(x)");
  Trace("x/4");
  EXPECT_EQ(Polylines(), 2u);
  const auto& ops = canvas.Drawing().Operations();
  const auto& sine = std::get<platform::Drawing::Polyline>(ops[ops.size() - 4]);
  const auto& line = std::get<platform::Drawing::Polyline>(ops[ops.size() - 2]);
  for (const auto* curve : {&sine, &line}) {
    ASSERT_EQ(curve->points.size(), 602u);  // the pen's start, then columns 0 to 600
    EXPECT_EQ(curve->points.front(), QPoint(0, 225));
    for (int c = 0; c < 600; ++c) {
      const QPoint p = curve->points[c + 1];
      ASSERT_EQ(p.x(), c);
      if (p.y() < 0 || p.y() >= 450) continue;  // x/4 leaves the plane
      EXPECT_EQ(At(canvas.Image(), p.x(), p.y()), plane_pixels::kBlack & 0xffffffu) << "column " << c;
    }
  }
}

TEST_F(Picture, ListCostsAFewKilobytesPerCurveAndIsFreedWithThePlane) {
  Plane({10, -10, 2, -2, 0});
  const std::size_t plane = canvas.Drawing().Bytes();
  Trace("sin(x)");
  const std::size_t oneCurve = canvas.Drawing().Bytes();
  for (int i = 0; i < 9; ++i) Trace("cos(x)*x");
  const std::size_t tenCurves = canvas.Drawing().Bytes();
  EXPECT_LT(oneCurve - plane, 8u * 1024);
  EXPECT_LT(tenCurves - plane, 10u * 6 * 1024);
  Plane(range);
  EXPECT_LE(canvas.Drawing().Bytes(), plane);
  EXPECT_EQ(Polylines(), 0u);
}

}  // namespace
