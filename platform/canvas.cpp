#include "platform/canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "platform/fonts.h"

namespace platform {

namespace {

// RGB32 pixels must carry an opaque alpha byte.
QRgb Opaque(QRgb color) { return color | 0xff000000u; }

}  // namespace

Canvas::Canvas(int width, int height, QRgb background)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32),
      drawing_(image_.width(), image_.height()),
      font_(PlotAreaFont()) {
  image_.fill(Opaque(background));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  if (x1 <= 0 && y1 <= 0 && x2 >= Width() && y2 >= Height()) drawing_.Clear();
  drawing_.AddRectangle(x1, y1, x2, y2, pen_, brush_);
  // The right and bottom edges are exclusive: the last pixel is x2-1, y2-1.
  const std::int64_t left = std::max<std::int64_t>(x1, 0);
  const std::int64_t top = std::max<std::int64_t>(y1, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x2} - 1, Width() - 1);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y2} - 1, Height() - 1);
  if (left > right || top > bottom) return;
  const QRgb fill = Opaque(brush_);
  const QRgb ring = Opaque(pen_);
  for (std::int64_t y = top; y <= bottom; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
    const bool edgeRow = y == y1 || y == std::int64_t{y2} - 1;
    // A row at a time: the whole span, then its two ends where they are on it.
    std::fill(row + left, row + right + 1, edgeRow ? ring : fill);
    if (x1 >= left) row[x1] = ring;
    if (std::int64_t{x2} - 1 <= right) row[x2 - 1] = ring;
  }
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const std::int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = std::int64_t{x} - x0;
  const std::int64_t dy = std::int64_t{y} - y0;
  if (dx == 0 && dy == 0) return;
  drawing_.AddLine(QPoint(static_cast<int>(x0), static_cast<int>(y0)), QPoint(x, y), pen_);

  // Name the axes: the major one takes a step per pixel; x wins a tie.
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t major0 = xMajor ? x0 : y0;
  const std::int64_t minor0 = xMajor ? y0 : x0;
  const std::int64_t dMajor = xMajor ? dx : dy;
  const std::int64_t dMinor = xMajor ? dy : dx;
  const std::int64_t majorSize = xMajor ? Width() : Height();
  const std::int64_t minorSize = xMajor ? Height() : Width();
  const std::int64_t majorSign = dMajor < 0 ? -1 : 1;
  const std::int64_t minorSign = dMinor < 0 ? -1 : 1;
  const std::int64_t n = dMajor * majorSign;  // 1 .. 2^32-1
  const std::int64_t d = dMinor * minorSign;  // 0 .. n

  // Clip first: only the steps whose major coordinate lies on the canvas.
  std::int64_t tFirst = 0, tLast = n - 1;
  if (majorSign > 0) {
    tFirst = std::max(tFirst, -major0);
    tLast = std::min(tLast, majorSize - 1 - major0);
  } else {
    tFirst = std::max(tFirst, major0 - (majorSize - 1));
    tLast = std::min(tLast, major0);
  }
  if (tFirst > tLast) return;

  // offset(t) = floor((2tD + N) / 2N), carried from step to step as quotient
  // and remainder; the first one needs 128 bits (2tD reaches 2^65).
  const std::int64_t twoN = 2 * n;
  const __int128 start = static_cast<__int128>(2) * tFirst * d + n;
  std::int64_t offset = static_cast<std::int64_t>(start / twoN);
  std::int64_t remainder = static_cast<std::int64_t>(start % twoN);

  const QRgb color = Opaque(pen_);
  for (std::int64_t t = tFirst; t <= tLast; ++t) {
    const std::int64_t major = major0 + majorSign * t;
    const std::int64_t minor = minor0 + minorSign * offset;
    if (minor >= 0 && minor < minorSize) {
      const int px = static_cast<int>(xMajor ? major : minor);
      const int py = static_cast<int>(xMajor ? minor : major);
      reinterpret_cast<QRgb*>(image_.scanLine(py))[px] = color;
    }
    remainder += 2 * d;  // 2D <= 2N: at most one carry per step
    if (remainder >= twoN) {
      remainder -= twoN;
      ++offset;
    }
  }
}

void Canvas::TextOut(int x, int y, const std::string& latin1Text) {
  const QString text = QString::fromLatin1(latin1Text.data(),
                                           static_cast<qsizetype>(latin1Text.size()));
  const QFontMetrics metrics(font_);
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.height();
  if (width > 0) {
    // Kept with the family actually used, so a vector picture names a font
    // that other programs find.
    QFont installed = font_;
    installed.setFamily(QFontInfo(font_).family());
    drawing_.AddText(x, y, width, height, metrics.ascent(), latin1Text, installed, brush_);
  }

  // Coordinates near the 32-bit limits must not wrap inside QRect.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, Width());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, Height());
  if (left >= right || top >= bottom) return;
  QPainter painter(&image_);
  painter.fillRect(QRect(static_cast<int>(left), static_cast<int>(top),
                         static_cast<int>(right - left), static_cast<int>(bottom - top)),
                   QColor(Opaque(brush_)));
  painter.setFont(font_);
  painter.setPen(QColor(qRgb(0, 0, 0)));
  painter.setClipRect(image_.rect());
  painter.drawText(x, y + metrics.ascent(), text);
}

void Canvas::Erase(QRgb background, const QFont& font, QRgb brush) {
  image_.fill(Opaque(background));
  drawing_.Clear();
  font_ = font;
  brush_ = brush;
}

}  // namespace platform
