// --help, --version and an unknown argument, through both built programs.
// None of them needs a display: the window program answers before Qt starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <string>

#include "tracciax_version.h"

namespace {

struct Case {
  const char* program;
  QStringList args;
  int status;
  std::string outStart;  // what standard output begins with
  std::string errStart;  // what standard error begins with ("" : it is empty)
};

TEST(Programs, AnswerHelpVersionAndBadUsage) {
  const Case cases[] = {
      {TRACCIAX_APP_PATH, {"--version"}, 0, "tracciax " TRACCIAX_VERSION "\n", ""},
      {TRACCIAX_APP_PATH, {"--help"}, 0, "uso: tracciax [--help | --version]\n", ""},
      {TRACCIAX_APP_PATH, {"-reverse"}, 64, "", "tracciax: argomento non previsto '-reverse'\n"},
      {TRACCIAX_CLI_PATH, {"--version"}, 0, "tracciax-cli " TRACCIAX_VERSION "\n", ""},
      {TRACCIAX_CLI_PATH, {"--help"}, 0, "usage: tracciax-cli", ""},
      {TRACCIAX_CLI_PATH, {"--versio"}, 64, "", "tracciax-cli: unknown command '--versio'\n"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.program) + " " + c.args.join(' ').toStdString();
    QProcess process;
    process.start(QString::fromLocal8Bit(c.program), c.args);
    ASSERT_TRUE(process.waitForFinished(60000)) << what;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(process.exitCode(), c.status) << what;
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(out.rfind(c.outStart, 0), 0u) << what << ": " << out;
    if (c.outStart.empty()) {
      EXPECT_EQ(out, "") << what;
    }
    EXPECT_EQ(err.rfind(c.errStart, 0), 0u) << what << ": " << err;
    if (c.errStart.empty()) {
      EXPECT_EQ(err, "") << what;
    }
  }
}

// Help and version that cannot be written (a full disk here) are no
// success: status 74, as for any other output, and a message.
TEST(Programs, HelpAndVersionThatCannotBeWrittenFail) {
  for (const char* program : {TRACCIAX_APP_PATH, TRACCIAX_CLI_PATH}) {
    for (const char* option : {"--help", "--version"}) {
      const std::string what = std::string(program) + " " + option;
      QProcess process;
      process.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$1\" > /dev/full"),
                     QString::fromLocal8Bit(program), QString::fromLatin1(option)});
      ASSERT_TRUE(process.waitForFinished(60000)) << what;
      EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
      EXPECT_EQ(process.exitCode(), 74) << what;
      EXPECT_FALSE(process.readAllStandardError().isEmpty()) << what;
    }
  }
}

}  // namespace
