#include "plot_area.h"

#include <QPaintEvent>
#include <QPainter>

namespace utracciax {

PlotArea::PlotArea(QWidget* parent) : QWidget(parent) {}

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

}  // namespace utracciax
