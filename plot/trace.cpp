// The trace of a curve over the plane: one point per pixel column.
#include "plot/trace.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/batch.h"
#include "numeric/float_errors.h"

namespace plot {

double CurveValue(const fcalcd::Formula& formula, double x) {
  bool evalError = false;  // dropped: a failed evaluation simply reads as 0
  return fcalcd::Evaluate(formula, evalError, x);
}

void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, const fcalcd::Formula& formula, TraceState& state,
                QRgb curveColour, bool breakAtFailures) {
  state.CurrentX = range.XMin;
  const TraceScale scale = TraceScaleFor(geometry, range);

  canvas.SetPenColor(curveColour);
  // The pen starts on the zero line, so the curve opens with a vertical
  // stroke in column 0 up or down to the first value.
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  bool penDown = true;
  for (std::int32_t c = 0; c <= geometry.PlotWidth; ++c) {
    // x moves on before the evaluation and is accumulated, never recomputed
    // from c.
    state.CurrentX = NextX(state.CurrentX, scale.XStep);
    bool failed = false;
    state.LastY = fcalcd::Evaluate(formula, failed, state.CurrentX);  // 0 where it failed
    if (breakAtFailures && failed) {
      penDown = false;
      continue;
    }
    const std::int32_t row = DrawnRow(RowOf(scale, state.LastY));
    if (penDown)
      canvas.LineTo(c, row);
    else
      canvas.MoveTo(c, row);
    penDown = true;
  }

  canvas.SetPenColor(kBlack);
  if (scale.PixelShift != 0) canvas.SetPenColor(kRed);
  canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
  canvas.LineTo(geometry.PlotWidth, DrawnRow(scale.ZeroRow));
}

namespace {

// A run-time error again, from the message an evaluation told.
[[noreturn]] void Raise(const char* message) {
  const std::string text = message;
  if (text == numeric::EOverflow().what()) throw numeric::EOverflow();
  if (text == numeric::EZeroDivide().what()) throw numeric::EZeroDivide();
  throw numeric::EInvalidOp();
}

}  // namespace

void TraceCurves(platform::Canvas& canvas, const PlaneGeometry& geometry, const PlotRange& range,
                 const std::vector<CurveToTrace>& curves, TraceState& state,
                 bool breakAtFailures) {
  if (curves.empty()) return;
  const TraceScale scale = TraceScaleFor(geometry, range);
  std::vector<fcalcd::Formula> formulas;
  for (const CurveToTrace& curve : curves) formulas.push_back(*curve.formula);
  fcalcd::Batch batch(formulas);

  // The columns' x, accumulated as each trace accumulates it, and every
  // curve's outcome there; a curve is not evaluated past its first error.
  const std::size_t columns = static_cast<std::size_t>(geometry.PlotWidth) + 1;
  std::vector<double> xs(columns);
  std::vector<fcalcd::Evaluation> outcomes(columns * curves.size());
  double x = range.XMin;
  for (std::size_t c = 0; c < columns; ++c) {
    x = NextX(x, scale.XStep);
    xs[c] = x;
    batch.Evaluate(x, &outcomes[c * curves.size()]);
  }

  const char* firstError = nullptr;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    state.CurrentX = range.XMin;
    canvas.SetPenColor(curves[k].colour);
    canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
    bool stopped = false;
    bool penDown = true;
    for (std::size_t c = 0; c < columns; ++c) {
      state.CurrentX = xs[c];
      const fcalcd::Evaluation& outcome = outcomes[c * curves.size() + k];
      if (outcome.kind == fcalcd::Evaluation::RunError) {
        if (firstError == nullptr) firstError = outcome.message;
        stopped = true;
        break;
      }
      state.LastY = outcome.value;  // 0 where the evaluation failed
      if (breakAtFailures && outcome.kind == fcalcd::Evaluation::Failed) {
        penDown = false;
        continue;
      }
      const std::int32_t row = DrawnRow(RowOf(scale, state.LastY));
      if (penDown)
        canvas.LineTo(static_cast<std::int32_t>(c), row);
      else
        canvas.MoveTo(static_cast<std::int32_t>(c), row);
      penDown = true;
    }
    if (stopped) continue;
    canvas.SetPenColor(kBlack);
    if (scale.PixelShift != 0) canvas.SetPenColor(kRed);
    canvas.MoveTo(0, DrawnRow(scale.ZeroRow));
    canvas.LineTo(geometry.PlotWidth, DrawnRow(scale.ZeroRow));
  }
  if (firstError != nullptr) Raise(firstError);
}

}  // namespace plot
