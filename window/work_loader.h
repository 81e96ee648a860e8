// Works opened off the window's thread. Reading a work, judging its
// formulas and tracing its curves take seconds for a large one, so each
// opening runs on a thread of its own and builds a session apart, which
// the window shows in one step once it is whole; until then the window
// keeps the work it shows and answers the user. A newer opening cancels
// the one that runs (its flag is read between curves, and its result is
// never told); Stop cancels them all and waits for their threads, so
// nothing runs once the window has gone.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "plot/plane.h"
#include "plot/session.h"
#include "plot/work_file.h"
#include "plot/work_replay.h"

namespace utracciax {

// What the window needs to start an opening: the file and what a fresh
// plot area of its own would have.
struct WorkRequest {
  QString fileName;
  plot::PlaneGeometry geometry;
  QRgb background = 0;
  char separator = ',';
  bool axesAtOrigin = false;
  bool gaps = false;
};

// A work opened, or the reason it was not.
struct OpenedWork {
  QString fileName;
  // The error box's text when the file cannot be opened (it names the
  // file); empty when it opened.
  QString refusal;
  plot::Work work;  // its texts read with the request's separator
  std::unique_ptr<plot::Session> session;
  plot::WorkReplayed replayed;
};

// Reads, checks and draws the work of `request` into a session of its own;
// `cancel` as ReplayWork reads it. A plain function of its inputs.
OpenedWork OpenWorkApart(const WorkRequest& request, const std::atomic<bool>* cancel);

class WorkLoader : public QObject {
  Q_OBJECT

public:
  // `opened` is called on the loader's thread with each opening that
  // ended and was not cancelled.
  WorkLoader(std::function<void(OpenedWork&)> opened, QObject* parent = nullptr);
  ~WorkLoader() override;

  // Starts opening, cancelling the opening that runs.
  void Start(const WorkRequest& request);
  // Cancels every opening and waits for their threads.
  void Stop();
  // An opening runs whose end will be told.
  bool Loading() const { return current_ != 0; }

private:
  struct Job {
    std::uint64_t id = 0;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<std::atomic<bool>> ended;  // its work done: only telling it and returning remain
    std::thread thread;
  };
  // On the loader's thread, when opening `id` has ended.
  void Ended(std::uint64_t id, const std::shared_ptr<OpenedWork>& result);
  // Joins the threads that have ended.
  void JoinEnded();

  std::function<void(OpenedWork&)> opened_;
  std::vector<Job> jobs_;
  std::uint64_t next_ = 1;
  std::uint64_t current_ = 0;  // the opening to tell, 0 for none
};

}  // namespace utracciax
