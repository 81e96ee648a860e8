#include "plot_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace utracciax {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void PlotArea::ShowCanvas(const platform::Canvas* canvas) {
  canvas_ = canvas;
  // With a canvas every pixel comes from it, so Qt need not clear the area.
  setAttribute(Qt::WA_OpaquePaintEvent, canvas_ != nullptr);
  update();
}

void PlotArea::paintEvent(QPaintEvent* event) {
  if (!canvas_) return;
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.drawImage(dirty, canvas_->Image(), dirty);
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
