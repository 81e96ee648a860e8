/*
 * Keeps the shown view between two stacks, the views behind and the views ahead, each with its
 * nearest view at the back; Previous and Next only look, while WentBack and WentForward carry out
 * the step.
 */
#include "plot/view_history.h"

#include <utility>

namespace plot {

void ViewHistory::Shown(const RangeTexts& view) {
  if (current_ == view) return;
  if (current_) back_.push_back(std::move(*current_));
  // A new view drops the branch ahead: after going back from B to A, showing C leaves A behind and
  // nothing ahead.
  forward_.clear();
  current_ = view;
}

std::optional<RangeTexts> ViewHistory::Previous() const {
  if (back_.empty()) return std::nullopt;
  return back_.back();
}

std::optional<RangeTexts> ViewHistory::Next() const {
  if (forward_.empty()) return std::nullopt;
  return forward_.back();
}

void ViewHistory::WentBack() {
  if (back_.empty()) return;
  if (current_) forward_.push_back(std::move(*current_));
  current_ = std::move(back_.back());
  back_.pop_back();
}

void ViewHistory::WentForward() {
  if (forward_.empty()) return;
  if (current_) back_.push_back(std::move(*current_));
  current_ = std::move(forward_.back());
  forward_.pop_back();
}

void ViewHistory::Restore(std::vector<RangeTexts> behind, std::optional<RangeTexts> current,
                          std::vector<RangeTexts> ahead) {
  back_ = std::move(behind);
  current_ = std::move(current);
  forward_ = std::move(ahead);
}

}  // namespace plot
