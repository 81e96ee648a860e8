#include "platform/drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace platform {

namespace {

// Pixel (x, y) covers the square from (x, y) to (x+1, y+1); a one-pixel line
// through it runs along its middle.
QPointF Middle(QPoint pixel) { return QPointF(pixel.x() + 0.5, pixel.y() + 0.5); }

// One pixel wide in the area's units, so on a bigger device it is as thick,
// in proportion, as on the screen. Square caps cover the end pixels whole:
// a grid line replayed onto an image of the area's size lands on exactly
// the raster's pixels.
QPen OnePixelPen(QRgb colour) {
  QPen pen{QColor(colour)};
  pen.setWidthF(1.0);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

struct ReplayOne {
  QPainter& painter;

  void operator()(const Drawing::Rectangle& r) const {
    // In doubles: the corners may lie anywhere in the 32-bit range.
    const QRectF pixels(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
    painter.fillRect(pixels, QColor(r.brush));
    painter.setPen(OnePixelPen(r.pen));
    painter.setBrush(Qt::NoBrush);
    // The ring runs through the outermost pixels, as on the raster.
    painter.drawRect(pixels.adjusted(0.5, 0.5, -0.5, -0.5));
  }

  void operator()(const Drawing::Polyline& p) const {
    painter.setPen(OnePixelPen(p.pen));
    if (p.points.size() == 2) {
      // A path, not a line: an SVG then holds a polyline for each curve
      // and for nothing else.
      QPainterPath line(Middle(p.points[0]));
      line.lineTo(Middle(p.points[1]));
      painter.drawPath(line);
      return;
    }
    std::vector<QPointF> middles;
    middles.reserve(p.points.size());
    for (const QPoint& point : p.points) middles.push_back(Middle(point));
    painter.drawPolyline(middles.data(), static_cast<int>(middles.size()));
  }

  void operator()(const Drawing::Text& t) const {
    painter.fillRect(QRectF(t.x, t.y, t.width, t.height), QColor(t.brush));
    painter.setFont(t.font);
    painter.setPen(QColor(qRgb(0, 0, 0)));
    painter.drawText(QPointF(t.x, double(t.y) + t.ascent),
                     QString::fromLatin1(t.latin1.data(), static_cast<qsizetype>(t.latin1.size())));
  }
};

}  // namespace

Drawing::Drawing(int width, int height) : width_(width), height_(height) {}

void Drawing::Clear() {
  operations_.clear();
  operations_.shrink_to_fit();
}

void Drawing::AddRectangle(int x1, int y1, int x2, int y2, QRgb pen, QRgb brush) {
  operations_.emplace_back(std::in_place_type<Rectangle>, Rectangle{x1, y1, x2, y2, pen, brush});
}

void Drawing::AddLine(QPoint from, QPoint to, QRgb pen) {
  if (!operations_.empty()) {
    if (auto* last = std::get_if<Polyline>(&operations_.back())) {
      if (last->pen == pen && last->points.back() == from) {
        last->points.push_back(to);
        return;
      }
      last->points.shrink_to_fit();  // it is complete: keep no spare room
    }
  }
  operations_.emplace_back(std::in_place_type<Polyline>, Polyline{pen, {from, to}});
}

void Drawing::AddText(int x, int y, int width, int height, int ascent,
                      const std::string& latin1, const QFont& font, QRgb brush) {
  operations_.emplace_back(std::in_place_type<Text>,
                           Text{x, y, width, height, ascent, latin1, font, brush});
}

std::size_t Drawing::Bytes() const {
  std::size_t bytes = operations_.capacity() * sizeof(Operation);
  for (const Operation& operation : operations_) {
    if (const auto* polyline = std::get_if<Polyline>(&operation))
      bytes += polyline->points.capacity() * sizeof(QPoint);
    else if (const auto* text = std::get_if<Text>(&operation))
      bytes += text->latin1.capacity();
  }
  return bytes;
}

void Drawing::Replay(QPainter& painter) const {
  painter.save();
  painter.setClipRect(QRect(0, 0, width_, height_), Qt::IntersectClip);
  for (const Operation& operation : operations_) std::visit(ReplayOne{painter}, operation);
  painter.restore();
}

}  // namespace platform
