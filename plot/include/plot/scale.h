// The one mapping between the plot area's pixels and the plane's numbers:
// columns and x, rows and y with the shift, both ways. The trace draws
// through it, the readout reads through it, and a view change computes its
// range through it, so a point drawn and a point read can never disagree.
#pragma once

#include <cstdint>

#include "plot/plane.h"

namespace plot {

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

// YScale alone: finite for every finite range, so it raises nothing.
double YScaleFor(const PlaneGeometry& geometry, const PlotRange& range);

// x moves on by one step, in extended precision, stored as a double.
double NextX(double x, double xStep);

// The x at which "Disegna" evaluates column `column` (from 0): XMin with
// XStep added column + 1 times, one addition at a time as the trace does.
double ColumnX(const PlotRange& range, double xStep, std::int32_t column);

// The inverse of ColumnX: the column, from 0 to PlotWidth as the trace
// draws them, whose x lies nearest `x` (the lower one of two as near), found
// by walking the trace's own accumulation so that ColumnX of the answer is
// exactly the x the trace evaluates there. Raises EOverflow where the walk
// runs past the double range, as the trace would.
std::int32_t ColumnNearestX(const PlaneGeometry& geometry, const PlotRange& range, double x);

// The row a value is drawn on: ZeroRow - value / YScale, worked out in
// extended precision and rounded once, half to even. Raises the run time's
// error where the quotient leaves the signed 64-bit range.
std::int64_t RowOf(const TraceScale& scale, double value);

// The drawing operations take 32-bit coordinates, while a row may be any
// 64-bit whole number. A row beyond kFarRow either way (the value lies far
// off the plane) is drawn at kFarRow: still well outside any plot area, so
// a line heads off the same edge, and two far rows of opposite sides are
// still less than 2^31 apart.
inline constexpr std::int64_t kFarRow = 1'000'000'000;
std::int32_t DrawnRow(std::int64_t row);

// A pixel of the plot area as the drawing operations take it.
struct Pixel {
  std::int32_t Column;
  std::int32_t Row;
};

// The pixel at which point (x, y) of the plane is drawn in `range`: the
// column whose x is nearest x (ColumnNearestX), the row of the value y
// (RowOf) drawn as DrawnRow clamps it; the trace draws each column's value
// on that row, the marks and the study's readout put a point there. Raises
// what ColumnNearestX and RowOf raise, the column's errors first.
Pixel PixelOfPoint(const PlaneGeometry& geometry, const PlotRange& range, double x, double y);

// The formula value that "Disegna" would draw on `row`: the inverse of
// RowOf, (ZeroRow - row) * YScale, rounded to double.
double RowValue(const TraceScale& scale, std::int32_t row);

// Edges lie between pixels: edge e of the columns is the left side of
// column e, from 0 (the area's left side) to PlotWidth (its right side);
// a position between two edges, such as the pointer's, is a fraction.
// Edges of the rows count alike from the top.

// The x that column edge `edge` stands for: XMin + edge * XStep, worked out
// in extended precision and rounded once (edge 0 is XMin; edge PlotWidth
// is XMax but for XStep's rounding). Raises EOverflow beyond the double
// range.
double EdgeX(const PlotRange& range, double xStep, double edge);
// Its inverse: the column edge at which x lies, (x - XMin) / XStep. A step
// of 0 raises the run time's error.
double EdgeOfX(const PlotRange& range, double xStep, double x);

// The plane's y that row edge `edge` stands for, as the trace lays values
// out before the shift moves them: (CentreY - edge) * YScale, so the x
// axis's row is 0 and a symmetric plane's top edge is YMax. Raises
// EOverflow beyond the double range.
double EdgeY(const PlaneGeometry& geometry, double yScale, double edge);
// Its inverse: the row edge at which the plane's y lies,
// CentreY - y / YScale. A scale of 0 raises the run time's error.
double EdgeOfY(const PlaneGeometry& geometry, double yScale, double y);

}  // namespace plot
