// Runs the built tracciax-cli (its path comes from the build) and collects
// what it says and how it ends.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct CliRun {
  int status = -1;  // the exit status; -1 when the program crashed
  std::string out;
  std::string err;
};

inline CliRun Finished(QProcess& process) {
  process.waitForFinished(-1);
  CliRun run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Standard input gets `input`, then its end.
inline CliRun RunCli(const std::vector<std::string>& args,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                     const std::string& input = "") {
  QStringList arguments;
  for (const std::string& arg : args) arguments << QString::fromUtf8(arg.c_str());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TRACCIAX_CLI_PATH), arguments);
  process.write(input.data(), static_cast<qint64>(input.size()));
  process.closeWriteChannel();
  return Finished(process);
}

inline CliRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input) {
  return RunCli(args, QProcessEnvironment::systemEnvironment(), input);
}

// A shell command line in which "$0" is the program and "$1"... are `args`:
// for redirections, and for arguments that are no valid UTF-8 (printf's
// escapes make them, since QProcess passes text).
inline CliRun RunCliInShell(const std::string& script, const std::vector<std::string>& args = {}) {
  QStringList arguments = {QStringLiteral("-c"), QString::fromUtf8(script.c_str()),
                           QStringLiteral(TRACCIAX_CLI_PATH)};
  for (const std::string& arg : args) arguments << QString::fromUtf8(arg.c_str());
  QProcess process;
  process.start(QStringLiteral("/bin/sh"), arguments);
  process.closeWriteChannel();
  return Finished(process);
}
