// tracciax-cli: the plotter's engine and plane for scripts. The window reads
// no command line; this program does, with the same code behind it.
#include <string>

#include "commands.h"
#include "usage.h"

int main(int argc, char** argv) {
  cli::Arguments args(argv + 1, argv + argc);
  if (args.empty()) return cli::UsageError("no command given", cli::kProgramHelp);
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "check") return cli::RunCheck(args);
  if (command == "eval") return cli::RunEval(args);
  if (command == "plot") return cli::RunPlot(args);
  if (command == "derive") return cli::RunDerive(args);
  if (command == "study") return cli::RunStudy(args);
  if (command == "sheet") return cli::RunSheet(args);
  if (command == "sound") return cli::RunSound(args);
  if (command == "--help") return cli::ShowHelp(cli::kProgramHelp);
  if (command == "--version") return cli::ShowVersion();
  return cli::UsageError("unknown command '" + command + "'", cli::kProgramHelp);
}
