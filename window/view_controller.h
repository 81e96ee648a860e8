// The view commands: zoom, pan, the views' history, and the legend's boxes
// that draw the plane again. The views come from plot/navigator through the
// scale; here they are only written into the range fields and entered, so
// every view is one the fields could have drawn. The fields show a view at
// once; the plane and the curves, the costly part, wait for the event
// loop's next turn, so that the wheel's notches and a pan's moves that
// arrive meanwhile are drawn once, the last view they give.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "plot/navigator.h"
#include "plot/session.h"

class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace utracciax {

class ViewController : public QObject {
  Q_OBJECT

public:
  // The window's widgets a view is written into and said on.
  struct Parts {
    QWidget* window = nullptr;  // the error box's, for a view drawn later
    QLineEdit* xMax = nullptr;
    QLineEdit* xMin = nullptr;
    QLineEdit* yMax = nullptr;
    QLineEdit* yShift = nullptr;
    QLabel* readout = nullptr;  // a view refused, a curve stopped
    // Enabled where each would change the view.
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* back = nullptr;
    QAction* forward = nullptr;
    QAction* entered = nullptr;
  };
  // What the window does after a view is drawn.
  struct Hooks {
    std::function<void()> afterCommand;
    // The study shown or running is made again over the new range.
    std::function<void()> studyFollows;
  };

  // `session` and `navigator` are the window's, which an opened work
  // replaces: they are reached through the pointers each time.
  ViewController(const std::unique_ptr<plot::Session>& session,
                 const std::unique_ptr<plot::Navigator>& navigator, const Parts& parts,
                 Hooks hooks, QObject* parent);

  // The commands: about the centre, through the history, back to the range
  // last entered. Each draws its view now.
  void ZoomIn();
  void ZoomOut();
  void Back();
  void Forward();
  void BackToEntered();
  // The mouse's, in the plot area's pixels: a box dragged, wheel notches at
  // a point, a pan (moved `pixels` columns from where it started). Notches
  // and a pan's moves are drawn at the event loop's next turn.
  void ZoomToBox(QRect pixels);
  void ZoomAt(QPointF at, int notches);
  void StartPan();
  void MovePan(int pixels);
  void EndPan();
  void CancelPan();
  // Draws the view pending now, and has the study follow it.
  void ShowPending();

  // The legend's check boxes: a curve hidden or shown, the colours on or
  // off, the axes at the origin, the gaps (all but the first remembered
  // between runs); the plane and the shown curves are drawn again.
  void ShowCurve(int index, bool shown);
  void UseColours(bool colours);
  void UseAxesAtOrigin(bool axesAtOrigin);
  void UseGaps(bool gaps);

  // Each command enabled where it would change the view.
  void UpdateActions();

private:
  // Does what the navigator decided: says why a view stays, or writes the
  // view into the range fields and draws it, now or at the event loop's
  // next turn; the study follows.
  void Follow(const plot::Navigator::Step& step, bool drawNow);
  // The range the next view command starts from: the view decided last,
  // drawn or not.
  const plot::PlotRange& ViewRange() const;
  // The plane and the shown curves again.
  void Redraw();
  void Say(const QString& text);

  const std::unique_ptr<plot::Session>& session_;
  const std::unique_ptr<plot::Navigator>& navigator_;
  Parts parts_;
  Hooks hooks_;
  // A view written into the fields and not yet drawn, the range it enters,
  // and a refusal said after it, which its drawing must not hide.
  bool viewPending_ = false;
  plot::PlotRange pendingRange_;
  std::optional<QString> noteAfterView_;
  bool studyPending_ = false;  // the study is to follow the view
  QTimer* drawTimer_ = nullptr;  // the event loop's next turn
};

}  // namespace utracciax
