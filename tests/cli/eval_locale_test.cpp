// eval for Italian script users: an x written with the locale's comma or
// with the point, seq's own output piped in, --separator and --digits, and
// the failure when not one line holds an x. Italian is generated into a
// folder of the test's own with localedef, so no installed locale is needed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "run_cli.h"

namespace {

class ItalianLocale : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(locales.isValid());
    QProcess make;
    make.start(QStringLiteral("localedef"),
               {QStringLiteral("-i"), QStringLiteral("it_IT"), QStringLiteral("-f"),
                QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("it_IT.UTF-8"))});
    if (!make.waitForFinished(60000) || make.exitCode() != 0)
      GTEST_SKIP() << "localedef cannot make it_IT.UTF-8 here (Debian's locales package)";
    italian = QProcessEnvironment::systemEnvironment();
    italian.insert(QStringLiteral("LOCPATH"), locales.path());
    italian.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
  }

  CliRun InShell(const std::string& script) {
    QProcess process;
    process.setProcessEnvironment(italian);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(script.c_str()),
                                              QStringLiteral(TRACCIAX_CLI_PATH)});
    process.closeWriteChannel();
    return Finished(process);
  }

  QTemporaryDir locales;
  QProcessEnvironment italian;
};

// seq writes "-1,0" here: the README's own pipe.
TEST_F(ItalianLocale, SeqPipedIntoEvalIsAnswered) {
  const CliRun run = InShell("seq -1 0.5 1 | \"$0\" eval 'x*x'");
  EXPECT_EQ(run.out, "1\n0.25\n0\n0.25\n1\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(ItalianLocale, CommaOrPointAndTheAnswersSeparator) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"eval", "x*x", "2,5", "1.5"}, "6.25\n2.25\n"},            // either separator
      {{"eval", "--separator", ",", "x/4", "0,5"}, "0,125\n"},  // answers with the comma
      {{"eval", "--digits", "4", "x/3", "1"}, "0.3333\n"},
      {{"eval", "--digits=4", "--separator=,", "x/3", "1"}, "0,3333\n"},
      {{"eval", "--table", "x", "1,5"}, "1,5\t1.5\n"},          // the x as typed
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args, italian);
    EXPECT_EQ(run.out, c.out) << c.args[1];
    EXPECT_EQ(run.status, 0) << run.err;
  }
  // Both separators in one x is no number.
  EXPECT_EQ(RunCli({"eval", "x", "1.5,2"}, italian).status, 64);
}

}  // namespace

// Not one line that holds an x: status 2 and a word on standard error.
TEST(EvalStandardInput, NotOneLineHeldAnXIsAFailure) {
  const CliRun none = RunCliWithInput({"eval", "x"}, "a\n\nb\n");
  EXPECT_EQ(none.out, "! not a number: a\n! not a number: b\n");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("not one line"), std::string::npos) << none.err;
  // One x among them is enough; no line at all asks nothing.
  EXPECT_EQ(RunCliWithInput({"eval", "x"}, "a\n2\n").status, 0);
  EXPECT_EQ(RunCliWithInput({"eval", "x"}, "").status, 0);
}

TEST(EvalOptions, MalformedSeparatorOrDigitsAreBadUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"eval", "--separator", ";", "x", "1"},
        {"eval", "--digits", "0", "x", "1"},
        {"eval", "--digits", "18", "x", "1"},
        {"eval", "--digits", "3x", "x", "1"},
        {"eval", "x", "--digits"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << args[1] << " " << args[2];
    EXPECT_EQ(run.out, "");
  }
}
