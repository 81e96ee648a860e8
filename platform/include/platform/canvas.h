// A raster canvas on a QImage with exactly the drawing operations the plot
// area needs, each with a stated pixel rule. Needs no window and no display
// (text does need a QGuiApplication, which may run on the offscreen platform).
//
// The image is Format_RGB32. Every operation writes its pixels straight into
// the image (text through a QPainter on it) and is clipped to the image:
// coordinates may be any 32-bit integers, pixels outside are simply not there.
// Each operation is also kept in a drawing list, from which the same picture
// replays in vector form (drawing.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>

#include "platform/drawing.h"

namespace platform {

class Canvas {
public:
  // A canvas of width x height pixels, showing `background` everywhere; black
  // pen, white brush, PlotAreaFont(), pen at (0, 0).
  Canvas(int width, int height, QRgb background);

  const QImage& Image() const { return image_; }
  // The operations since the canvas was last erased or painted over whole.
  const platform::Drawing& Drawing() const { return drawing_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // The pen: one pixel wide, solid.
  void SetPenColor(QRgb color) { pen_ = color; }
  QRgb PenColor() const { return pen_; }

  // The brush: solid; fills rectangles and backs text.
  void SetBrushColor(QRgb color) { brush_ = color; }
  QRgb BrushColor() const { return brush_; }

  void SetFont(const QFont& font) { font_ = font; }
  const QFont& Font() const { return font_; }

  // Fills the pixels x1 .. x2-1, y1 .. y2-1 with the brush and draws their
  // outermost ring of pixels in the pen colour. Nothing when x2 <= x1 or
  // y2 <= y1. Clipped to the canvas. One that covers the whole canvas hides
  // everything before it, so the drawing list starts afresh with it.
  void Rectangle(int x1, int y1, int x2, int y2);

  // Sets the pen position.
  void MoveTo(int x, int y);
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

  // A line in the pen colour from the pen position to (x, y), the end pixel
  // excluded; the pen is left at (x, y). The line is clipped to the canvas
  // before it is rasterised, so a far end point costs no more than a line
  // across the canvas and draws the same pixels inside it.
  //
  // The pixel rule: with the major axis the one of the larger distance N (x
  // when both are equal) and D the distance along the other one, the line
  // has the N pixels t = 0 .. N-1: one step of the major coordinate per
  // pixel, and the minor coordinate
  //   minor0 + sign * floor((2*t*D + N) / (2*N)),
  // that is t*D/N rounded half away from the start, in exact integers. The
  // start pixel is drawn, the end pixel not; a zero-length line draws
  // nothing. Mirroring a line about either axis mirrors its pixels.
  void LineTo(int x, int y);

  // Draws text (Latin-1 bytes) in the canvas font, the top-left corner of its
  // box at (x, y), on an opaque box of the brush colour. The box is the
  // text's horizontal advance wide and the font's height tall; it is filled
  // with the brush first, then the text is drawn over it in black
  // (clWindowText) with its baseline at y + ascent. Layout fonts are given
  // in pixels, so the metrics do not depend on the screen.
  void TextOut(int x, int y, const std::string& latin1Text);

  // What a repaint by the system does: the whole canvas shows `background`,
  // and the font and brush go back to the given ones. The drawing list is
  // emptied.
  void Erase(QRgb background, const QFont& font, QRgb brush);

private:
  QImage image_;
  platform::Drawing drawing_;
  QRgb pen_ = qRgb(0, 0, 0);
  QRgb brush_ = qRgb(255, 255, 255);
  QFont font_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace platform
