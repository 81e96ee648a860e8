// The study and the derivatives run on the study's own stack
// (kStudyStackBytes: 1 MB, more under AddressSanitizer) whatever formula the
// field holds: towers of powers, brackets, functions nested as deep as the
// field allows, sums and products wide enough to make the algebra grow. Any
// outcome will do (complete, out of time, "cannot"); what must not happen
// is a crash, which on this stack is what a walk without a bound on its
// depth comes to. No clock is read: a slow machine ends a study sooner, by
// its own allowance, and must not fail the test.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "engine/fcalcd.h"
#include "analysis/study.h"
#include "analysis/teacher_form.h"
#include "hostile_formulas.h"

namespace {

// Runs `work` on a thread of kStudyStackBytes, as the window's worker does,
// and waits for it.
void OnStudyStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, analysis::kStudyStackBytes), 0);
  std::size_t size = 0;
  ASSERT_EQ(pthread_attr_getstacksize(&attributes, &size), 0);
  ASSERT_EQ(size, analysis::kStudyStackBytes);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    analysis::EndStudyThread();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

class SmallStack : public testing::TestWithParam<hostile::Case> {};

TEST_P(SmallStack, StudyAndDerivativesEnd) {
  const hostile::Case& c = GetParam();
  ASSERT_LE(c.text.size(), analysis::kMaxFormulaLength);
  const fcalcd::Formula formula = fcalcd::CheckSyntax(c.text);
  ASSERT_TRUE(formula.Accepted()) << c.name;

  analysis::Study study;
  analysis::TeacherDerivative first, second;
  OnStudyStack([&] {
    study = analysis::StudyFunction(formula, -10, 10);
    first = analysis::DeriveAsTeacher(formula, 1);
    second = analysis::DeriveAsTeacher(formula, 2);
  });
  EXPECT_NE(study.outcome, analysis::StudyOutcome::Rejected) << c.name;
  EXPECT_NE(study.outcome, analysis::StudyOutcome::Cancelled) << c.name;
  // Whatever the derivatives' status, a written one is accepted by the check.
  for (const analysis::TeacherDerivative* d : {&first, &second}) {
    if (d->status == analysis::TeacherDerivative::Status::Written) {
      EXPECT_TRUE(fcalcd::CheckSyntax(d->text).Accepted()) << c.name << ": " << d->text.substr(0, 200);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HostileFormulas, SmallStack, testing::ValuesIn(hostile::Cases()),
                         [](const testing::TestParamInfo<hostile::Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
