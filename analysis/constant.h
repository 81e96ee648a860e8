// The constants of a formula and of its derivative: the text that is
// written, the double the engine makes of that text, and the exact value
// where one is known. Folding 2*3 into 6 or 1/3-1 into -2/3 is done on the
// exact values and kept only where the engine, computing the unfolded text,
// would get the same double to within a few units in the last place: so
// (1-0.9999999999999999)*X keeps its difference, which the engine makes
// 1.1e-16 and not 1e-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expression_tree.h"
#include "engine/reading.h"

namespace analysis {

// The constant that a run of number characters stands for ('2', '0.5',
// '007', '1.2.3'), as the engine's reading found it (its double, and the
// decimal it stands for).
// A well-formed literal keeps its digits (less leading zeros, so a whole
// number keeps its last digit, which an exponent's class reads); any other
// is written as that double.
NodePtr ConstantFromLiteral(std::string_view run, const fcalcd::Literal& literal);

// The whole number n (|n| < 2^53).
NodePtr Integer(std::int64_t n);

// r written as a whole number, as a decimal when `decimal` and r has a short
// finite decimal expansion, or as the fraction p/q. Null when the engine
// cannot evaluate that text.
NodePtr ConstantFromRational(Rational r, bool decimal);

enum class Operation : std::uint8_t { Add, Subtract, Multiply, Divide };

// a op b as one constant, or null where the result is not exact in the
// sense above (an inexact operand, a divisor the engine refuses, a result
// the engine would compute otherwise).
NodePtr Fold(const Node& a, Operation op, const Node& b);

// -a, always exact.
NodePtr NegatedConstant(const Node& a);

// Whether the node is the constant n.
bool IsConstant(const Node& node, std::int64_t n);

// The shortest text of digits and at most one "." (no exponent, which the
// language lacks) that the engine reads as `magnitude` (>= 0).
std::string PlainDecimal(double magnitude);

}  // namespace analysis
