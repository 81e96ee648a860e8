#include "plot/marks.h"

#include <exception>

#include "plot/scale.h"

namespace plot {

namespace {

void Diamond(platform::Canvas& canvas, QPoint centre, int r) {
  const int x = centre.x(), y = centre.y();
  canvas.MoveTo(x, y - r);
  canvas.LineTo(x + r, y);
  canvas.LineTo(x, y + r);
  canvas.LineTo(x - r, y);
  canvas.LineTo(x, y - r);
}

}  // namespace

std::optional<QPoint> MarkPixel(const PlaneGeometry& geometry, const PlotRange& range, double x,
                                double y) {
  try {
    const Pixel pixel = PixelOfPoint(geometry, range, x, y);
    if (pixel.Column >= geometry.PlotWidth || pixel.Row < 0 || pixel.Row >= geometry.PlotHeight)
      return std::nullopt;
    return QPoint(pixel.Column, pixel.Row);
  } catch (const std::exception&) {
    // The run time's errors of a range at the edge of the doubles, or of a
    // y extent of 0: the trace itself would stop there, and so no mark.
    return std::nullopt;
  }
}

void DrawMarks(platform::Canvas& canvas, const std::vector<QPoint>& marks,
               std::optional<std::size_t> chosen) {
  const QRgb pen = canvas.PenColor();
  const int penX = canvas.PenX(), penY = canvas.PenY();
  canvas.SetPenColor(kMarkColour);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    Diamond(canvas, marks[i], kMarkRadius);
    Diamond(canvas, marks[i], kMarkRadius - 1);
    if (chosen == i) Diamond(canvas, marks[i], kChosenRadius);
  }
  canvas.SetPenColor(pen);
  canvas.MoveTo(penX, penY);
}

}  // namespace plot
