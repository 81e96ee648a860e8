// The trace of a curve: one point per pixel column, joined by lines, then
// the curve's zero line.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "plane.h"

namespace utracciax {

// Tracing state, kept after the command.
struct TraceState {
  double CurrentX = 0.0;
  double LastY = 0.0;
};

// The value of ExprText at x, or 0 when the evaluation fails.
double CurveValue(double x);

// The quantities of one trace, computed at its start in this order. A y
// extent of 0 raises the run time's error at PixelShift (division by zero
// with a shift, an invalid operation without one).
struct TraceScale {
  double XStep;             // (XMax - XMin) / PlotWidth
  double YScale;            // (YMax - YMin) / PlotHeight: formula units per row
  std::int64_t PixelShift;  // YShift / YScale, rounded half to even
  std::int64_t ZeroRow;     // CentreY - PixelShift: the row of the curve's 0
};
TraceScale TraceScaleFor(const PlaneGeometry& geometry, const PlotRange& range);

// XStep alone: finite for every finite range, so it raises nothing.
double XStepFor(const PlaneGeometry& geometry, const PlotRange& range);

// x moves on by one step, in extended precision, stored as a double.
double NextX(double x, double xStep);

// The x at which "Disegna" evaluates column `column` (from 0): XMin with
// XStep added column + 1 times, one addition at a time as the trace does.
double ColumnX(const PlotRange& range, double xStep, std::int32_t column);

// The formula value that "Disegna" would draw on `row`: the inverse of the
// trace's rounding to a row, (ZeroRow - row) * YScale, rounded to double.
double RowValue(const TraceScale& scale, std::int32_t row);

// "Disegna": traces ExprText over whatever the canvas shows. A run-time
// error ends the trace where it arose (columns drawn before it stay) and
// propagates to the caller.
void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, TraceState& state);

}  // namespace utracciax
