// A work drawn into a session of its own, as the window's commands draw it
// when the work is typed by hand: the plane (its view entered, or the axes),
// then each curve judged and traced, then the hidden ones hidden and the
// rest drawn again, then the formula judged last. It touches no widget, so a
// front end can run it away from its event loop and show the session once
// it is ready.
#pragma once

#include <atomic>
#include <exception>

#include "plot/session.h"
#include "plot/work_file.h"

namespace plot {

// What the replay leaves beside the picture, for the front end to say.
struct WorkReplayed {
  bool judged = false;    // at least one formula was judged
  bool rejected = false;  // the check rejected one of them
  // The first run-time error that stopped a curve; the others are drawn.
  std::exception_ptr firstError;
};

// Replays `work` (its texts already read with `separator`, and its view
// known to read) into `session`, fresh. `cancel`, when given, is read
// between curves: once it is set the replay stops there and gives false,
// the session drawn halfway. A range that does not convert raises its
// error, as "Inserisci X , Y" does.
bool ReplayWork(const Work& work, Session& session, char separator, WorkReplayed& replayed,
                const std::atomic<bool>* cancel = nullptr);

}  // namespace plot
