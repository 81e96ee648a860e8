// The reference the engine's compiled program is held against: the formula
// evaluated by reading its normalised text afresh at every call, recursive
// descent straight over the characters, with no program, no folding and no
// sharing. Its values are the language's definition; the program must give
// the same bits, the same flag and the same run-time error for every text,
// accepted or not.
#pragma once

#include <string>

#include "engine/function_names.h"

namespace textreader {

// Value of the normalised text (markers included) at x; `evalError` is set
// by every failing operation and the result is then +0.0. The run-time
// errors (numeric::EOverflow, EZeroDivide, EInvalidOp) propagate.
double EvaluateText(const std::string& exprText, bool& evalError, double x);

}  // namespace textreader
