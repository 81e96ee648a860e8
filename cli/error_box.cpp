/*
 * Builds the box's text first, escapes it as a whole, then adds a newline.
 */
#include "error_box.h"

#include <cstdio>

#include "numeric/float_errors.h"
#include "terminal_text.h"

namespace cli {

void ReportErrorBox(const std::exception& error) {
  std::fprintf(stderr, "%s\n", TerminalText(numeric::ErrorBoxText(error.what())).c_str());
}

}  // namespace cli
