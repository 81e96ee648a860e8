// Exploring a curve from the keyboard: a point moved column by column along
// a traced curve, and from one of the study's points to the next, each said
// on the readout's lines and to a screen reader, for a student who cannot
// see the plot. The point is a ring over the picture, never in it. The
// plot area hands over the keys while it explores; the window only asks.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "plot/session.h"

class QLabel;
class QWidget;

namespace utracciax {

class CurvePanel;
class PlotArea;
class StudyPanel;

class TraceController : public QObject {
  Q_OBJECT

public:
  // The window's widgets exploring reads and shows itself on.
  struct Parts {
    PlotArea* plotArea = nullptr;  // takes the focus and the keys; the ring
    CurvePanel* legend = nullptr;  // the curve chosen, the values at the point
    StudyPanel* study = nullptr;   // the points Page Up and Page Down go to
    QLabel* readout = nullptr;     // the point explored, in words
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time.
  TraceController(const std::unique_ptr<plot::Session>& session, const Parts& parts,
                  QObject* parent);

  // Starts exploring the legend's selected curve, else the last one, at
  // the pointer's column (`pointer`, when the mouse is over the plot), else
  // at x = 0, else at the middle column.
  void Start(std::optional<QPoint> pointer);
  // Leaves it; the focus goes back where it was.
  void Stop();
  // A key the plot area hands over while exploring.
  void Key(int key);
  // After every command: the point explored follows a new view; a plane
  // drawn afresh, or without the curve, ends it.
  void FollowCommand();
  bool Tracing() const;

private:
  // The explored point at `column` of the curve explored: on the readout's
  // lines, as a ring over the picture, and heard as the plot area's
  // accessible name, `before` and then (when `sayReading`) x and f(x).
  void ShowAt(std::int32_t column, const QString& before = QString(), bool sayReading = true);
  // Page Up, Page Down: the study's point before or after the column.
  void GoToStudyPoint(bool right);

  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
  // The column and the curve (of the session's curves) explored, and where
  // the focus goes back to afterwards.
  std::int32_t column_ = 0;
  std::size_t curve_ = 0;
  QPointer<QWidget> focusBefore_;
};

}  // namespace utracciax
