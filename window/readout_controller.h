// The readout beside the plot area as the mouse moves: the point under it
// on the readout's lines, and the curves' values at its column in the
// legend. The pixel is kept, so that a command that changes the range or
// the formula shows the new values under a mouse that has not moved.
#pragma once

#include <QPoint>
#include <memory>
#include <optional>

#include "plot/session.h"

class QLabel;

namespace utracciax {

class CurvePanel;

class ReadoutController {
public:
  struct Parts {
    QLabel* readout = nullptr;     // x, y and f(x) under the mouse
    CurvePanel* legend = nullptr;  // each curve's value at that column
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time.
  ReadoutController(const std::unique_ptr<plot::Session>& session, const Parts& parts);

  // The mouse at `pixel` of the plot area; nothing is read before a plane
  // is drawn, as its columns have no x yet.
  void ShowAt(QPoint pixel);
  // The mouse has left the plot area.
  void Clear();
  // After a command: the point under the mouse read again.
  void Refresh();
  // The plot area's pixel under the mouse, if it is there.
  std::optional<QPoint> Pointer() const { return pointer_; }

private:
  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
  std::optional<QPoint> pointer_;
};

}  // namespace utracciax
