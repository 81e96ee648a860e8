/*
 * Sorts a command's arguments in one pass from left to right, and settles the exit status once the
 * output is flushed. Option values go straight through the pointers in the caller's lists, so
 * those stored before a failure stay stored. The first failure or "--help" ends the pass.
 */
#include "command_line.h"

#include <cstdio>

#include "exit_status.h"

namespace cli {

bool IsLongOption(const std::string& arg) {
  return arg.size() > 2 && arg[0] == '-' && arg[1] == '-';
}

static bool SetSwitch(const std::string& arg, std::initializer_list<Switch> switches) {
  for (const Switch& option : switches) {
    if (arg == option.name) {
      *option.on = true;
      return true;
    }
  }
  return false;
}

// The result points into the caller's list, so it must not outlive the call that passed the list.
static const ValueOption* FindValueOption(const std::string& arg,
                                         std::initializer_list<ValueOption> valued) {
  for (const ValueOption& option : valued)
    if (arg == option.name) return &option;
  return nullptr;
}

bool TakePositionals(const Arguments& args, const HelpText& help,
                     Arguments& positionals, int& status,
                     std::initializer_list<Switch> switches,
                     std::initializer_list<ValueOption> valued) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Tested first, so that after "--" even "--help" is a positional.
    if (optionsEnded) {
      positionals.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      status = ShowHelp(help);
      return false;
    } else if (SetSwitch(arg, switches)) {
      continue;
    } else if (const ValueOption* option = FindValueOption(arg, valued)) {
      // The next argument is the value whatever it looks like, even "--help" or "--".
      if (i + 1 == args.size()) {
        status = UsageError(arg + " needs a value", help);
        return false;
      }
      *option->value = args[++i];
    } else if (const std::size_t equals = arg.find('=');
               IsLongOption(arg) && equals != std::string::npos &&
               FindValueOption(arg.substr(0, equals), valued)) {
      *FindValueOption(arg.substr(0, equals), valued)->value = arg.substr(equals + 1);
    } else if (IsLongOption(arg)) {
      // A switch written as "--name=x" ends here too, since SetSwitch compares the whole argument.
      status = UsageError("unknown option '" + arg + "'", help);
      return false;
    } else {
      positionals.push_back(arg);
    }
  }
  return true;
}

int FlushedStatus(int status) {
  // The flush can succeed after an earlier write failed; ferror still remembers that failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("tracciax-cli: cannot write the output\n", stderr);
    return kExitOutputError;
  }
  return status;
}

}  // namespace cli
