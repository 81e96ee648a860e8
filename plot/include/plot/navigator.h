// The views of the plane and how they move: the history of the views shown,
// the range last entered with "Inserisci X , Y", the pan in progress, and
// what each view command decides. It draws nothing: each command answers
// with a Step, the texts the window writes into the four range fields and
// enters as "Inserisci X , Y" does, or why the view stays. The range a
// command starts from is handed in, so a window may decide several commands
// before it draws the last view they give.
#pragma once

#include <QRect>
#include <exception>
#include <optional>

#include "plot/plane.h"
#include "plot/view.h"
#include "plot/view_history.h"

namespace plot {

class Navigator {
public:
  // What the window does after a command; everything empty when nothing
  // changes.
  struct Step {
    // The view to show: written into the fields and entered. `range` is
    // what entering them gives.
    std::optional<RangeTexts> show;
    PlotRange range;
    // The change the view commands refuse, said on the readout's lines.
    std::optional<ViewRefusal> refusal;
    // A view kept from before the decimal separator changed no longer
    // reads: the reading's error, said on the readout's lines.
    std::exception_ptr unreadable;
    // The study follows the view: not while a pan moves, once it ends.
    bool studyFollows = false;
  };

  explicit Navigator(const PlaneGeometry& geometry) : geometry_(geometry) {}

  const ViewHistory& History() const { return history_; }
  const std::optional<RangeTexts>& Entered() const { return entered_; }
  bool Panning() const { return panFrom_.has_value(); }

  // "Inserisci X , Y" entered `texts`: a view like any other, and the one
  // BackToEntered comes back to.
  void RangeEntered(const RangeTexts& texts);

  // A saved work's views put back: its history and the range it entered
  // last. Draws nothing; the plane already shows the history's current view.
  void Restore(const ViewHistory& history, const std::optional<RangeTexts>& entered) {
    history_ = history;
    entered_ = entered;
  }

  // Wheel notches, Ctrl++ and Ctrl+-: `steps` times kZoomStep about column
  // edge `aboutEdge` of the plane showing `shown`.
  Step Zoom(const PlotRange& shown, double aboutEdge, int steps, char separator);
  // A box dragged over the plane.
  Step Box(const PlotRange& shown, const QRect& box, char separator);
  // "Vista precedente", "Vista successiva": the history moves only when the
  // view can be shown.
  Step Back(char separator);
  Step Forward(char separator);
  // "Intervallo inserito".
  Step BackToEntered(char separator);

  // A pan shows its view at every move, each from the range it started at
  // (so no rounding piles up), and goes into the history once, at its end.
  void StartPan(const PlotRange& shown);
  Step MovePan(double pixels, char separator);
  Step EndPan();
  // Back to the view the pan started from: the texts that made it, or, for
  // a plane no view of the fields made, its range written out.
  Step CancelPan(char separator);

  // Whether each command would change the view, for enabling it.
  bool CanZoom(const PlotRange& shown, int steps, char separator) const;
  bool CanGoBack() const { return history_.Previous().has_value(); }
  bool CanGoForward() const { return history_.Next().has_value(); }
  bool CanGoToEntered() const { return entered_ && history_.Current() != entered_; }

private:
  // The step that shows `view`, or says that its texts no longer read.
  Step Show(const RangeTexts& view, char separator) const;
  // Shows an accepted change and keeps it in the history.
  Step Change(const ViewChange& change, char separator);

  PlaneGeometry geometry_;
  ViewHistory history_;
  std::optional<RangeTexts> entered_;
  std::optional<PlotRange> panFrom_;   // the range a pan in progress started from
  std::optional<RangeTexts> panView_;  // the last view that pan has shown
};

}  // namespace plot
