// What the commands share in reading their arguments and ending their output.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "commands.h"
#include "usage.h"

namespace cli {

// True for an argument shaped like a long option: "--" and at least one more
// character. A single "-" starts no option of check or eval, so "-X" and
// "-2.5" stay a formula and a number.
bool IsLongOption(const std::string& arg);

// A long option without a value: "--name" anywhere before "--" sets `on`.
struct Switch {
  const char* name;
  bool* on;
};

// A long option with a value: "--name VALUE" or "--name=VALUE" anywhere
// before "--" sets `value` (the last one given counts).
struct ValueOption {
  const char* name;
  std::optional<std::string>* value;
};

// Reads the arguments of check and eval: "--help", "--" (every later
// argument is positional), the command's options and the positional ones,
// collected in order. Returns false when the command must end at once, with
// its exit status in `status`: after the help, on an unknown long option or
// on an option without its value.
bool TakePositionals(const Arguments& args, const HelpText& help,
                     Arguments& positionals, int& status,
                     std::initializer_list<Switch> switches = {},
                     std::initializer_list<ValueOption> valued = {});

// Flushes standard output: `status` when everything was written, otherwise
// a message on standard error and kExitOutputError. A script must not take
// a cut-off answer for a whole one.
int FlushedStatus(int status);

}  // namespace cli
