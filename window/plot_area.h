// The plot area on the window: shows the picture kept in a canvas. Drawing
// goes to the canvas; the widget only copies it to the screen, so covering,
// minimizing or restoring the window never wipes the plane or its curves.
// It also tells where the mouse is over it, in the canvas's pixels. Marks
// set by the window (a study's points) are shown over the picture, never
// drawn into the canvas.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

#include "canvas.h"

namespace utracciax {

class PlotArea : public QWidget {
  Q_OBJECT

public:
  explicit PlotArea(QWidget* parent = nullptr);

  // The canvas shown from now on (owned elsewhere); none shows the parent's
  // background.
  void ShowCanvas(const platform::Canvas* canvas);

  // Marks over the picture at these pixels, mark `chosen` singled out
  // (plot/marks.h); none shows the picture alone.
  void ShowMarks(std::vector<QPoint> marks, std::optional<std::size_t> chosen);
  const std::vector<QPoint>& Marks() const { return marks_; }
  std::optional<std::size_t> ChosenMark() const { return chosen_; }

signals:
  // The mouse is over pixel (column, row) of the picture.
  void PointerAt(QPoint pixel);
  // The mouse has left the area.
  void PointerLeft();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  const platform::Canvas* canvas_ = nullptr;
  std::vector<QPoint> marks_;
  std::optional<std::size_t> chosen_;
};

}  // namespace utracciax
