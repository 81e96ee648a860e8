// The trace of a curve: one point per pixel column, joined by lines, then
// the curve's zero line.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "engine/fcalcd.h"
#include "plot/plane.h"
#include "plot/scale.h"

namespace plot {

// Tracing state, kept after the command.
struct TraceState {
  double CurrentX = 0.0;
  double LastY = 0.0;
};

// The value of the formula at x, or 0 when the evaluation fails.
double CurveValue(const fcalcd::Formula& formula, double x);

// One curve of several traced together.
struct CurveToTrace {
  const fcalcd::Formula* formula;
  QRgb colour;
};

// The curves, each as TraceCurve traces it, in order, over the same range:
// their formulas are evaluated together (fcalcd::Batch), so what they share
// is worked out once per column. A curve stopped by a run-time error keeps
// the columns drawn before it, as TraceCurve's does, and the others are
// drawn all the same; the first curve's error (in their order) is raised
// once all are drawn. `state` ends as the last curve's trace leaves it.
// `breakAtFailures` as for TraceCurve.
void TraceCurves(platform::Canvas& canvas, const PlaneGeometry& geometry, const PlotRange& range,
                 const std::vector<CurveToTrace>& curves, TraceState& state,
                 bool breakAtFailures = false);

// "Disegna": traces the formula over whatever the canvas shows, accepted or
// not, in the pen colour `curveColour`; then its zero line, black without a
// shift and red with one. A run-time error ends the trace where it arose
// (columns drawn before it stay) and propagates to the caller.
//
// With `breakAtFailures` a column whose evaluation fails draws nothing, and
// the pen moves without drawing to the next column that has a value: the
// curve is broken where the formula has no value instead of running along
// its zero line there (LN(X) left of 0, a square root of a negative
// number). Everything else, the opening stroke from the zero line to a
// first column that has a value included, is drawn as without it.
void TraceCurve(platform::Canvas& canvas, const PlaneGeometry& geometry,
                const PlotRange& range, const fcalcd::Formula& formula, TraceState& state,
                QRgb curveColour = kBlack, bool breakAtFailures = false);

}  // namespace plot
