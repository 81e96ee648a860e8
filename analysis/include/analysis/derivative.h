// The derivative of a formula, written in the formula language: exact,
// readable as a teacher writes it, and accepted by the check, so that it can
// be shown, typed back, traced and studied like any formula.
//
// It is the derivative of the function the engine computes, wherever both
// have a value: the engine's quirks are part of that function. A leading "-"
// belongs to the power's base; a negative base takes the sign of its power
// from the exponent's text; a "$" inside the text ends the formula; the
// clamps of ARCSIN, ARCCOS, ARCTANH and ARCCOSH, TRONCA and FACT hold the
// value constant on whole stretches, where the derivative is 0.
//
// Where the function has no derivative (ABS at 0, SQRT at 0, TRONCA at its
// steps, a clamp's edge), the formula is the derivative elsewhere; it fails
// (like the engine's own division, within 10^-6 of a zero divisor) close to
// the corners of ABS and at the ends of the domain of ARCSIN and ARCCOS.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/fcalcd.h"

namespace analysis {

struct Derivative {
  enum class Status : std::uint8_t {
    Written,  // `text` is the derivative
    TooLong,  // its text would pass the length allowed (see Differentiate)
  };
  Status status = Status::Written;
  std::string text;  // upper case, without the "$" markers; empty unless Written
};

// The derivative of an accepted formula (std::invalid_argument otherwise).
// A formula that no evaluation can give a value (brackets nested deeper than
// the evaluator goes, a literal beyond the double range) has the derivative
// 0. The text may be 1 MiB plus 8 times the formula's own length at most:
// the product rule makes a product of n factors n terms of n factors, which
// a pasted formula of a million characters could make unbounded.
Derivative Differentiate(const fcalcd::Formula& formula);

// The derivative of order `order` (0 gives the formula's own text), each
// taken from the text of the one before.
Derivative Differentiate(const fcalcd::Formula& formula, int order);

// The text of the derivative would be too long to write.
struct DerivativeTooLong : std::length_error {
  DerivativeTooLong() : std::length_error("la derivata è troppo lunga per essere scritta") {}
};

// The text of the derivative; throws DerivativeTooLong where Differentiate
// says TooLong. The second derivative is
// DerivativeText(fcalcd::CheckSyntax(DerivativeText(f))), or
// NthDerivativeText(f, 2).
std::string DerivativeText(const fcalcd::Formula& formula);
std::string NthDerivativeText(const fcalcd::Formula& formula, int order);

}  // namespace analysis
