#include "budget.h"

#include <algorithm>
#include <utility>

namespace analysis {

// Progress is told in steps of half a percent at least, so a fast study does
// not flood the window with calls.
constexpr double kProgressStep = 0.005;

// The clock is read once every this many evaluations: a long formula's
// evaluation takes some microseconds, a reading of the clock some tens of
// nanoseconds.
constexpr std::int64_t kClockEvery = 64;

Budget::Budget(std::int64_t cap, const std::atomic<bool>* cancel,
               std::function<void(double)> progress, double maxSeconds)
    : cap_(cap),
      cancel_(cancel),
      progress_(std::move(progress)),
      allowance_(std::min(maxSeconds, 1e9)),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(maxSeconds, 1e9)))) {}

void Budget::Spend() {
  if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed))
    throw Stopped{StudyOutcome::Cancelled};
  if (spent_ >= cap_) throw Stopped{StudyOutcome::OutOfEvaluations};
  if (spent_ % kClockEvery == 0 && std::chrono::steady_clock::now() > deadline_)
    throw Stopped{StudyOutcome::OutOfTime};
  ++spent_;
}

void Budget::Check() {
  if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed))
    throw Stopped{StudyOutcome::Cancelled};
  if (std::chrono::steady_clock::now() > deadline_) throw Stopped{StudyOutcome::OutOfTime};
}

double Budget::SecondsLeft() const {
  return std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count();
}

void Budget::Stage(double from, double share) {
  stageFrom_ = from;
  stageShare_ = share;
  Report(from);
}

void Budget::Advance(std::size_t done, std::size_t total) {
  if (total == 0) return;
  Report(stageFrom_ + stageShare_ * static_cast<double>(done) / static_cast<double>(total));
}

void Budget::Report(double fraction) {
  if (!progress_ || reported_ >= 1) return;
  if (fraction < 1 && fraction < reported_ + kProgressStep) return;
  reported_ = fraction;
  progress_(fraction > 1 ? 1 : fraction);
}

}  // namespace analysis
