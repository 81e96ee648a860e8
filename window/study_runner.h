// Studies run off the window's thread, on one thread that lives as long as
// the runner and restarts on new input, as Qt's Mandelbrot example renders:
// Start stores the formula and the range under the mutex, sets the restart
// flag, raises the running study's cancel flag (which the study reads
// before every evaluation, so it stops within one) and wakes the thread;
// the thread takes the newest request between studies. Results go back to
// the window's thread through its event queue; only the study asked for
// last is told. The destructor aborts and waits, so nothing runs once the
// window has closed. The thread has the study's own stack
// (analysis::kStudyStackBytes), set explicitly rather than left to the
// system's default, so that what the tests run on that stack is what runs
// here: a POSIX thread, since std::thread cannot be given a stack size and
// QThread::wait returns before a detached thread has ended.
#pragma once

#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <pthread.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/fcalcd.h"
#include "study_job.h"

namespace utracciax {

class StudyRunner : public QObject {
  Q_OBJECT

public:
  explicit StudyRunner(QObject* parent = nullptr);
  // Aborts the study that runs and waits for the thread.
  ~StudyRunner() override;

  // Starts studying `formula` over [xmin, xmax], cancelling the study that
  // runs or waits.
  void Start(const fcalcd::Formula& formula, double xmin, double xmax);
  // Cancels the study that runs, if any: nothing more is told of it.
  void Cancel();
  // Aborts every study and waits until the thread has ended (for the
  // program's exit, which does not wait for threads). A later Start starts
  // a thread again.
  void StopAll();

  // A study runs whose result will be told.
  bool Studying() const { return current_ != 0; }
  // Studies asked for whose end has not yet been told, cancelled ones
  // included.
  int Pending() const { return pending_; }

signals:
  // The running study's progress, from 0 to 1.
  void Progressed(double fraction);
  // The running study has ended (complete or stopped by its cap).
  void Finished(const StudyResult& result);
  // A study asked for has ended, told or not: Cancelled for one whose flag
  // reached it in time, or that a newer one replaced before it began.
  void StudyEnded(analysis::StudyOutcome outcome);

private:
  struct Request {
    std::uint64_t id = 0;  // from 1, never used again
    fcalcd::Formula formula;
    double xmin = 0, xmax = 0;
  };

  // The thread's loop: wait for a request, study it, tell it; until abort.
  void Run();
  // On the window's thread, when study `id` has ended.
  void Ended(std::uint64_t id, const std::shared_ptr<const StudyResult>& result);
  // Tells, through the queue, that request `id` ended without running.
  void Dropped(std::uint64_t id);

  pthread_t thread_{};
  bool threadRuns_ = false;  // from the first study to StopAll
  // Under the mutex: the request waiting for the thread, and the flags.
  QMutex mutex_;
  QWaitCondition wake_;
  std::optional<Request> next_;
  bool restart_ = false;  // a new request waits: the running study is cancelled
  bool abort_ = false;    // the thread is to end
  // The running study's own flag, read by the study at every evaluation.
  std::atomic<bool> cancel_{false};

  // On the window's thread.
  std::uint64_t lastId_ = 0;
  std::uint64_t current_ = 0;  // the study whose result will be told; 0 for none
  int pending_ = 0;
};

}  // namespace utracciax
