// The trace of a curve over the plane: one point per pixel column.
#include "trace.h"

#include <cstdint>

namespace plot {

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

}  // namespace

double CurveValue(const fcalcd::Formula& formula, double x) {
  bool evalError = false;  // dropped: a failed evaluation simply reads as 0
  return fcalcd::Evaluate(formula, evalError, x);
}

void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, const fcalcd::Formula& formula, TraceState& state,
                QRgb curveColour) {
  state.CurrentX = range.XMin;
  const TraceScale scale = TraceScaleFor(geometry, range);

  canvas.SetPenColor(curveColour);
  // The pen starts on the zero line, so the curve opens with a vertical
  // stroke in column 0 up or down to the first value.
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  for (std::int32_t c = 0; c <= geometry.PlotWidth; ++c) {
    // x moves on before the evaluation and is accumulated, never recomputed
    // from c.
    state.CurrentX = NextX(state.CurrentX, scale.XStep);
    state.LastY = CurveValue(formula, state.CurrentX);
    canvas.LineTo(c, DrawnRow(RowOf(scale, state.LastY)));
  }

  canvas.SetPenColor(kBlack);
  if (scale.PixelShift != 0) canvas.SetPenColor(kRed);
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  canvas.LineTo(geometry.PlotWidth, DrawnRow(scale.ZeroRow));
}

}  // namespace plot
