// The plane as a student draws it in the exercise book: the axes through
// x = 0 and y = 0 where those lie in the view (on the nearer edge where they
// do not), grid lines and labels at round steps (1, 2 or 5 times a power of
// ten) wherever the view stands, the labels never overlapping. An
// alternative to DrawGrid, which keeps the grid at tenths of the view and
// the vertical axis in the middle of the area whatever x is there.
//
// Where a value stands follows the trace: a tick at x is drawn in the column
// whose evaluated x is nearest it (ColumnNearestX), a tick at y on the row a
// value y of an unshifted curve is drawn on (RowOf), so a curve crosses the
// axes exactly where the labels say.
#pragma once

#include <QFont>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "plot/plane.h"

namespace plot {

// A label as TextOut draws it: the box (the text's advance by the font's
// height) and the text.
struct AxisLabel {
  QRect box;
  std::string text;
};

struct OriginAxesLayout {
  std::int32_t axisColumn = 0;  // the vertical axis: x = 0, or the edge nearer it
  std::int32_t axisRow = 0;     // the horizontal axis: y = 0, or the edge nearer it
  bool xAxisAtZero = false;     // whether axisColumn stands at x = 0
  bool yAxisAtZero = false;     // whether axisRow stands at y = 0
  double xRound = 0, yRound = 0;          // the round steps; 0 where none was found
  std::vector<std::int32_t> tickColumns;  // the round x values' columns
  std::vector<std::int32_t> tickRows;     // the round y values' rows
  std::vector<AxisLabel> labels;          // boxes pairwise disjoint, inside the frame
};

// Where everything goes for `range` on `geometry`, labels measured in
// `font`. A range whose steps cannot be told (an empty or reversed extent
// of zero width, one beyond the doubles) gets its axes and no ticks on that
// axis; nothing raises.
OriginAxesLayout LayOutOriginAxes(const PlaneGeometry& geometry, const PlotRange& range,
                                  char decimalSeparator, const QFont& font);

// The text of units × 10^exponent, exactly: plain decimals with the given
// separator ("0,005", "-250", "1,5"), or a mantissa and "E" and the
// exponent ("2E20", "-1,5E-12") where plain digits would run past 15
// places. No digit comes from binary rounding.
std::string RoundValueText(std::int64_t units, int exponent, char decimalSeparator);

// Frame (filling the area first, so everything drawn before is gone), the
// sky-blue grid at the round values, the labels on white boxes, then the
// black axes with a tick mark at each round value. Leaves the pen black.
void DrawOriginAxes(platform::Canvas& canvas, const PlaneGeometry& geometry,
                    const PlotRange& range, char decimalSeparator);

}  // namespace plot
