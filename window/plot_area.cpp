#include "plot_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "marks.h"

namespace utracciax {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void PlotArea::ShowCanvas(const platform::Canvas* canvas) {
  canvas_ = canvas;
  // With a canvas every pixel comes from it, so Qt need not clear the area.
  setAttribute(Qt::WA_OpaquePaintEvent, canvas_ != nullptr);
  update();
}

void PlotArea::ShowMarks(std::vector<QPoint> marks, std::optional<std::size_t> chosen) {
  marks_ = std::move(marks);
  chosen_ = chosen;
  update();
}

void PlotArea::paintEvent(QPaintEvent* event) {
  if (!canvas_) return;
  QPainter painter(this);
  const QRect dirty = event->rect();
  if (marks_.empty()) {
    painter.drawImage(dirty, canvas_->Image(), dirty);
    return;
  }
  // The marks go on a copy, through the canvas's own lines: the pixels a
  // saved picture with the marks has. The copy and the marks cost about
  // 50 microseconds a paint.
  platform::Canvas marked = *canvas_;
  plot::DrawMarks(marked, marks_, chosen_);
  painter.drawImage(dirty, marked.Image(), dirty);
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  // A picture pixel is one unit of the widget: the pixel under the mouse is
  // the whole part of its position.
  const QPointF at = event->position();
  const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  if (rect().contains(pixel))
    emit PointerAt(pixel);
  else
    emit PointerLeft();  // a drag carried on past the edge
  QWidget::mouseMoveEvent(event);
}

void PlotArea::leaveEvent(QEvent* event) {
  emit PointerLeft();
  QWidget::leaveEvent(event);
}

}  // namespace utracciax
