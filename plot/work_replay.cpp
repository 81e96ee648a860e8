/*
 * Rebuilds a session from a work by running commands on it in order: the view or bare axes, each
 * formula checked and traced, the hiding of curves, then the formula judged last. Cancelling
 * returns false and leaves the session partly replayed.
 */
#include "plot/work_replay.h"

#include <algorithm>

namespace plot {

bool ReplayWork(const Work& work, Session& session, char separator, WorkReplayed& replayed,
                const std::atomic<bool>* cancel) {
  const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
  if (work.plane == WorkPlane::View)
    session.EnterRange(*work.current, separator);
  else if (work.plane == WorkPlane::Axes)
    session.DrawAxes(separator);

  const auto judge = [&](const std::string& typed) {
    replayed.judged = true;
    if (session.Check(typed).SyntaxError() == 1) replayed.rejected = true;
  };
  // As a window redrawing a view says a curve stopped: once, the first.
  const auto keepFirstError = [&](auto&& command) {
    try {
      command();
    } catch (const std::exception&) {
      if (!replayed.firstError) replayed.firstError = std::current_exception();
    }
  };
  for (const WorkCurve& curve : work.curves) {
    if (cancelled()) return false;
    judge(curve.typed);
    keepFirstError([&session] { session.TraceFormula(); });
  }
  const bool anyHidden = std::any_of(work.curves.begin(), work.curves.end(),
                                     [](const WorkCurve& curve) { return !curve.shown; });
  if (anyHidden) {
    if (cancelled()) return false;
    // Done after all the traces, so one redraw serves however many curves are hidden.
    for (std::size_t i = 0; i < work.curves.size(); ++i)
      if (!work.curves[i].shown) session.SetShown(i, false);
    keepFirstError([&session, separator] { session.Redraw(separator); });
  }
  // The last curve's formula was already checked in the loop, so only a different one needs
  // judging again.
  if (work.judged && (work.curves.empty() || work.curves.back().typed != *work.judged))
    judge(*work.judged);
  return !cancelled();
}

}  // namespace plot
