// Studies run off the window's thread, one at a time as far as the window
// is concerned: each on a thread of its own with its own copy of the formula
// and the range (the engine and the study are pure functions of them), told
// back to the window's thread through its event queue. A new study, or
// Cancel, sets the running one's flag, which the study reads before every
// evaluation; its thread ends soon after and its result is dropped.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "fcalcd.h"
#include "study_job.h"

namespace utracciax {

class StudyRunner : public QObject {
  Q_OBJECT

public:
  explicit StudyRunner(QObject* parent = nullptr);
  // Cancels every study and waits for their threads.
  ~StudyRunner() override;

  // Starts studying `formula` over [xmin, xmax], cancelling the study that
  // runs.
  void Start(const fcalcd::Formula& formula, double xmin, double xmax);
  // Cancels the study that runs, if any: nothing more is told of it.
  void Cancel();
  // Cancels every study and waits until their threads have ended (for the
  // program's exit, which does not wait for threads).
  void StopAll();

  // A study runs whose result will be told.
  bool Studying() const { return current_ != 0; }
  // Threads not yet ended, cancelled ones included.
  int Threads() const { return static_cast<int>(jobs_.size()); }

signals:
  // The running study's progress, from 0 to 1.
  void Progressed(double fraction);
  // The running study has ended (complete or stopped by its cap).
  void Finished(const StudyResult& result);
  // A study's thread has ended, told or not: Cancelled for one whose flag
  // reached it in time.
  void ThreadEnded(analysis::StudyOutcome outcome);

private:
  struct Job {
    std::uint64_t id = 0;  // from 1, never used again
    std::atomic<bool> cancel{false};
    std::thread thread;
  };

  // On the window's thread, when job `id`'s thread has done its work.
  void Ended(std::uint64_t id, const std::shared_ptr<const StudyResult>& result);

  std::vector<std::unique_ptr<Job>> jobs_;
  std::uint64_t lastId_ = 0;
  std::uint64_t current_ = 0;  // the job whose result will be told; 0 for none
};

}  // namespace utracciax
