// The window program's command line. The window has a fixed layout and reads
// no options; Qt is handed none either, so "-reverse", "-style" or
// "-platform" cannot change it. What it does read: --help and --version,
// and a work to open (a file the desktop hands it).
#pragma once

#include <string>
#include <vector>

namespace app {

// What the arguments ask for: start the window, or end at once with
// `exitStatus` after printing `out` on standard output and `err` on standard
// error.
struct CommandLineOutcome {
  bool startWindow = false;
  int exitStatus = 0;
  std::string out;
  std::string err;
  // The work to open once the window is shown; empty for none.
  std::string workFile;
};

// Reads the arguments after the program name:
//   (none)        start the window
//   FILE          start the window and open the work in FILE: a name that
//                 ends in ".tracciax" (which need not exist: the window then
//                 says so) or that of an existing file. Anything else stays
//                 an unknown argument, so a formula typed here by mistake is
//                 not taken for a file. "-- FILE" for a name that starts
//                 with "-".
//   --help        the short help, in Italian as the interface; status 0
//   --version     "tracciax VERSION"; status 0
//   -session ID   start the window. An X11 session manager restarts a
//                 program with the option Qt registered for it; the window
//                 has nothing to restore and starts afresh.
//   anything else the reason and the usage line on standard error; status
//                 EX_USAGE (sysexits.h), as tracciax-cli gives
CommandLineOutcome ReadCommandLine(const std::vector<std::string>& args);

// Prints what ReadCommandLine says for main's arguments. Returns true when
// the window is to start; otherwise the program ends with `exitStatus`,
// kExitOutputError when standard output could not take what was printed.
// `workFile` gets the work to open, if one is named.
bool HandleCommandLine(int argc, char** argv, int& exitStatus, std::string& workFile);

// Qt's own argument vector: the program name alone ("tracciax" when the
// program was started without one). QApplication keeps a reference to the
// count, so this must outlive it.
class QtArguments {
public:
  QtArguments(int argc, char** argv)
      : vector_{argc > 0 && argv[0] ? argv[0] : fallbackName_, nullptr} {}
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;
  int& count() { return count_; }
  char** vector() { return vector_; }

private:
  char fallbackName_[9] = "tracciax";
  int count_ = 1;
  char* vector_[2];
};

}  // namespace app
