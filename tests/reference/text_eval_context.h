// The evaluator's insides: the record of one evaluation and the grammar
// rules that share it. The rules are mutually recursive procedures over the
// characters of the formula; they build nothing and keep no other state.
//
// Grammar, loosest first (every binary operator left-associative):
//   Expression    = Term { ("+" | "-") Term }
//   Term          = Power { ("*" | "/") Power }
//   Power         = SignedFactor { "^" SignedFactor }
//   SignedFactor  = [ "-" ] Factor
//   Factor        = ReadNumber | ParenGroup | CallFunction
//   ReadNumber    = "X" | NumberChar { NumberChar }
//   ParenGroup    = "(" Expression [ ")" ]
//   CallFunction  = name Factor
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numeric/extended.h"

namespace textreader {

// The state of one evaluation. The formula is read in place, whatever its
// length, from a buffer that holds a NUL just past its last character (as a
// std::string does). That NUL is the end marker: no rule takes it, so the
// cursor never passes it, and every scan that looks ahead stops at `end`.
// A NUL inside the text is no rule's character either.
struct EvalContext {
  const char* cursor;  // the current character
  const char* end;     // just past the last character; reads as NUL
  bool& evalError;     // the caller's flag; set by every failing operation
  double xValue;       // the value of X for this evaluation
  int depth;           // Factors open at the cursor (brackets, arguments, exponents)

  // The character under the cursor.
  char Current() const { return *cursor; }

  // Moves the cursor one character on. Only a character some rule has just
  // taken is passed over, never the end marker.
  void NextChar() { ++cursor; }

  // Marks the evaluation as failed; the failing operation then yields 0.
  double Fail() {
    evalError = true;
    return 0.0;
  }
};

// Factors nested deeper than this fail the evaluation instead of growing the
// stack without end. Far beyond any formula a person writes, and a few
// hundred kilobytes of stack at most, also under the address sanitizer.
constexpr int kMaxDepth = 1000;


double SignedFactor(EvalContext& context);
double Factor(EvalContext& context);

// The "^" steps of a Power, from the "^" at the cursor on: each raises the
// value so far to the next SignedFactor (power.cpp).
double PowerSteps(EvalContext& context, double base);

// What the text after the "^" of a negative base says about the power.
enum ExponentClass : std::uint8_t {
  NoRealPower = 0,    // no real power: the step fails
  PositivePower = 1,  // |b|^e
  NegativePower = 2,  // -(|b|^e)
};

// Judges the exponent after the "^" at the cursor from its text alone,
// without moving the cursor (power.cpp).
ExponentClass ClassifyExponent(const EvalContext& context);

// Reads a built-in function's name and argument at the cursor and gives the
// function's value. Where no name begins, nothing is consumed and the
// evaluation fails (functions.cpp).
double CallFunction(EvalContext& context);

// n!, as "FACT" computes it: each product rounded to double; 1 for n <= 0.
double Factorial(std::int32_t n);

}  // namespace textreader
