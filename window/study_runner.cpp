/*
 * Numbers each request, so that an end arriving late can be told from the one still wanted. Start,
 * Cancel, StopAll and Ended belong to the window's thread, which alone uses current_ and pending_;
 * Run shares with them the fields under the mutex and the atomic cancel flag. A request is closed
 * by one queued Ended, sent by Run or by Dropped, which balances the count made in Start.
 */
#include "study_runner.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <system_error>

namespace utracciax {

StudyRunner::StudyRunner(QObject* parent) : QObject(parent) {}

StudyRunner::~StudyRunner() { StopAll(); }

void StudyRunner::Start(const fcalcd::Formula& formula, double xmin, double xmax) {
  // Drops a request still waiting, so next_ is empty when it is filled below.
  Cancel();
  const std::uint64_t id = ++lastId_;
  current_ = id;
  ++pending_;
  QMutexLocker lock(&mutex_);
  next_ = Request{id, formula, xmin, xmax};
  restart_ = true;
  cancel_ = true;
  // The thread starts with the first study, not with the window.
  if (!threadRuns_) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, analysis::kStudyStackBytes);
    const auto run = [](void* self) -> void* {
      static_cast<StudyRunner*>(self)->Run();
      analysis::EndStudyThread();
      return nullptr;
    };
    const int failed = pthread_create(&thread_, &attributes, run, this);
    pthread_attr_destroy(&attributes);
    // As std::thread tells it: the system has no thread to give.
    if (failed != 0) throw std::system_error(failed, std::generic_category(), "pthread_create");
    threadRuns_ = true;
  } else {
    wake_.wakeOne();
  }
}

void StudyRunner::Cancel() {
  if (current_ == 0) return;
  current_ = 0;
  QMutexLocker lock(&mutex_);
  if (next_) {  // not begun: it never will
    Dropped(next_->id);
    next_.reset();
    restart_ = false;
  } else {
    cancel_ = true;
  }
}

// Clearing current_ first means that ends still queued reach StudyEnded but not Finished.
void StudyRunner::StopAll() {
  current_ = 0;
  {
    QMutexLocker lock(&mutex_);
    abort_ = true;
    cancel_ = true;
    if (next_) Dropped(next_->id);
    next_.reset();
    restart_ = false;
    wake_.wakeOne();
  }
  // Joined with the mutex released: Run needs it to see abort_.
  if (threadRuns_) {
    pthread_join(thread_, nullptr);
    threadRuns_ = false;
  }
  abort_ = false;
}

void StudyRunner::Run() {
  for (;;) {
    Request request;
    {
      QMutexLocker lock(&mutex_);
      while (!restart_ && !abort_) wake_.wait(&mutex_);
      if (abort_) return;
      request = std::move(*next_);
      next_.reset();
      restart_ = false;
      // Lowered under the same mutex that Start raises it under, so the flag meant for the old
      // study cannot stop this one.
      cancel_ = false;
    }
    const std::uint64_t id = request.id;
    // Told through the queue, by number, to be run on the window's thread
    // (and not at all once this object is gone).
    const auto progress = [this, id](double fraction) {
      QMetaObject::invokeMethod(
          this, [this, id, fraction] {
            if (id == current_) emit Progressed(fraction);
          },
          Qt::QueuedConnection);
    };
    // Runs unlocked, so Start and Cancel need not wait for the study.
    auto result = std::make_shared<const StudyResult>(
        RunStudy(request.formula, request.xmin, request.xmax, &cancel_, progress));
    QMetaObject::invokeMethod(
        this, [this, id, result] { Ended(id, result); }, Qt::QueuedConnection);
  }
}

// Called with the mutex held; queueing keeps slots from running under it.
void StudyRunner::Dropped(std::uint64_t id) {
  auto result = std::make_shared<StudyResult>();
  result->study.outcome = analysis::StudyOutcome::Cancelled;
  QMetaObject::invokeMethod(
      this, [this, id, result] { Ended(id, result); }, Qt::QueuedConnection);
}

void StudyRunner::Ended(std::uint64_t id, const std::shared_ptr<const StudyResult>& result) {
  --pending_;
  emit StudyEnded(result->study.outcome);
  if (id != current_) return;  // cancelled, or replaced
  // Cleared before the signal, so a slot may call Start and keep its new number.
  current_ = 0;
  emit Finished(*result);
}

}  // namespace utracciax
