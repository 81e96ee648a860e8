// The trace of a curve: one point per pixel column, joined by lines, then
// the curve's zero line.
#pragma once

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

// "Disegna": traces ExprText over whatever the canvas shows. A run-time
// error ends the trace where it arose (columns drawn before it stay) and
// propagates to the caller.
void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, TraceState& state);

}  // namespace utracciax
