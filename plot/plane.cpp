// The plane: geometry of the plot area, range entry, and the drawing of
// frame, grid, labels and axes.
#include "plot/plane.h"

#include "numeric/extended.h"
#include "numeric/number_text.h"

namespace plot {

using numeric::Extended;

namespace {

// A tenth of a length in pixels, rounded to the nearest whole pixel, a half
// going to the even neighbour (605 gives 60, 615 gives 62).
std::int32_t TenthRounded(std::int32_t length) {
  return static_cast<std::int32_t>(numeric::RoundToInt64(Extended(length) / 10));
}

// The value of the i-th of ten equal steps from `low` towards `high`:
// ((high - low) / 10) * i + low, worked out in extended precision and
// rounded to a double once, before it is formatted.
double TenthStep(double high, double low, int i) {
  const Extended step = (Extended(high) - Extended(low)) / 10;
  return numeric::ToDouble(step * i + Extended(low));
}

}  // namespace

PlaneGeometry PlaneGeometryFor(std::int32_t plotWidth, std::int32_t plotHeight) {
  PlaneGeometry g;
  g.PlotWidth = plotWidth;
  g.PlotHeight = plotHeight;
  g.CellWidth = TenthRounded(plotWidth);
  g.CellHeight = TenthRounded(plotHeight);
  g.CentreX = plotWidth / 2;  // truncating, like div
  g.CentreY = plotHeight / 2;
  return g;
}

void ReadRange(const RangeTexts& texts, char decimalSeparator, PlotRange& range) {
  // Each field is stored before the next is read: when a later field fails,
  // the earlier ones keep their new values.
  range.XMax = numeric::StrToFloat(texts.XMax, decimalSeparator);
  range.XMin = numeric::StrToFloat(texts.XMin, decimalSeparator);
  range.YMax = numeric::StrToFloat(texts.YMax, decimalSeparator);
  range.YMin = -range.YMax;
  range.YShift = numeric::StrToFloat(texts.YShift, decimalSeparator);
}

void DrawGrid(platform::Canvas& canvas, const PlaneGeometry& geometry,
              const PlotRange& range, char decimalSeparator) {
  const std::int32_t W = geometry.PlotWidth, H = geometry.PlotHeight;
  const std::int32_t CW = geometry.CellWidth, CH = geometry.CellHeight;
  const std::int32_t CX = geometry.CentreX, CY = geometry.CentreY;
  const auto text = [decimalSeparator](double v) {
    return numeric::FloatToStr(v, decimalSeparator);
  };

  canvas.SetPenColor(kBlack);
  canvas.Rectangle(0, 0, W, H);
  canvas.SetPenColor(kSkyBlue);

  // Vertical grid lines with the x labels just below the x axis. The end
  // labels above the axis are drawn again on every pass: each pass's label
  // box may have covered part of them, and the last drawing wins.
  for (int i = 1; i <= 9; ++i) {
    canvas.MoveTo(i * CW, 5 * CH - CY);
    canvas.LineTo(i * CW, 5 * CH + CY);
    const double vx = TenthStep(range.XMax, range.XMin, i);
    canvas.TextOut(i * CW, CY + 2, text(vx));
    canvas.TextOut(2, CY - 13, text(range.XMin));
    canvas.TextOut(10 * CW - 20, CY - 13, text(range.XMax));
  }

  // Horizontal grid lines with the y labels right of the y axis; the row of
  // the x axis (i = 5) gets neither. The label is the negated value: counted
  // from the top, the i-th line stands for YMax - (YMax - YMin) / 10 * i.
  for (int i = 1; i <= 9; ++i) {
    if (i == 5) continue;
    canvas.MoveTo(5 * CW - CX, i * CH);
    canvas.LineTo(5 * CW + CX, i * CH);
    const double vy = TenthStep(range.YMax, range.YMin, i);
    canvas.TextOut(CX + 2, i * CH, text(-vy));
    canvas.TextOut(CX + 2, 2, text(range.YMax));
    canvas.TextOut(CX + 2, 10 * CH - 14, text(range.YMin));
  }

  // The axes through the centre, over the labels they cross.
  canvas.SetPenColor(kBlack);
  canvas.MoveTo(0, CY);
  canvas.LineTo(W, CY);
  canvas.MoveTo(CX, 0);
  canvas.LineTo(CX, H);
}

void DrawAxesCommand(platform::Canvas& canvas, const PlaneGeometry& geometry,
                     const PlotRange& range, char decimalSeparator) {
  // The first rectangle keeps whatever pen the last command left; DrawGrid's
  // own black frame then covers it.
  canvas.Rectangle(0, 0, geometry.PlotWidth, geometry.PlotHeight);
  DrawGrid(canvas, geometry, range, decimalSeparator);
}

}  // namespace plot
