// The plot area on the window: shows the picture kept in a canvas. Drawing
// goes to the canvas; the widget only copies it to the screen, so covering,
// minimizing or restoring the window never wipes the plane or its curves.
#pragma once

#include <QWidget>

#include "canvas.h"

namespace utracciax {

class PlotArea : public QWidget {
  Q_OBJECT

public:
  explicit PlotArea(QWidget* parent = nullptr);

  // The canvas shown from now on (owned elsewhere); none shows the parent's
  // background.
  void ShowCanvas(const platform::Canvas* canvas);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const platform::Canvas* canvas_ = nullptr;
};

}  // namespace utracciax
