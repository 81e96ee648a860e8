// The help and usage texts of tracciax-cli, all in one place.
#pragma once

#include <string>

namespace cli {

// What --help prints for the program or one command: a usage line, which
// is also what a usage error shows, then the details.
struct HelpText {
  const char* usage;    // "usage: tracciax-cli check [--] FORMULA"
  const char* helpHint;  // how to get the details
  const char* details;
};

extern const HelpText kProgramHelp;
extern const HelpText kCheckHelp;
extern const HelpText kEvalHelp;
extern const HelpText kPlotHelp;
extern const HelpText kDeriveHelp;
extern const HelpText kStudyHelp;
extern const HelpText kSheetHelp;
extern const HelpText kSoundHelp;

// Prints "tracciax-cli: <problem>", the usage line and the hint on standard
// error and gives the usage exit status.
int UsageError(const std::string& problem, const HelpText& help);

// Prints the usage line and the details on standard output; success status,
// or kExitOutputError when they could not be written.
int ShowHelp(const HelpText& help);

// Prints "tracciax-cli VERSION" on standard output; success status, or
// kExitOutputError when it could not be written.
int ShowVersion();

}  // namespace cli
