// Where a point of the plane is drawn: the column nearest its x, the row of
// its value, far rows held at kFarRow so the drawing operations' 32-bit
// coordinates never wrap.
#include <gtest/gtest.h>

#include <limits>

#include "plot/scale.h"

namespace plot {
namespace {

const PlaneGeometry kGeometry = PlaneGeometryFor(600, 450);

TEST(PixelOfPoint, ColumnAndRowAsTheTraceDrawsThem) {
  const PlotRange range{10, -10, 5, -5, 0};  // XMax, XMin, YMax, YMin, YShift
  const TraceScale scale = TraceScaleFor(kGeometry, range);
  struct Case {
    double x, y;
    std::int32_t column;
    std::int32_t row;
  } const cases[] = {
      {-10 + scale.XStep, 0, 0, static_cast<std::int32_t>(scale.ZeroRow)},
      {0, 0, kGeometry.PlotWidth / 2 - 1, static_cast<std::int32_t>(scale.ZeroRow)},
      {10, 5, kGeometry.PlotWidth - 1, 0},
      {1e9, 1e12, kGeometry.PlotWidth, -static_cast<std::int32_t>(kFarRow)},
      {-1e9, -1e12, 0, static_cast<std::int32_t>(kFarRow)},
  };
  for (const Case& c : cases) {
    const Pixel pixel = PixelOfPoint(kGeometry, range, c.x, c.y);
    EXPECT_EQ(pixel.Column, c.column) << c.x;
    EXPECT_EQ(pixel.Row, c.row) << c.y;
  }
}

TEST(PixelOfPoint, RowsBeyondTheClampAndWithin) {
  EXPECT_EQ(DrawnRow(kFarRow + 1), kFarRow);
  EXPECT_EQ(DrawnRow(-kFarRow - 1), -kFarRow);
  EXPECT_EQ(DrawnRow(std::numeric_limits<std::int64_t>::min()), -kFarRow);
  EXPECT_EQ(DrawnRow(12345), 12345);
}

TEST(PixelOfPoint, AValueBeyondEveryRowRaisesAsTheTraceDoes) {
  const PlotRange range{10, -10, 5, -5, 0};
  EXPECT_ANY_THROW(PixelOfPoint(kGeometry, range, 0, 1e300));
}

}  // namespace
}  // namespace plot
