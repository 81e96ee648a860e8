// What the one reading of a formula found: the operations of its text in
// the order the grammar reads them, each with its operands. The evaluation
// program is made from it, and the analysis takes its tree from it, so the
// formula's text is read by one grammar only.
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
// Reading stops at the first character no rule takes (a "$" inside the
// text, a stray ")"); a missing ")" is no fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/function_names.h"

namespace fcalcd {

// What the text after the "^" of a negative base says about the power: it
// is read from the exponent's characters, not from its value.
enum ExponentClass : std::uint8_t {
  NoRealPower = 0,    // no real power: the step fails
  PositivePower = 1,  // |b|^e
  NegativePower = 2,  // -(|b|^e)
};

enum class Op : std::uint8_t {
  X,         // the variable
  Literal,   // a number literal (ReadNode::literal)
  NoFactor,  // a Factor that no rule reads, or one nested past kMaxDepth: it
             // fails without consuming anything
  Negate,    // -a
  Call,      // function(a)
  Add,       // a + b
  Subtract,  // a - b
  Multiply,  // a * b
  Divide,    // a / b
  Power,     // a ^ b, with the exponent's class for a negative base
};

// One operation read. Operands are earlier nodes of the same reading.
struct ReadNode {
  Op op = Op::NoFactor;
  Function function = Function::None;           // Call
  ExponentClass exponentClass = NoRealPower;    // Power
  std::uint32_t a = 0;                          // first operand
  std::uint32_t b = 0;                          // second operand
  std::uint32_t literal = 0;                    // Literal: index in Reading::literals
  // Where the node's text lies in the normalised formula, [from, to): for a
  // Power, the exponent's text alone (what a negative base is judged by).
  std::uint32_t from = 0;
  std::uint32_t to = 0;
};

// A number literal as written and as the engine takes it.
struct Literal {
  // The decimal it stands for: digits × 10^-fractionDigits. A run that is
  // not digits with at most one "." ('1.2.3', '1.5X') stands for the digits
  // before its first misfit, the point disregarded, as the engine reads it.
  std::string digits;
  std::size_t fractionDigits = 0;
  double value = 0;        // the engine's double
  bool overflows = false;  // beyond the double range: every evaluation raises the overflow
};

struct Reading {
  std::vector<ReadNode> nodes;  // reading order: operands first, the whole formula last
  std::vector<Literal> literals;
  std::uint32_t Root() const { return static_cast<std::uint32_t>(nodes.size() - 1); }
};

// Factors nested deeper than this fail the evaluation instead of growing the
// stack without end. Far beyond any formula a person writes, and a few
// hundred kilobytes of stack at most, also under the address sanitizer.
constexpr int kMaxDepth = 1000;

// How the reading judges the exponent after the "^" at `caret`, from its
// text alone: an opening run of "(" and "-", then a body up to the first ")",
// which must be a whole number or a fraction of whole numbers written in
// digits. Reads no further than `end` (the formula's end).
ExponentClass ClassifyExponent(const char* caret, const char* end);

// Reads a normalised text (markers included) by the grammar. Never fails:
// an empty text, or one where no Factor starts, reads as a NoFactor.
Reading ReadFormula(const std::string& exprText);

}  // namespace fcalcd
