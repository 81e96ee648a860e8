/*
 * Decodes the command-line name into a QString, has plot::ReadWorkFile fill the caller's work, and
 * prints any problem as one line on stderr.
 */
#include "work_input.h"

#include <QFile>
#include <cstdio>

namespace cli {

bool ReadWorkArgument(const std::string& fileName, plot::Work& work) {
  const QString name = QFile::decodeName(fileName.c_str());
  plot::WorkProblem problem;
  if (plot::ReadWorkFile(name, work, problem)) return true;
  std::fprintf(stderr, "tracciax-cli: %s\n",
               plot::WorkProblemText(name, problem).toLocal8Bit().constData());
  return false;
}

}  // namespace cli
