// The lines check prints for a formula. derive prints them too for a
// formula it cannot differentiate, so that a script reads one rejection the
// same way whichever command met it.
#pragma once

#include "engine/fcalcd.h"

namespace cli {

// Prints on standard output, for a formula the check made from the text as
// typed: the verdict, the normalised formula and, when it is rejected, where
// the check stopped, the hint and the suggestion. Gives check's status,
// kExitOk or kExitRejected; the caller flushes.
int PrintCheckLines(const fcalcd::Formula& formula);

}  // namespace cli
