// Writing a tree back as a formula: upper case, as a user could type it,
// accepted by the check, and read back by the evaluator as the same tree.
//
// The language's own rules decide the brackets: "^" and a function name are
// followed by "(", no sign follows an operator ("2*(-3)", "X-(-X)" never
// arise: signs are gathered in front of terms), and a leading "-" belongs to
// the base of a power, so -(X^(2)) keeps its brackets where -X^(2) would be
// (-X)^2. Other brackets appear only where the grammar needs them, and
// around a power that is a base ((X^(2))^(3)), which a reader would
// otherwise take the other way.
#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

#include "expression_tree.h"

namespace analysis {

// The text would pass the length it was allowed.
struct TextTooLong : std::length_error {
  TextTooLong() : std::length_error("formula text too long") {}
};

// The text of `node`. Throws TextTooLong past `limit` characters.
std::string FormulaText(const NodePtr& node, std::size_t limit = std::numeric_limits<std::size_t>::max());

// How the engine reads `exponent` after the "^" of a negative base, written
// as FormulaText writes it.
fcalcd::ExponentClass ClassOfExponent(const NodePtr& exponent);

}  // namespace analysis
