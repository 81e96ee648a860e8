/*
 * Sorts the arguments into a start, a text to print or a refusal, then carries out that verdict.
 * ReadCommandLine prints nothing and puts its decision in an outcome; HandleCommandLine writes the
 * two texts, hands status and file name to the caller and returns whether to go on. The file
 * system is consulted through NamesAWork alone.
 */
#include "app/command_line.h"

#include <sysexits.h>

#include <sys/stat.h>

#include <cstdio>

#include "tracciax_version.h"

namespace app {

static const char kUsage[] = "uso: tracciax [--help | --version]\n";

static const char kHelp[] =
    "     tracciax [--] FILE\n"
    "\n"
    "Tracciax traccia funzioni di una variabile, y = f(x), sul piano cartesiano.\n"
    "La finestra non legge altre opzioni; per gli script c'è tracciax-cli.\n"
    "\n"
    "  --help     mostra questo aiuto ed esce\n"
    "  --version  mostra la versione ed esce\n"
    "  FILE       apre il lavoro salvato in FILE (un file .tracciax)\n"
    "\n"
    "Manuale: man tracciax\n";

// Whether `arg` names a work: by its extension, or as a file that is there.
static bool NamesAWork(const std::string& arg) {
  static const std::string kSuffix = ".tracciax";
  // Strictly longer, so a bare ".tracciax" must pass the file test below; this also keeps the
  // subtraction from wrapping. "a.tracciax" has 10 characters against 9 and is compared from
  // position 1.
  if (arg.size() > kSuffix.size() &&
      arg.compare(arg.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
    return true;
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
  return !arg.empty() && stat(arg.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

CommandLineOutcome ReadCommandLine(const std::vector<std::string>& args) {
  CommandLineOutcome outcome;
  // rfind from position 0 can match only at the start, so a lone argument with a leading dash goes
  // on to the options.
  if ((args.size() == 1 && args[0].rfind('-', 0) != 0 && NamesAWork(args[0])) ||
      (args.size() == 2 && args[0] == "--" && NamesAWork(args[1]))) {
    outcome.startWindow = true;
    outcome.workFile = args.back();
  } else if (args.empty() || (args.size() == 2 && args[0] == "-session")) {
    outcome.startWindow = true;
  } else if (args.size() == 1 && args[0] == "--help") {
    outcome.out = std::string(kUsage) + kHelp;
  } else if (args.size() == 1 && args[0] == "--version") {
    outcome.out = "tracciax " TRACCIAX_VERSION "\n";
  } else {
    // The first argument out of place: an unknown one, or one after a whole
    // command line.
    std::string culprit = args[0];
    // "-session ID" was accepted above: here it is either alone, and named itself, or too long, as
    // in "-session ID extra", where args[2] is named.
    if (args[0] == "-session") {
      if (args.size() > 2) culprit = args[2];
    } else if ((args[0] == "--help" || args[0] == "--version") && args.size() > 1) {
      culprit = args[1];
    }
    outcome.exitStatus = EX_USAGE;
    outcome.err = "tracciax: argomento non previsto '" + culprit + "'\n" + kUsage +
                  "(tracciax --help per l'aiuto)\n";
  }
  return outcome;
}

bool HandleCommandLine(int argc, char** argv, int& exitStatus, std::string& workFile) {
  const CommandLineOutcome outcome = ReadCommandLine(
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>());
  std::fputs(outcome.out.c_str(), stdout);
  std::fputs(outcome.err.c_str(), stderr);
  exitStatus = outcome.exitStatus;
  workFile = outcome.workFile;
  // A help cut off by a full disk or a closed pipe is no success.
  if (!outcome.out.empty() && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    std::fputs("tracciax: impossibile scrivere sull'uscita standard\n", stderr);
    // Replaces the 0 copied above, since buffered text may fail only at the flush.
    exitStatus = EX_IOERR;
  }
  return outcome.startWindow;
}

}  // namespace app
