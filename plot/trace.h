// The trace of a curve: one point per pixel column, joined by lines, then
// the curve's zero line.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "fcalcd.h"
#include "plane.h"
#include "scale.h"

namespace plot {

// Tracing state, kept after the command.
struct TraceState {
  double CurrentX = 0.0;
  double LastY = 0.0;
};

// The value of the formula at x, or 0 when the evaluation fails.
double CurveValue(const fcalcd::Formula& formula, double x);

// "Disegna": traces the formula over whatever the canvas shows, accepted or
// not, in the pen colour `curveColour`; then its zero line, black without a
// shift and red with one. A run-time error ends the trace where it arose
// (columns drawn before it stay) and propagates to the caller.
void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, const fcalcd::Formula& formula, TraceState& state,
                QRgb curveColour = kBlack);

}  // namespace plot
