#include "window/plot_area.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "plot/marks.h"

namespace utracciax {

namespace {

// A wheel's notch, in eighths of a degree as Qt counts its angle.
constexpr int kNotch = 120;

}  // namespace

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

bool PlotArea::event(QEvent* event) {
  // The right button during a drag calls the drag off rather than opening
  // the menu, which would take the mouse and never give the drag its end.
  if (event->type() == QEvent::ContextMenu && drag_ != Drag::None) {
    CancelDrag();
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void PlotArea::hideEvent(QHideEvent* event) {
  CancelDrag();
  QWidget::hideEvent(event);
}

void PlotArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  if (canvas_ && marks_.empty()) {
    painter.drawImage(dirty, canvas_->Image(), dirty);
  } else if (canvas_) {
    // The marks go on a copy, through the canvas's own lines: the pixels a
    // saved picture with the marks has. The copy and the marks cost about
    // 50 microseconds a paint.
    platform::Canvas marked = *canvas_;
    plot::DrawMarks(marked, marks_, chosen_);
    painter.drawImage(dirty, marked.Image(), dirty);
  }
  // The explored point and the focus are the screen's alone: the saved
  // picture never has them.
  if (tracePoint_) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QPointF(*tracePoint_) + QPointF(0.5, 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(centre, 6, 6);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(centre, 6, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  if (hasFocus()) {
    // The desktop's highlight, two pixels inside the edge, so that the
    // focus is seen also with a high-contrast palette.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void PlotArea::ShowTracePoint(std::optional<QPoint> pixel) {
  if (pixel == tracePoint_) return;
  tracePoint_ = pixel;
  update();
}

void PlotArea::SetTracing(bool tracing) {
  tracing_ = tracing;
  if (!tracing) ShowTracePoint(std::nullopt);
}

void PlotArea::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void PlotArea::focusOutEvent(QFocusEvent* event) {
  update();
  // The context menu takes the focus for a moment and gives it back.
  if (tracing_ && event->reason() != Qt::PopupFocusReason) emit TraceFocusLost();
  QWidget::focusOutEvent(event);
}

QPoint PlotArea::PixelAt(QPointF position) const {
  // A picture pixel is one unit of the widget: the pixel under the mouse is
  // the whole part of its position.
  return QPoint(static_cast<int>(std::floor(position.x())),
                static_cast<int>(std::floor(position.y())));
}

QRect PlotArea::BoxTo(QPoint pixel) const {
  return QRect(dragStart_, pixel).normalized().intersected(rect());
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
  if (drag_ != Drag::None) return;  // a second button during a drag
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift)) {
    drag_ = Drag::Pan;
    panMoved_ = 0;
    setCursor(Qt::ClosedHandCursor);
    emit PanStarted();
  } else if (event->button() == Qt::LeftButton) {
    drag_ = Drag::Box;
  } else {
    QWidget::mousePressEvent(event);
    return;
  }
  dragStart_ = PixelAt(event->position());
  // Esc calls the drag off wherever the focus is, and the fields keep it.
  grabKeyboard();
  event->accept();
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = PixelAt(event->position());
  if (rect().contains(pixel))
    emit PointerAt(pixel);
  else
    emit PointerLeft();  // a drag carried on past the edge
  // A drag whose button was let go where this area did not hear it.
  if (drag_ != Drag::None && !(event->buttons() & (Qt::LeftButton | Qt::MiddleButton)))
    CancelDrag();

  if (drag_ == Drag::Box) {
    const QPoint moved = pixel - dragStart_;
    if (band_ || std::abs(moved.x()) > kClickSlop || std::abs(moved.y()) > kClickSlop) {
      if (!band_) {
        band_ = new QRubberBand(QRubberBand::Rectangle, this);
        band_->setAccessibleName(QStringLiteral("Riquadro dell'ingrandimento"));
      }
      band_->setGeometry(BoxTo(pixel));
      band_->show();
    }
  } else if (drag_ == Drag::Pan) {
    const int moved = pixel.x() - dragStart_.x();
    if (moved != panMoved_) {
      panMoved_ = moved;
      emit PanMoved(moved);
    }
  }
  QWidget::mouseMoveEvent(event);
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
  const bool boxEnds = drag_ == Drag::Box && event->button() == Qt::LeftButton;
  const bool panEnds = drag_ == Drag::Pan && (event->button() == Qt::MiddleButton ||
                                              event->button() == Qt::LeftButton);
  if (!boxEnds && !panEnds) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const bool boxShown = band_ && band_->isVisible();
  const QRect box = BoxTo(PixelAt(event->position()));
  EndDrag();
  if (boxEnds && boxShown && !box.isEmpty()) emit BoxChosen(box);
  if (panEnds) emit PanEnded();
  event->accept();
}

void PlotArea::keyPressEvent(QKeyEvent* event) {
  if (tracing_ && drag_ == Drag::None && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Escape:
        emit TraceKeyPressed(event->key());
        event->accept();
        return;
      default:
        break;
    }
  }
  if (event->key() != Qt::Key_Escape || drag_ == Drag::None) {
    QWidget::keyPressEvent(event);
    return;
  }
  CancelDrag();
  event->accept();
}

void PlotArea::CancelDrag() {
  if (drag_ == Drag::None) return;
  const bool pan = drag_ == Drag::Pan;
  EndDrag();
  if (pan) emit PanCancelled();
}

void PlotArea::EndDrag() {
  drag_ = Drag::None;
  if (band_) band_->hide();
  unsetCursor();
  releaseKeyboard();
}

void PlotArea::wheelEvent(QWheelEvent* event) {
  // A fine-grained wheel or a touchpad sends parts of a notch: they add up.
  wheelAngle_ += event->angleDelta().y();
  const int notches = wheelAngle_ / kNotch;
  wheelAngle_ -= notches * kNotch;
  if (notches != 0) emit WheelTurned(event->position(), notches);
  event->accept();
}

void PlotArea::leaveEvent(QEvent* event) {
  emit PointerLeft();
  QWidget::leaveEvent(event);
}

}  // namespace utracciax
