// The window program's command line: what starts the window, what ends the
// program with which status and text, and the argument vector Qt gets.
#include <gtest/gtest.h>
#include <sysexits.h>

#include <QGuiApplication>
#include <QStringList>

#include "app/command_line.h"
#include "tracciax_version.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, StartsTheWindowWithNoArgumentsOrASessionToRestore) {
  for (const Args& args : {Args{}, Args{"-session", "10d4e5f6a7_1700000000"}}) {
    const app::CommandLineOutcome outcome = app::ReadCommandLine(args);
    EXPECT_TRUE(outcome.startWindow) << args.size();
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  const app::CommandLineOutcome help = app::ReadCommandLine({"--help"});
  EXPECT_FALSE(help.startWindow);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("uso: tracciax [--help | --version]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");

  const app::CommandLineOutcome version = app::ReadCommandLine({"--version"});
  EXPECT_FALSE(version.startWindow);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "tracciax " TRACCIAX_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// Qt's own options are unknown arguments like any other: none of them can
// mirror, restyle or move the window. The message names the first argument
// out of place.
struct Refused {
  Args args;
  std::string culprit;
};

TEST(CommandLine, RefusesAnyOtherArgumentWithUsageStatus) {
  const Refused cases[] = {
      {{"-reverse"}, "-reverse"},
      {{"--reverse"}, "--reverse"},
      {{"-style", "fusion"}, "-style"},
      {{"-stylesheet=x.qss"}, "-stylesheet=x.qss"},
      {{"-platform", "offscreen"}, "-platform"},
      {{"-geometry", "100x100"}, "-geometry"},
      {{"sin(x)"}, "sin(x)"},
      {{""}, ""},
      {{"-h"}, "-h"},
      {{"--help", "-reverse"}, "-reverse"},
      {{"--version", "--help"}, "--help"},
      {{"-session"}, "-session"},  // without the session's id
      {{"-session", "id", "-reverse"}, "-reverse"},
  };
  for (const Refused& c : cases) {
    const app::CommandLineOutcome outcome = app::ReadCommandLine(c.args);
    EXPECT_FALSE(outcome.startWindow) << c.culprit;
    EXPECT_EQ(outcome.exitStatus, EX_USAGE) << c.culprit;
    EXPECT_EQ(outcome.out, "") << c.culprit;
    EXPECT_EQ(outcome.err, "tracciax: argomento non previsto '" + c.culprit +
                               "'\nuso: tracciax [--help | --version]\n"
                               "(tracciax --help per l'aiuto)\n");
  }
}

// A work to open: a name ending in ".tracciax" (said missing by the window
// if it is), an existing file of any name, and either after "--". A formula
// or an option is still no file.
TEST(CommandLine, StartsTheWindowWithAWorkToOpen) {
  const struct {
    Args args;
    std::string workFile;
  } cases[] = {
      {{"lavoro.tracciax"}, "lavoro.tracciax"},
      {{"/non/esiste.tracciax"}, "/non/esiste.tracciax"},
      {{"/etc/hostname"}, "/etc/hostname"},
      {{"--", "-strano.tracciax"}, "-strano.tracciax"},
  };
  for (const auto& c : cases) {
    const app::CommandLineOutcome outcome = app::ReadCommandLine(c.args);
    EXPECT_TRUE(outcome.startWindow) << c.workFile;
    EXPECT_EQ(outcome.workFile, c.workFile);
    EXPECT_EQ(outcome.err, "");
  }
  for (const Args& args : {Args{".tracciax"}, Args{"-x.tracciax"}, Args{"a.tracciax", "b.tracciax"},
                           Args{"/etc"}, Args{"--", "sin(x)"}}) {
    const app::CommandLineOutcome outcome = app::ReadCommandLine(args);
    EXPECT_FALSE(outcome.startWindow) << args.back();
    EXPECT_EQ(outcome.exitStatus, EX_USAGE) << args.back();
  }
}

TEST(QtArguments, HoldTheProgramNameAlone) {
  char name[] = "/usr/bin/tracciax", reverse[] = "-reverse";
  char* argv[] = {name, reverse, nullptr};
  app::QtArguments qt(2, argv);
  EXPECT_EQ(qt.count(), 1);
  EXPECT_EQ(qt.vector()[0], name);
  EXPECT_EQ(qt.vector()[1], nullptr);

  // Started with no arguments at all (argc 0): a name of our own.
  char* none[] = {nullptr};
  app::QtArguments unnamed(0, none);
  EXPECT_EQ(unnamed.count(), 1);
  EXPECT_STREQ(unnamed.vector()[0], "tracciax");
  EXPECT_EQ(unnamed.vector()[1], nullptr);
}

// The application built on them sees the program name only, left to right,
// however the program was started.
TEST(QtArguments, LeaveQtWithNoOptionToRead) {
  char name[] = "tracciax", reverse[] = "-reverse", style[] = "-style", fusion[] = "fusion";
  char* argv[] = {name, reverse, style, fusion, nullptr};
  app::QtArguments qt(4, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(qt.count(), qt.vector());
  EXPECT_EQ(QGuiApplication::arguments(), QStringList{QStringLiteral("tracciax")});
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

}  // namespace
