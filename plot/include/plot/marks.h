// Marks over the picture: small diamonds at points of the plane (the points
// a study found), drawn with the canvas's own lines, so the same pixels
// appear on the screen, in a saved picture and, replayed, in an SVG or on
// paper. They are drawn on a copy of the plot area's picture, never into
// the picture the commands keep.
#pragma once

#include <QColor>
#include <QPoint>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "plot/plane.h"

namespace plot {

// Purple: none of the plane's colours, and none of a curve's.
inline constexpr QRgb kMarkColour = qRgb(200, 0, 200);
// A mark is two diamonds about its point, kMarkRadius and one pixel less
// (a line two pixels wide reads at a glance over the grid); the chosen mark
// has a third, kChosenRadius out.
inline constexpr int kMarkRadius = 5;
inline constexpr int kChosenRadius = 8;

// The pixel at which point (x, y) of the plane lies as "Disegna" would draw
// it in the current range and shift (PixelOfPoint). None when that pixel is
// off the plot area, or when the range gives rows no value (a y extent of 0).
std::optional<QPoint> MarkPixel(const PlaneGeometry& geometry, const PlotRange& range, double x,
                                double y);

// The marks on `canvas` in kMarkColour. The diamond of radius r about
// (cx, cy) is the 4r pixels (x, y) with |x - cx| + |y - cy| = r, drawn as
// four LineTo from its top corner clockwise; each mark is the diamonds of
// r = kMarkRadius and kMarkRadius - 1, hollow, so the curve shows through
// its middle, and mark `chosen` also that of kChosenRadius. Clipped to the
// canvas like any line. The pen's colour and position are kept.
void DrawMarks(platform::Canvas& canvas, const std::vector<QPoint>& marks,
               std::optional<std::size_t> chosen = std::nullopt);

}  // namespace plot
