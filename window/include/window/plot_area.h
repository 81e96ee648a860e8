// The plot area on the window: shows the picture kept in a canvas. Drawing
// goes to the canvas; the widget only copies it to the screen, so covering,
// minimizing or restoring the window never wipes the plane or its curves.
// It also tells what the mouse does over it, in the canvas's pixels: where
// it is, a box dragged with the left button (shown by a rubber band over the
// picture, never in it), a pan dragged with the middle button or with Shift
// and the left button, wheel notches. What those mean for the view is the
// window's business. Marks set by the window (a study's points) are shown
// over the picture too, never drawn into the canvas.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/canvas.h"

class QRubberBand;

namespace utracciax {

class PlotArea : public QWidget {
  Q_OBJECT

public:
  // A left drag that stays within this many pixels of its start, both ways,
  // is a click: no box.
  static constexpr int kClickSlop = 3;

  explicit PlotArea(QWidget* parent = nullptr);

  // The canvas shown from now on (owned elsewhere); none shows the parent's
  // background.
  void ShowCanvas(const platform::Canvas* canvas);

  // Marks over the picture at these pixels, mark `chosen` singled out
  // (plot/marks.h); none shows the picture alone.
  void ShowMarks(std::vector<QPoint> marks, std::optional<std::size_t> chosen);
  const std::vector<QPoint>& Marks() const { return marks_; }
  std::optional<std::size_t> ChosenMark() const { return chosen_; }

  // The point the keyboard explores, over the picture like the marks (a
  // ring in black over white, seen on any curve and any grid); none hides
  // it. While tracing, the keys that move it are told, not acted on.
  void ShowTracePoint(std::optional<QPoint> pixel);
  std::optional<QPoint> TracePoint() const { return tracePoint_; }
  void SetTracing(bool tracing);
  bool Tracing() const { return tracing_; }

signals:
  // The mouse is over pixel (column, row) of the picture.
  void PointerAt(QPoint pixel);
  // The mouse has left the area.
  void PointerLeft();
  // A box was dragged and let go: its pixels, the right and bottom ones
  // inside it, all within the area.
  void BoxChosen(QRect pixels);
  // A pan begins, has moved `pixels` columns to the right of where it began
  // (left for a negative number), ends, or is called off with Esc.
  void PanStarted();
  void PanMoved(int pixels);
  void PanEnded();
  void PanCancelled();
  // Whole wheel notches turned forward (backward for a negative number)
  // with the pointer at `at`, in pixels from the area's left and top sides.
  void WheelTurned(QPointF at, int notches);
  // While tracing: an arrow, Page Up or Down, Home, End or Esc pressed
  // with the focus here.
  void TraceKeyPressed(int key);
  // While tracing, the focus went elsewhere (not to a menu of its own).
  void TraceFocusLost();

protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  enum class Drag { None, Box, Pan };

  QPoint PixelAt(QPointF position) const;
  // The box from the drag's start to `pixel`, within the area.
  QRect BoxTo(QPoint pixel) const;
  void EndDrag();
  // Calls a drag off: a box is forgotten, a pan told it is cancelled.
  void CancelDrag();

  const platform::Canvas* canvas_ = nullptr;
  std::vector<QPoint> marks_;
  std::optional<std::size_t> chosen_;
  Drag drag_ = Drag::None;
  QPoint dragStart_;          // the pixel the drag began on
  int panMoved_ = 0;          // the pan's last distance told
  QRubberBand* band_ = nullptr;
  int wheelAngle_ = 0;        // eighths of a degree not yet a whole notch
  std::optional<QPoint> tracePoint_;
  bool tracing_ = false;
};

}  // namespace utracciax
