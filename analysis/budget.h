// What a study may spend, and the caller's means to watch it and stop it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "analysis/study.h"

namespace analysis {

// Raised inside a study that must stop before its end; StudyFunction catches
// it and hands back a record that says why.
struct Stopped {
  StudyOutcome outcome;
};

class Budget {
public:
  Budget(std::int64_t cap, const std::atomic<bool>* cancel, std::function<void(double)> progress,
         double maxSeconds = 1e9);

  // Counts one evaluation about to be made; raises Stopped when the caller
  // has cancelled, the cap is spent or the time is up.
  void Spend();
  // Raises Stopped when the caller has cancelled or the time is up: for
  // work that is not evaluations (the proofs).
  void Check();
  const std::atomic<bool>* Cancel() const { return cancel_; }
  // Seconds left before the time is up.
  double SecondsLeft() const;
  // The seconds the whole study is allowed: what shares of the work are
  // sized by, so that the same formula is studied the same way however busy
  // the machine (the deadline alone stops a study that runs long).
  double Allowance() const { return allowance_; }
  std::int64_t Spent() const { return spent_; }

  // A stage of the study begins: the work before it is `from` of the whole,
  // and the stage is `share` of it.
  void Stage(double from, double share);
  // Within the stage, `done` steps of `total`.
  void Advance(std::size_t done, std::size_t total);

private:
  void Report(double fraction);

  std::int64_t cap_;
  std::int64_t spent_ = 0;
  const std::atomic<bool>* cancel_;
  std::function<void(double)> progress_;
  double allowance_;
  std::chrono::steady_clock::time_point deadline_;
  double stageFrom_ = 0;
  double stageShare_ = 0;
  double reported_ = -1;
};

}  // namespace analysis
