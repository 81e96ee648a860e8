// The study's one worker: requests that come faster than studies end each
// end once, only the last is told, and nothing runs once the runner is
// gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "field_limit.h"
#include "study_runner.h"

namespace {

using analysis::StudyOutcome;
using utracciax::StudyRunner;

// A formula as long as the field holds: its study takes a few seconds.
fcalcd::Formula LongFormula() {
  std::string text = "0";
  while (text.size() + 7 <= static_cast<std::size_t>(utracciax::kFieldMaxLength)) text += "+SIN(X)";
  return fcalcd::CheckSyntax(text);
}

// The threads of this process, as the kernel counts them.
int ProcessThreads() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
  return -1;
}

TEST(StudyRunner, EveryRequestEndsOnceAndOnlyTheLastIsTold) {
  StudyRunner runner;
  std::vector<StudyOutcome> ended;
  std::vector<std::string> told;
  QObject::connect(&runner, &StudyRunner::StudyEnded,
                   [&](StudyOutcome outcome) { ended.push_back(outcome); });
  QObject::connect(&runner, &StudyRunner::Finished, [&](const utracciax::StudyResult& result) {
    told.push_back(result.study.formula);
  });
  const fcalcd::Formula slow = LongFormula();
  for (int i = 0; i < 10; ++i) runner.Start(slow, -10, 10);
  runner.Start(fcalcd::CheckSyntax("SQR(X)-1"), -2, 2);
  EXPECT_TRUE(runner.Studying());
  ASSERT_TRUE(QTest::qWaitFor([&] { return runner.Pending() == 0; }, 30'000));
  EXPECT_FALSE(runner.Studying());
  ASSERT_EQ(ended.size(), 11u);
  EXPECT_EQ(ended.back(), StudyOutcome::Complete);
  ended.pop_back();
  EXPECT_EQ(ended, std::vector<StudyOutcome>(10, StudyOutcome::Cancelled));
  ASSERT_EQ(told.size(), 1u);
}

TEST(StudyRunner, NothingRunsOnceTheRunnerIsGone) {
  const int before = ProcessThreads();
  auto runner = std::make_unique<StudyRunner>();
  double progress = 0;
  QObject::connect(runner.get(), &StudyRunner::Progressed, [&](double f) { progress = f; });
  runner->Start(LongFormula(), -10, 10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress > 0; }, 30'000));
  EXPECT_EQ(ProcessThreads(), before + 1);  // one worker, the study's
  runner.reset();  // aborts the study and waits for its thread
  EXPECT_EQ(ProcessThreads(), before);
  QCoreApplication::processEvents();  // what it had queued goes nowhere
}

}  // namespace
