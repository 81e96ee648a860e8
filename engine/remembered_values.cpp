#include "remembered_values.h"

#include <memory>

namespace fcalcd {
namespace {

// This thread's slots: 256 KB, which threads that never evaluate do not
// hold. Freed when the thread ends.
thread_local std::unique_ptr<RememberedSlot[]> ownedSlots;

}  // namespace

RememberedSlot* detail::MakeThreadSlots() {
  ownedSlots = std::make_unique<RememberedSlot[]>(kRememberedValues);
  threadSlots = ownedSlots.get();
  return threadSlots;
}

void ForgetRememberedValues() {
  if (detail::threadSlots == nullptr) return;
  for (std::size_t i = 0; i < kRememberedValues; ++i) detail::threadSlots[i] = RememberedSlot{};
}

}  // namespace fcalcd
