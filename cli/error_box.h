// What the window's error box would say, printed for a script.
#pragma once

#include <exception>

namespace cli {

// The box's text for `error` (its message and the full stop the box adds),
// on standard error, its control characters as escapes: a range text that
// does not convert is quoted in it as the user typed it.
void ReportErrorBox(const std::exception& error);

}  // namespace cli
