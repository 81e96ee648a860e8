// The trace of a curve over the plane: one point per pixel column.
#include "trace.h"

#include <cstdint>

namespace plot {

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
