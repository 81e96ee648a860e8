#include "study_runner.h"

#include <QMetaObject>
#include <algorithm>

namespace utracciax {

StudyRunner::StudyRunner(QObject* parent) : QObject(parent) {}

StudyRunner::~StudyRunner() { StopAll(); }

void StudyRunner::Start(const fcalcd::Formula& formula, double xmin, double xmax) {
  Cancel();
  jobs_.push_back(std::make_unique<Job>());
  Job* job = jobs_.back().get();
  job->id = ++lastId_;
  current_ = job->id;
  // The job lives until its thread is joined, so the thread may read its
  // flag; what it tells goes through the queue, by number, to be run on the
  // window's thread (and not at all once this object is gone).
  job->thread = std::thread([this, job, formula, xmin, xmax] {
    const std::uint64_t id = job->id;
    const auto progress = [this, id](double fraction) {
      QMetaObject::invokeMethod(
          this, [this, id, fraction] {
            if (id == current_) emit Progressed(fraction);
          },
          Qt::QueuedConnection);
    };
    auto result =
        std::make_shared<const StudyResult>(RunStudy(formula, xmin, xmax, &job->cancel, progress));
    QMetaObject::invokeMethod(
        this, [this, id, result] { Ended(id, result); }, Qt::QueuedConnection);
  });
}

void StudyRunner::Cancel() {
  for (const auto& job : jobs_)
    if (job->id == current_) job->cancel = true;
  current_ = 0;
}

void StudyRunner::StopAll() {
  Cancel();
  for (const auto& job : jobs_) job->cancel = true;
  for (const auto& job : jobs_)
    if (job->thread.joinable()) job->thread.join();
  jobs_.clear();
}

void StudyRunner::Ended(std::uint64_t id, const std::shared_ptr<const StudyResult>& result) {
  const auto at = std::find_if(jobs_.begin(), jobs_.end(),
                               [id](const std::unique_ptr<Job>& job) { return job->id == id; });
  if (at == jobs_.end()) return;  // joined already by StopAll
  (*at)->thread.join();           // its last step was to queue this call
  jobs_.erase(at);
  emit ThreadEnded(result->study.outcome);
  if (id != current_) return;     // cancelled
  current_ = 0;
  emit Finished(*result);
}

}  // namespace utracciax
