// Words that users type for the 21 functions and for constants the formula
// language does not have: the spellings of Italian schoolbooks, the names of
// calculators and programming languages, PI and E, and the function name
// nearest to a misspelt one. Read by the hints and the suggestions alike, so
// that a hint never names a word the suggestion would write otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace help {

// A word known at some place of an upper-case text.
struct KnownWord {
  enum Kind : std::uint8_t {
    Nothing,   // no known word begins there
    Function,  // one of the 21 names, as the formula writes it
    Spelling,  // another spelling of one of them: SEN, TG, LOG2, ATAN
    Near,      // a misspelt name: one or two edits from `meant`
    Pi,        // the constant pi, which the language lacks
    E,         // Euler's number, which it lacks too
  };
  Kind kind = Nothing;
  std::string_view typed;  // the letters (and digits) of the text it covers
  std::string_view meant;  // the function's name, for Function, Spelling, Near
};

// The word that begins at `at` of `upper` (the text upper-cased): the
// longest of the names, the other spellings and the constants; failing
// that, the name nearest to the letters there. Near means one edit (a
// letter added, dropped, changed, or two neighbours swapped) for three or
// four letters, two for more, and none for fewer; the letters are the run
// of "A" to "Z" there, or that run less a final "X" (SNIX is SNI of X). Names of functions the
// language lacks (COT, SEC, ...) are never taken for a near one. A lone E
// gives way to a near name (ESP is EXP, not E times SP).
KnownWord KnownWordAt(std::string_view upper, std::size_t at);

// The run of letters "A" to "Z" (X included) that begins at `at`.
std::string_view LetterRunAt(std::string_view upper, std::size_t at);

// The digits of pi that a suggestion writes for PI: as many as a double
// holds, and a few more, so that the number rounds to pi's own double.
inline constexpr std::string_view kPiDigits = "3.14159265358979324";

}  // namespace help
