// FCALCD: the formula language. Syntax check, evaluator, "^" and the 21
// built-in functions. Plain C++, no toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fcalcd {

// The normalised formula of the last check (upper case, "0" put before a
// leading "-(", "$" at both ends). Empty until the first check.
const std::string& ExprText();

// Where the check of a rejected text stopped, in the text as typed.
struct Rejection {
  enum Kind : std::uint8_t {
    None,         // accepted
    AtCharacter,  // `position` (from 1) holds `character`, which may not stand there
    Unbalanced,   // more "(" than ")" at the end
    Empty,        // nothing typed
  };
  Kind kind = None;
  std::size_t position = 0;
  unsigned char character = 0;
};

// Judges `text` and replaces ExprText with its normalised form, accepted or
// not. `flag` is cleared on entry and left 1 when the text is rejected; the
// result tells where the scan stopped (kind None exactly when the flag is 0).
Rejection CheckSyntax(const std::string& text, std::uint8_t& flag);

// The normalised form of `text`, as CheckSyntax stores it.
std::string NormaliseFormula(const std::string& text);

// Value of ExprText at x. `evalError` is set by every failing operation;
// the result is +0.0 whenever it is set at the end. The run-time errors
// (platform::EOverflow, EZeroDivide, EInvalidOp) leave it uncaught.
double Evaluate(bool& evalError, double x);

// The same on a given normalised text (markers included).
double EvaluateText(const std::string& exprText, bool& evalError, double x);

}  // namespace fcalcd
