// The views shown, for "Vista precedente" and "Vista successiva". A view is
// kept as the fields' texts that made it, never recomputed, so going back
// enters the very texts again and gives the very pixels.
#pragma once

#include <optional>
#include <vector>

#include "plot/plane.h"

namespace plot {

class ViewHistory {
public:
  // The view on the plane, if one of the range fields' views is.
  const std::optional<RangeTexts>& Current() const { return current_; }

  // `view` is on the plane now: the one before it becomes the previous view
  // (unless it is the same), and the views ahead are forgotten.
  void Shown(const RangeTexts& view);

  // The view before / after the current one, if any.
  std::optional<RangeTexts> Previous() const;
  std::optional<RangeTexts> Next() const;

  // The previous / next view has been shown: it becomes the current one.
  void WentBack();
  void WentForward();

  // The views behind (the oldest first) and ahead (the nearest last), as a
  // saved work keeps them; Restore puts a kept history back as it was.
  const std::vector<RangeTexts>& Behind() const { return back_; }
  const std::vector<RangeTexts>& Ahead() const { return forward_; }
  void Restore(std::vector<RangeTexts> behind, std::optional<RangeTexts> current,
               std::vector<RangeTexts> ahead);

private:
  std::optional<RangeTexts> current_;
  std::vector<RangeTexts> back_;     // the latest last
  std::vector<RangeTexts> forward_;  // the nearest last
};

}  // namespace plot
