// A work of 30 curves of 32,767 characters each (just under 1 MB) opened in
// the window as "Apri lavoro…" opens it. A timer that fires at every turn
// of the event loop measures the longest stretch the window's thread spent
// away from it (the window could not repaint or take a key meanwhile), and
// the opening as a whole, until the last curve is in the legend. The goal
// is no stretch over 100 ms. Run it under QT_QPA_PLATFORM=offscreen;
// `--runs N` opens the work N times (default 3), each in a fresh window.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/fonts.h"
#include "platform/locale_separator.h"
#include "plot/work_file.h"
#include "sum_of_terms.h"
#include "window/error_box.h"
#include "window/frm_funzioni.h"

namespace {

constexpr std::size_t kCurves = 30;

// The benchmarks' sum from term `first`, as long as a field holds and no
// longer.
std::string FullFieldSum(std::size_t first) {
  std::string sum = bench::kTerms[first % bench::kTerms.size()];
  for (std::size_t i = first + 1;; ++i) {
    const std::string term = bench::kTerms[i % bench::kTerms.size()];
    if (sum.size() + 1 + term.size() > plot::kWorkTextLimit) break;
    sum += '+';
    sum += term;
  }
  return sum;
}

plot::Work LargeWork() {
  plot::Work work;
  work.separator = ',';
  work.colours = true;
  work.rangeFields = {"10", "-10", "50", "0"};
  work.plane = plot::WorkPlane::View;
  work.current = work.rangeFields;
  work.entered = work.rangeFields;
  for (std::size_t k = 0; k < kCurves; ++k)
    work.curves.push_back({FullFieldSum(k), k, true});
  work.judged = work.curves.back().typed;
  return work;
}

struct Run {
  qint64 longestStall = 0;  // ms
  qint64 total = 0;         // ms
  bool opened = false;
};

Run OpenOnce(const QString& file) {
  auto window = std::make_unique<utracciax::TfrmFunzioni>();
  window->show();
  QApplication::processEvents();

  Run run;
  QElapsedTimer clock;
  QElapsedTimer sinceTurn;
  QTimer heartbeat;
  heartbeat.setInterval(0);
  bool started = false;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    if (started) run.longestStall = std::max(run.longestStall, sinceTurn.elapsed());
    sinceTurn.restart();
    if (!started) {
      started = true;
      clock.start();
      // As the menu's command runs it, from the event loop.
      QTimer::singleShot(0, window.get(), [&] { window->OpenWork(file); });
      return;
    }
    if (window->Session().Curves().size() == kCurves) {
      run.total = clock.elapsed();
      run.opened = true;
      heartbeat.stop();
      QApplication::quit();
    } else if (clock.elapsed() > 60000) {
      heartbeat.stop();
      QApplication::quit();
    }
  });
  sinceTurn.start();
  heartbeat.start();
  QApplication::exec();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int runs = 3;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tracciax"));
  QApplication::setApplicationName(QStringLiteral("Tracciax-bench"));
  const QTemporaryDir dir;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, dir.path());
  platform::InstallFontSubstitutes();
  platform::SetDecimalSeparator(',');
  std::string box;
  utracciax::SetErrorBoxSink([&box](const std::string& text) { box = text; });

  const QString file = dir.filePath(QStringLiteral("grande.tracciax"));
  QString reason;
  if (!plot::WriteWorkFile(file, LargeWork(), reason)) {
    std::fprintf(stderr, "cannot write the work: %s\n", reason.toStdString().c_str());
    return 1;
  }
  std::printf("work: %lld bytes, %zu curves of %zu characters\n",
              static_cast<long long>(QFile(file).size()), kCurves, FullFieldSum(0).size());
  for (int i = 0; i < runs; ++i) {
    const Run run = OpenOnce(file);
    if (!run.opened) {
      std::fprintf(stderr, "the work did not open: %s\n", box.c_str());
      return 1;
    }
    std::printf("open %d: longest stall %lld ms, total %lld ms\n", i + 1,
                static_cast<long long>(run.longestStall), static_cast<long long>(run.total));
  }
  return 0;
}
