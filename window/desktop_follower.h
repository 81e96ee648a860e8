// The controls beyond the 37 follow the desktop: its font's size where it is
// larger than theirs, its colours where it asks for high contrast, and the
// column right of the plot area makes room for them. The 37 keep their own.
#pragma once

#include <QObject>
#include <memory>

#include "plot/session.h"

class QLabel;
class QWidget;

namespace utracciax {

class CurvePanel;
class FormulaHelp;
class StudyPanel;

class DesktopFollower : public QObject {
  Q_OBJECT

public:
  // The window's widgets that take the desktop's look, and those that
  // hold them.
  struct Parts {
    QWidget* page = nullptr;     // what scrolls: as large as what it holds
    QWidget* content = nullptr;  // the 37 controls at their places
    QLabel* readout = nullptr;
    QLabel* fault = nullptr;     // where the formula went wrong
    QLabel* cut = nullptr;       // a text cut to a field's length
    QLabel* modified = nullptr;  // "Formula modificata"
    FormulaHelp* help = nullptr;
    CurvePanel* legend = nullptr;
    StudyPanel* study = nullptr;
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time, and may not be there yet.
  DesktopFollower(const std::unique_ptr<plot::Session>& session, const Parts& parts,
                  QObject* parent);

  // The fonts, colours and places, now.
  void Follow();
  // The window's font or palette has changed: followed once every widget
  // has taken the new one, at the event loop's next turn, once for all the
  // changes that arrive meanwhile.
  void FollowLater();

private:
  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
  bool pending_ = false;
};

}  // namespace utracciax
