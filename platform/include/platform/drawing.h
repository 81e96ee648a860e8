// The drawing operations a canvas has made since it was last cleared, kept
// beside its pixels so that the same picture can be replayed, in vector
// form, onto any QPainter device: an SVG generator, a printer, a bigger
// image. The pixels stay the reference; this is the same geometry without
// the raster.
//
// Lines that continue one another in one colour are kept as one polyline
// (a traced curve is one polyline of its columns, not hundreds of lines),
// so the list costs a few kilobytes per curve.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

class QPainter;

namespace platform {

class Drawing {
public:
  // Rectangle(x1, y1, x2, y2): the pixels x1 .. x2-1, y1 .. y2-1 filled with
  // the brush, their outermost ring in the pen colour.
  struct Rectangle {
    int x1, y1, x2, y2;  // x2 > x1, y2 > y1
    QRgb pen;
    QRgb brush;
  };
  // Lines through the given pixels in turn, one pixel wide, in one colour.
  struct Polyline {
    QRgb pen;
    std::vector<QPoint> points;
  };
  // A text on its opaque box: the box's top-left corner, its size, the
  // baseline's distance from the top, the font as installed (its family is
  // the one actually used, so other programs find it by that name).
  struct Text {
    int x, y, width, height;  // the box
    int ascent;
    std::string latin1;
    QFont font;
    QRgb brush;
  };
  using Operation = std::variant<Rectangle, Polyline, Text>;

  // A drawing of a width x height pixel area; nothing is drawn outside it.
  Drawing(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Forgets every operation: the area has been painted over as a whole.
  void Clear();

  // Coordinates are kept as given, any 32-bit integers, and clipped only
  // when replayed.
  void AddRectangle(int x1, int y1, int x2, int y2, QRgb pen, QRgb brush);
  // A line from `from` to `to` joins the last polyline when it starts where
  // that one ends, in the same colour; otherwise it starts a new one.
  void AddLine(QPoint from, QPoint to, QRgb pen);
  void AddText(int x, int y, int width, int height, int ascent, const std::string& latin1,
               const QFont& font, QRgb brush);

  const std::vector<Operation>& Operations() const { return operations_; }
  bool Empty() const { return operations_.empty(); }

  // Bytes held by the operations, for the memory the picture costs.
  std::size_t Bytes() const;

  // Draws every operation in order onto `painter`, in the area's pixel
  // units (pixel (x, y) is the square from x, y to x+1, y+1), clipped to the
  // area. The painter's own transform scales it to the device; its render
  // hints (antialiasing) are the caller's. A polyline of two points is drawn
  // as a path of one line, a longer one as a polyline.
  void Replay(QPainter& painter) const;

private:
  int width_;
  int height_;
  std::vector<Operation> operations_;
};

}  // namespace platform
