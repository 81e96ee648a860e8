// A study is bounded and can be stopped: the cap on evaluations ends it, the
// caller's flag ends it one evaluation after it is set, also from another
// thread during a formula of a million characters, and progress is told
// from 0 to 1 in order.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "analysis/plot_differences.h"
#include "analysis/teacher_form.h"
#include "study_cases.h"

namespace {

using studytest::StudyOf;

TEST(StudyBounds, TheCapEndsTheStudy) {
  analysis::StudyOptions options;
  options.maxEvaluations = 500;
  const analysis::Study s = StudyOf("SIN(X)", -10, 10, options);
  EXPECT_EQ(s.outcome, analysis::StudyOutcome::OutOfEvaluations);
  EXPECT_EQ(s.evaluations, 500);
  EXPECT_TRUE(s.zeros.empty() && s.domain.empty());
  // The same study with room to spare is complete, well within the default cap.
  const analysis::Study whole = StudyOf("SIN(X)");
  EXPECT_EQ(whole.outcome, analysis::StudyOutcome::Complete);
  EXPECT_LT(whole.evaluations, 10000);
}

TEST(StudyBounds, ProgressRisesToOneAndCancelStopsAtOnce) {
  std::vector<double> told;
  analysis::StudyOptions options;
  options.progress = [&](double fraction) { told.push_back(fraction); };
  StudyOf("TAN(X)", -10, 10, options);
  ASSERT_GT(told.size(), 10u);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
  EXPECT_EQ(told.back(), 1);

  // Cancelled from the progress call: no evaluation after the next check.
  std::atomic<bool> cancel{false};
  analysis::StudyOptions stoppable;
  stoppable.cancel = &cancel;
  int calls = 0;
  const fcalcd::Formula formula = fcalcd::CheckSyntax("SIN(X)");
  stoppable.progress = [&](double) {
    if (++calls == 20) cancel = true;
  };
  const analysis::Study s = analysis::StudyFunction(formula, -10, 10, stoppable);
  EXPECT_EQ(s.outcome, analysis::StudyOutcome::Cancelled);
  EXPECT_LT(s.evaluations, 1001);  // still within the sampling
  EXPECT_TRUE(s.zeros.empty());
}

TEST(StudyBounds, AMillionCharactersCancelledFromAnotherThread) {
  std::string text = "SIN(X)";
  while (text.size() < 1'000'000) text += "+X-X";
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  ASSERT_TRUE(formula.Accepted());
  std::atomic<bool> cancel{false};
  std::atomic<bool> started{false};
  analysis::StudyOptions options;
  options.cancel = &cancel;
  options.progress = [&](double) { started = true; };
  // The cancel, not the study's time allowance, must stop it, however slow
  // the build (the sanitizers' is).
  options.maxSeconds = 600;
  analysis::Study s;
  std::thread worker([&] { s = analysis::StudyFunction(formula, -10, 10, options); });
  while (!started) std::this_thread::yield();
  cancel = true;
  worker.join();
  EXPECT_EQ(s.outcome, analysis::StudyOutcome::Cancelled);
  EXPECT_LT(s.evaluations, 1001);
}

// The stages that are not evaluations of the study's sampling read the flag
// too: the plot's differences (a millisecond an evaluation for a long
// formula) and the derivatives' own walk. Set beforehand, it leaves them
// nothing to do.
TEST(StudyBounds, TheFlagReachesThePlotsDifferencesAndTheDerivatives) {
  const fcalcd::Formula exp = fcalcd::CheckSyntax("EXP(X)");
  std::atomic<bool> cancel{false};
  EXPECT_FALSE(analysis::PlotDifferences(exp, -30, 30, 601, nullptr, &cancel).empty());
  cancel = true;
  EXPECT_TRUE(analysis::PlotDifferences(exp, -30, 30, 601, nullptr, &cancel).empty());

  const fcalcd::Formula product = fcalcd::CheckSyntax("SIN(X)*COS(X)*X");
  analysis::SymbolicLimits limits;
  limits.cancel = &cancel;
  const analysis::TeacherDerivative stopped =
      analysis::DeriveAsTeacher(product, 1, analysis::kMaxFormulaLength, limits);
  EXPECT_EQ(stopped.status, analysis::TeacherDerivative::Status::Cannot);
  EXPECT_EQ(stopped.reason, "cancelled");
  cancel = false;
  EXPECT_EQ(analysis::DeriveAsTeacher(product, 1, analysis::kMaxFormulaLength, limits).status,
            analysis::TeacherDerivative::Status::Written);
}

}  // namespace
