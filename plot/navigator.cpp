/*
 * Turns zooms, boxes, pans and moves through the history into steps for the caller to carry out;
 * nothing is drawn here. A view worked out here comes as field texts, which Show reads back into a
 * range before the history records it, so a refused or unreadable view leaves the history alone. A
 * pan runs from StartPan through MovePan to EndPan or CancelPan, and enters the history at most
 * once, in EndPan.
 */
#include "plot/navigator.h"

namespace plot {

void Navigator::RangeEntered(const RangeTexts& texts) {
  entered_ = texts;
  history_.Shown(texts);
}

Navigator::Step Navigator::Show(const RangeTexts& view, char separator) const {
  Step step;
  try {
    // A text that does not convert leaves `show` unset, which callers test before touching the
    // history.
    ReadRange(view, separator, step.range);
  } catch (...) {
    step.unreadable = std::current_exception();
    return step;
  }
  step.show = view;
  step.studyFollows = !Panning();
  return step;
}

Navigator::Step Navigator::Change(const ViewChange& change, char separator) {
  if (!change.Accepted()) {
    Step step;
    step.refusal = change.refusal;
    return step;
  }
  Step step = Show(change.view, separator);
  if (step.show) history_.Shown(change.view);
  return step;
}

Navigator::Step Navigator::Zoom(const PlotRange& shown, double aboutEdge, int steps,
                                char separator) {
  return Change(ZoomView(geometry_, shown, aboutEdge, steps, separator), separator);
}

Navigator::Step Navigator::Box(const PlotRange& shown, const QRect& box, char separator) {
  return Change(BoxView(geometry_, shown, box, separator), separator);
}

Navigator::Step Navigator::Back(char separator) {
  const std::optional<RangeTexts> view = history_.Previous();
  if (!view) return {};
  Step step = Show(*view, separator);
  if (step.show) history_.WentBack();
  return step;
}

Navigator::Step Navigator::Forward(char separator) {
  const std::optional<RangeTexts> view = history_.Next();
  if (!view) return {};
  Step step = Show(*view, separator);
  if (step.show) history_.WentForward();
  return step;
}

Navigator::Step Navigator::BackToEntered(char separator) {
  if (!entered_) return {};
  // Entered as a new view, so the views ahead are forgotten, unlike in Back.
  return Change({*entered_, ViewRefusal::None}, separator);
}

void Navigator::StartPan(const PlotRange& shown) {
  panFrom_ = shown;
  panView_.reset();
}

Navigator::Step Navigator::MovePan(double pixels, char separator) {
  if (!panFrom_) return {};
  // `pixels` counts from where the pan began: moves of 10 then 15 leave the plane 15 columns
  // along, not 25.
  const ViewChange change = PanView(geometry_, *panFrom_, pixels, separator);
  if (!change.Accepted()) {
    Step step;
    step.refusal = change.refusal;
    return step;
  }
  Step step = Show(change.view, separator);
  if (step.show) panView_ = change.view;
  return step;
}

Navigator::Step Navigator::EndPan() {
  Step step;
  if (panFrom_ && panView_) {
    history_.Shown(*panView_);
    step.studyFollows = true;
  }
  panFrom_.reset();
  panView_.reset();
  return step;
}

Navigator::Step Navigator::CancelPan(char separator) {
  Step step;
  if (panFrom_ && panView_) {
    // Must come before panFrom_ is reset: with no current view, a pan of 0 pixels writes the
    // starting range as texts.
    const RangeTexts from = history_.Current() ? *history_.Current()
                                               : PanView(geometry_, *panFrom_, 0, separator).view;
    panFrom_.reset();
    step = Show(from, separator);
    step.studyFollows = true;
  }
  panFrom_.reset();
  panView_.reset();
  return step;
}

bool Navigator::CanZoom(const PlotRange& shown, int steps, char separator) const {
  return ZoomView(geometry_, shown, geometry_.PlotWidth / 2.0, steps, separator).Accepted();
}

}  // namespace plot
