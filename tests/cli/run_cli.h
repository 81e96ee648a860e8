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

inline CliRun RunCli(const std::vector<std::string>& args,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QStringList arguments;
  for (const std::string& arg : args) arguments << QString::fromUtf8(arg.c_str());
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TRACCIAX_CLI_PATH), arguments);
  process.waitForFinished(-1);
  CliRun run;
  if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}
