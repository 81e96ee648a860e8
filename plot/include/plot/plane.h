// The Cartesian plane of the plot area: its geometry, its range, and the
// drawing of frame, grid, labels and axes. Draws on a canvas, never a widget.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace plot {

// Pixels of the plot area, origin top-left, y downwards. Fixed once when
// the window is created.
struct PlaneGeometry {
  std::int32_t PlotWidth = 0;
  std::int32_t PlotHeight = 0;
  std::int32_t CellWidth = 0;   // PlotWidth / 10, rounded half to even
  std::int32_t CellHeight = 0;  // PlotHeight / 10, rounded half to even
  std::int32_t CentreX = 0;     // PlotWidth div 2
  std::int32_t CentreY = 0;     // PlotHeight div 2
};

PlaneGeometry PlaneGeometryFor(std::int32_t plotWidth, std::int32_t plotHeight);

// The plot range. YMin becomes -YMax whenever YMax is entered.
struct PlotRange {
  double XMax = 1.0;
  double XMin = 0.0;
  double YMax = 1.0;
  double YMin = 0.0;
  double YShift = 0.0;
};

// The four range fields' texts as typed.
struct RangeTexts {
  std::string XMax, XMin, YMax, YShift;
};
inline bool operator==(const RangeTexts& a, const RangeTexts& b) {
  return a.XMax == b.XMax && a.XMin == b.XMin && a.YMax == b.YMax && a.YShift == b.YShift;
}
inline bool operator!=(const RangeTexts& a, const RangeTexts& b) { return !(a == b); }

// Range entry: reads the fields in the window's order (X max, X min, Y,
// shift), storing each value before the next is read, so an error leaves the
// earlier fields stored. Raises EConvertError or EOverflow at the failing
// field. Draws nothing.
void ReadRange(const RangeTexts& texts, char decimalSeparator, PlotRange& range);

// Colours of the plane.
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kSkyBlue = qRgb(166, 202, 240);
inline constexpr QRgb kRed = qRgb(255, 0, 0);

// Frame, sky-blue grid, labels and black axes; fills the area first, so
// everything drawn before is gone. Leaves the pen black.
void DrawGrid(platform::Canvas& canvas, const PlaneGeometry& geometry,
              const PlotRange& range, char decimalSeparator);

// "Disegna Assi": a rectangle in the current pen colour, then DrawGrid.
void DrawAxesCommand(platform::Canvas& canvas, const PlaneGeometry& geometry,
                     const PlotRange& range, char decimalSeparator);

}  // namespace plot
