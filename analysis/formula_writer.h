// An expression of the symbolic library written back in the formula
// language: as a reading the engine can compile without a text, or as the
// text a person reads, types and the check accepts. The text reads back
// into that very reading, so the two never say different things.
//
// The text is the program's own style: upper case, X, "^" always followed
// by "(", no blanks, no implied product, a "-" never right after another
// operator (2*(-3)), a rational as p/q. A sum starts with a positive term
// where it has one and runs by falling powers of X (X^(2)-2*X-1); a
// product puts its number first and its divisors under one "/".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <ginac/ginac.h>

#include "engine/reading.h"

namespace analysis {

// The expression holds something the formula language cannot say (an
// imaginary number, a float, a symbol other than X).
struct NotWritable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text would pass the length it may have.
struct TextTooLong : std::length_error {
  using std::length_error::length_error;
};

// The reading of `e`; NotWritable where the language has no words for it.
// A power's class is the one the engine reads from the exponent's text, so
// a negative base gets the power the expression means: X^(1/3) the real
// cube root, X^(2/3) its square.
fcalcd::Reading ReadingOf(const GiNaC::ex& e);

// The text of a reading made by ReadingOf, without the "$" markers;
// TextTooLong as soon as it would pass `maxLength` characters.
std::string FormulaText(const fcalcd::Reading& reading, std::size_t maxLength);

// Both in one.
std::string FormulaText(const GiNaC::ex& e, std::size_t maxLength);

}  // namespace analysis
