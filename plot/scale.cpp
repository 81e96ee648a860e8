#include "plot/scale.h"

#include "numeric/extended.h"

namespace plot {

using numeric::Extended;

namespace {

// CentreY - PixelShift in 64-bit integers. A shift near the end of the 64-bit
// range wraps around as the machine's integer subtraction does; such a zero
// line lies far off the plane either way.
std::int64_t ZeroRow(std::int32_t centreY, std::int64_t pixelShift) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(centreY) -
                                   static_cast<std::uint64_t>(pixelShift));
}

}  // namespace

double XStepFor(const PlaneGeometry& geometry, const PlotRange& range) {
  return numeric::ToDouble(
      numeric::Divide(Extended(range.XMax) - Extended(range.XMin), geometry.PlotWidth));
}

double YScaleFor(const PlaneGeometry& geometry, const PlotRange& range) {
  return numeric::ToDouble(
      numeric::Divide(Extended(range.YMax) - Extended(range.YMin), geometry.PlotHeight));
}

TraceScale TraceScaleFor(const PlaneGeometry& geometry, const PlotRange& range) {
  TraceScale scale{};
  scale.XStep = XStepFor(geometry, range);
  scale.YScale = YScaleFor(geometry, range);
  // A y extent of 0 stops here, before anything is drawn: division by zero
  // for a shift, an invalid operation for no shift (0 / 0).
  scale.PixelShift = numeric::RoundToInt64(numeric::Divide(range.YShift, scale.YScale));
  scale.ZeroRow = ZeroRow(geometry.CentreY, scale.PixelShift);
  return scale;
}

double NextX(double x, double xStep) {
  // Formed in extended precision and stored as a double.
  return numeric::ToDouble(Extended(x) + Extended(xStep));
}

double ColumnX(const PlotRange& range, double xStep, std::int32_t column) {
  double x = range.XMin;
  for (std::int32_t c = 0; c <= column; ++c) x = NextX(x, xStep);
  return x;
}

std::int32_t ColumnNearestX(const PlaneGeometry& geometry, const PlotRange& range, double x) {
  // 601 additions: a few microseconds, and no second formula for a
  // column's x that could disagree with the trace's by the last bit.
  const double step = XStepFor(geometry, range);
  double columnX = range.XMin;
  std::int32_t nearest = 0;
  Extended nearestDistance = 0;
  for (std::int32_t c = 0; c <= geometry.PlotWidth; ++c) {
    columnX = NextX(columnX, step);
    // In extended precision, so that neighbouring columns' distances are
    // told apart.
    const Extended difference = Extended(columnX) - Extended(x);
    const Extended distance = difference < 0 ? -difference : difference;
    if (c == 0 || distance < nearestDistance) {
      nearest = c;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::int64_t RowOf(const TraceScale& scale, double value) {
  return numeric::RoundToInt64(Extended(scale.ZeroRow) - numeric::Divide(value, scale.YScale));
}

std::int32_t DrawnRow(std::int64_t row) {
  if (row > kFarRow) return static_cast<std::int32_t>(kFarRow);
  if (row < -kFarRow) return static_cast<std::int32_t>(-kFarRow);
  return static_cast<std::int32_t>(row);
}

Pixel PixelOfPoint(const PlaneGeometry& geometry, const PlotRange& range, double x, double y) {
  const std::int32_t column = ColumnNearestX(geometry, range, x);
  return {column, DrawnRow(RowOf(TraceScaleFor(geometry, range), y))};
}

double RowValue(const TraceScale& scale, std::int32_t row) {
  return numeric::ToDouble((Extended(scale.ZeroRow) - Extended(row)) * Extended(scale.YScale));
}

double EdgeX(const PlotRange& range, double xStep, double edge) {
  return numeric::ToDouble(Extended(range.XMin) + Extended(edge) * Extended(xStep));
}

double EdgeOfX(const PlotRange& range, double xStep, double x) {
  return numeric::ToDouble(numeric::Divide(Extended(x) - Extended(range.XMin), xStep));
}

double EdgeY(const PlaneGeometry& geometry, double yScale, double edge) {
  return numeric::ToDouble((Extended(geometry.CentreY) - Extended(edge)) * Extended(yScale));
}

double EdgeOfY(const PlaneGeometry& geometry, double yScale, double y) {
  return numeric::ToDouble(Extended(geometry.CentreY) - numeric::Divide(y, yScale));
}

}  // namespace plot
