#include "work_loader.h"

#include <QDir>
#include <QMetaObject>
#include <exception>
#include <utility>

namespace utracciax {

OpenedWork OpenWorkApart(const WorkRequest& request, const std::atomic<bool>* cancel) {
  OpenedWork opened;
  opened.fileName = request.fileName;
  const QString shownName = QDir::toNativeSeparators(request.fileName);
  plot::WorkProblem problem;
  if (!plot::ReadWorkFile(request.fileName, opened.work, problem)) {
    opened.refusal = plot::WorkProblemText(shownName, problem);
    return opened;
  }
  // Range texts typed with another separator read as this locale reads them.
  plot::UseSeparator(opened.work, request.separator);
  // The plane's view must read before anything on the screen changes.
  if (opened.work.plane == plot::WorkPlane::View) {
    plot::PlotRange range;
    try {
      plot::ReadRange(*opened.work.current, request.separator, range);
    } catch (const std::exception& error) {
      opened.refusal = QStringLiteral("Il lavoro «%1» non si può aprire: la sua vista non si "
                                      "legge (%2).")
                           .arg(shownName, QString::fromLatin1(error.what()));
      return opened;
    }
  }
  // As a window just started: a fresh plot area in the window's colour,
  // the view's switches as the work has them, or as the window has them
  // where the work is older than they are.
  opened.session = std::make_unique<plot::Session>(request.geometry, request.background);
  opened.session->SetColours(opened.work.colours);
  opened.session->SetAxesAtOrigin(opened.work.axesAtOrigin.value_or(request.axesAtOrigin));
  opened.session->SetGaps(opened.work.gaps.value_or(request.gaps));
  plot::ReplayWork(opened.work, *opened.session, request.separator, opened.replayed, cancel);
  return opened;
}

WorkLoader::WorkLoader(std::function<void(OpenedWork&)> opened, QObject* parent)
    : QObject(parent), opened_(std::move(opened)) {}

WorkLoader::~WorkLoader() { Stop(); }

void WorkLoader::Start(const WorkRequest& request) {
  JoinEnded();
  for (Job& job : jobs_) job.cancel->store(true);
  Job job;
  job.id = next_++;
  job.cancel = std::make_shared<std::atomic<bool>>(false);
  job.ended = std::make_shared<std::atomic<bool>>(false);
  current_ = job.id;
  job.thread = std::thread([this, request, id = job.id, cancel = job.cancel, ended = job.ended] {
    auto result = std::make_shared<OpenedWork>(OpenWorkApart(request, cancel.get()));
    // A cancelled session goes with this thread, not with the window's.
    if (cancel->load()) result.reset();
    ended->store(true);
    // Queued to the loader's thread, which joins this one before the loader
    // goes, so the call is never left to a loader that has gone.
    if (result)
      QMetaObject::invokeMethod(
          this, [this, id, result] { Ended(id, result); }, Qt::QueuedConnection);
  });
  jobs_.push_back(std::move(job));
}

void WorkLoader::Stop() {
  current_ = 0;
  for (Job& job : jobs_) job.cancel->store(true);
  for (Job& job : jobs_)
    if (job.thread.joinable()) job.thread.join();
  jobs_.clear();
}

void WorkLoader::Ended(std::uint64_t id, const std::shared_ptr<OpenedWork>& result) {
  JoinEnded();
  if (id != current_) return;
  current_ = 0;
  opened_(*result);
}

void WorkLoader::JoinEnded() {
  // A thread that has said it ended only has its return left to wait for.
  for (auto job = jobs_.begin(); job != jobs_.end();) {
    if (job->ended->load()) {
      job->thread.join();
      job = jobs_.erase(job);
    } else {
      ++job;
    }
  }
}

}  // namespace utracciax
