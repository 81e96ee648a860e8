// Where the check of a rejected formula stopped, in words for the user.
#pragma once

#include <string>

#include "engine/fcalcd.h"

namespace cli {

// The line check prints under a rejected formula:
//   "at character N: 'c'"      the scan stopped at the N-th character
//   "brackets do not balance"  a "(" is still open at the end
//   "empty formula"            nothing was typed
// The formula is bytes as they came on the command line, read as UTF-8: N
// counts characters from 1, and the character is shown whole. A printable
// ASCII character is shown as it is; a control character as an escape
// ("\t", "\n", "\r", otherwise "\xNN"); any other character as it is (or, when
// not printable, as the escapes of its bytes) followed by its code point,
// "'é' (U+00E9)", so that a look-alike such as a no-break space is told
// from a blank. A byte that begins no valid UTF-8 sequence counts as one
// character and is shown as "\xNN". Empty for an accepted formula.
std::string RejectionLine(const std::string& formula, const fcalcd::Rejection& rejection);

}  // namespace cli
