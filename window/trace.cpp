// The trace of a curve over the plane: one point per pixel column.
#include "trace.h"

#include <cstdint>

#include "extended.h"
#include "fcalcd.h"

namespace utracciax {

using numeric::Extended;

namespace {

// The drawing operations take 32-bit coordinates, while a row may be any
// 64-bit whole number. A row beyond kFarRow either way (the formula's value
// lies far off the plane) is drawn at kFarRow: still well outside any plot
// area, so the line heads off the same edge, and two far rows of opposite
// sides are still less than 2^31 apart.
constexpr std::int64_t kFarRow = 1'000'000'000;

int DrawnRow(std::int64_t row) {
  if (row > kFarRow) return static_cast<int>(kFarRow);
  if (row < -kFarRow) return static_cast<int>(-kFarRow);
  return static_cast<int>(row);
}

// CentreY - PixelShift in 64-bit integers. A shift near the end of the 64-bit
// range wraps around as the machine's integer subtraction does; such a zero
// line lies far off the plane either way.
std::int64_t ZeroRow(std::int32_t centreY, std::int64_t pixelShift) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(centreY) -
                                   static_cast<std::uint64_t>(pixelShift));
}

}  // namespace

double CurveValue(double x) {
  bool evalError = false;  // dropped: a failed evaluation simply reads as 0
  return fcalcd::Evaluate(evalError, x);
}

double XStepFor(const PlaneGeometry& geometry, const PlotRange& range) {
  return numeric::ToDouble(
      numeric::Divide(Extended(range.XMax) - Extended(range.XMin), geometry.PlotWidth));
}

TraceScale TraceScaleFor(const PlaneGeometry& geometry, const PlotRange& range) {
  TraceScale scale{};
  scale.XStep = XStepFor(geometry, range);
  scale.YScale = numeric::ToDouble(
      numeric::Divide(Extended(range.YMax) - Extended(range.YMin), geometry.PlotHeight));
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

double RowValue(const TraceScale& scale, std::int32_t row) {
  return numeric::ToDouble((Extended(scale.ZeroRow) - Extended(row)) * Extended(scale.YScale));
}

void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, TraceState& state) {
  state.CurrentX = range.XMin;
  const TraceScale scale = TraceScaleFor(geometry, range);

  canvas.SetPenColor(kBlack);
  // The pen starts on the zero line, so the curve opens with a vertical
  // stroke in column 0 up or down to the first value.
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  for (std::int32_t c = 0; c <= geometry.PlotWidth; ++c) {
    // x moves on before the evaluation and is accumulated, never recomputed
    // from c.
    state.CurrentX = NextX(state.CurrentX, scale.XStep);
    state.LastY = CurveValue(state.CurrentX);
    const std::int64_t row = numeric::RoundToInt64(
        Extended(scale.ZeroRow) - numeric::Divide(state.LastY, scale.YScale));
    canvas.LineTo(c, DrawnRow(row));
  }

  canvas.SetPenColor(kBlack);
  if (scale.PixelShift != 0) canvas.SetPenColor(kRed);
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  canvas.LineTo(geometry.PlotWidth, DrawnRow(scale.ZeroRow));
}

}  // namespace utracciax
