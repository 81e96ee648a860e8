// The module state of the plot window: plain values, used on the GUI thread
// only, living for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "plane.h"
#include "trace.h"

namespace utracciax {

struct ModuleState {
  // The text of the formula field as last handed to the syntax check
  // (Latin-1 bytes), and that check's verdict: 1 = rejected, 0 = accepted.
  std::string FunctionText;
  std::uint8_t SyntaxError = 0;
  // Fixed once when the window is created.
  utracciax::PlaneGeometry PlaneGeometry;
  // Written only by the range entry.
  utracciax::PlotRange PlotRange;
  // CurrentX and LastY of the last trace.
  TraceState Trace;
};

// The one instance.
ModuleState& Module();

// Back to the state the program starts with (tests start each case there).
void ResetModule();

}  // namespace utracciax
