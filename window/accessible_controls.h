// The window's controls beyond the 37 and its commands, as a screen reader
// names them, and the plot area's description of what is drawn, kept up to
// date after every command. The 37 are named with the layout.
#pragma once

#include <memory>

#include "plot/session.h"

class QWidget;

namespace utracciax {

class PlotArea;
class StudyPanel;

class AccessibleControls {
public:
  struct Parts {
    QWidget* window = nullptr;    // the controls and commands are found under it
    QWidget* scroller = nullptr;  // the window's scrolling area
    QWidget* page = nullptr;      // what scrolls
    QWidget* content = nullptr;   // the 37 controls at their places
    PlotArea* plotArea = nullptr;
    StudyPanel* study = nullptr;  // whose points are told while shown
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time.
  AccessibleControls(const std::unique_ptr<plot::Session>& session, const Parts& parts);

  // Names and descriptions for the window, the controls beyond the 37 and
  // the parts Qt makes inside them; what each command does, as its tip.
  // Once all of them exist.
  void NameLaterControls() const;
  // The plot area's accessible description: what is drawn now.
  void DescribePlot() const;

private:
  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
};

}  // namespace utracciax
