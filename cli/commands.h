// The commands of tracciax-cli. Each takes the arguments after its
// name and gives the exit status (exit_status.h).
#pragma once

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::string>;

int RunCheck(const Arguments& args);
int RunEval(const Arguments& args);
int RunPlot(const Arguments& args);
int RunDerive(const Arguments& args);
int RunStudy(const Arguments& args);
int RunSheet(const Arguments& args);
int RunSound(const Arguments& args);

}  // namespace cli
