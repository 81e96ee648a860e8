// The error box's text, the command wrapper that shows it, and Halt.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/error_box.h"
#include "numeric/float_errors.h"

namespace {

// Collects each box text in `shown_` through the sink, so a test can throw through
// `HandleException` or `RunCommand` and compare plain strings, with no modal window waiting for a
// click.
class ErrorBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    utracciax::SetErrorBoxSink([this](const std::string& text) { shown_.push_back(text); });
  }
  // Sink and halt handler outlive the fixture, while the lambdas given to them capture `this` or a
  // test's locals. Clearing both keeps later calls off dead objects and lets the window test below
  // get the real box.
  void TearDown() override {
    utracciax::SetErrorBoxSink({});
    utracciax::SetHaltHandler({});
  }
  std::vector<std::string> shown_;
};

// The last character decides: '/' (47) is just above '.' (46) and gets a full stop, '-' (45) is
// just below and gets none. An empty text has no last character and stays empty.
TEST_F(ErrorBoxTest, FullStopIsAppendedAfterCodesAboveIt) {
  const struct {
    const char* message;
    const char* text;
  } cases[] = {
      {"abc", "abc."},
      {"abc.", "abc."},          // the full stop itself: nothing appended
      {"value 7", "value 7."},   // digits lie above the full stop
      {"'' is not a valid floating point value", "'' is not a valid floating point value."},
      {"wrong!", "wrong!"},      // '!' lies below the full stop
      {"ends with -", "ends with -"},
      {"ends with /", "ends with /."},
      {"", ""},
  };
  for (const auto& c : cases) {
    utracciax::HandleException(nullptr, std::runtime_error(c.message));
  }
  // Fatal on a mismatch, because the loop indexes `cases` by the number of texts shown.
  ASSERT_EQ(shown_.size(), std::size(cases));
  for (size_t i = 0; i < shown_.size(); ++i) EXPECT_EQ(shown_[i], cases[i].text) << i;
}

TEST_F(ErrorBoxTest, RunCommandShowsTheErrorAndGoesOn) {
  bool afterThrow = false;
  // The throw abandons the rest of the command but does not leave `RunCommand`, or the next two
  // calls would not run.
  utracciax::RunCommand(nullptr, [&] {
    throw numeric::EOverflow();
    afterThrow = true;
  });
  utracciax::RunCommand(nullptr, [] { throw numeric::EConvertError("1,2,3"); });
  utracciax::RunCommand(nullptr, [] { throw numeric::EZeroDivide(); });
  EXPECT_FALSE(afterThrow);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Floating point overflow.",
                                              "'1,2,3' is not a valid floating point value.",
                                              "Floating point division by zero."}));
}

TEST_F(ErrorBoxTest, RunCommandWithoutErrorShowsNothing) {
  int runs = 0;
  utracciax::RunCommand(nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(shown_.empty());
}

// Without an argument the code is 0. The handler returns here, so `Halt` does too and the second
// call is reached.
TEST_F(ErrorBoxTest, HaltGivesItsCodeToTheHandler) {
  std::vector<int> codes;
  utracciax::SetHaltHandler([&](int code) { codes.push_back(code); });
  utracciax::Halt();
  utracciax::Halt(3);
  EXPECT_EQ(codes, (std::vector<int>{0, 3}));
}

// Without a sink the real box comes up: modal, error icon, one OK button,
// the application's title; Latin-1 text shown as such.
TEST(ErrorBoxWindowTest, ShowsModalCriticalBoxWithOneOkButton) {
  bool seen = false;
  // Queued before the command, since the modal box blocks `RunCommand` until its button is
  // clicked; the box's own event loop fires the timer.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->windowTitle(), "Tracciax");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // Byte F9 is ù in Latin-1, which is C3 B9 in UTF-8.
    EXPECT_EQ(box->text(), QString::fromUtf8("'pi\xc3\xb9' is not a valid floating point value."));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->buttons().size(), 1);
    box->button(QMessageBox::Ok)->click();
  });
  utracciax::RunCommand(nullptr, [] { throw numeric::EConvertError("pi\xf9"); });
  // Fails if the timer's checks never ran or found no box.
  EXPECT_TRUE(seen);
}

}  // namespace
