// Building trees as a teacher writes them: no "*1", "+0", "0*...", "--",
// constants folded where that stays exact (constant.h), the sign and the
// numeric factor of a term in front, like terms gathered into the first of
// them, a factor that both multiplies and divides cancelled, terms and
// factors otherwise in the order they came.
//
// Every rewrite keeps the value wherever the tree had one, to the rounding of
// an operation or two, and may only widen where it has one: X/X becomes 1,
// defined also at 0. Nothing narrows it, with one exception: a divisor that
// is a product stays whole, since A/(B*C) fails only where B*C is within
// 10^-6 of 0 and A/B/C wherever B or C is, but for a constant of at most 10
// times one factor, A/(2*B), taken as A/2/B so that the 2 can cancel. It is
// written A/(2*B) again, but what is derived from it fails where |B| is
// within 10^-6, not 5*10^-7: the derivative of 1/(2*SQRT(X)) for X up to
// 10^-12 instead of 2.5*10^-13. The exponent whose text gives a negative
// base its sign is kept as it is written.
#pragma once

#include <vector>

#include "expression_tree.h"

namespace analysis {

NodePtr Add(std::vector<Part> terms);
NodePtr Multiply(std::vector<Part> factors);

// The product of the nodes, in order.
NodePtr Times(const std::vector<NodePtr>& factors);

// a - b.
NodePtr Minus(NodePtr a, NodePtr b);

NodePtr Negated(const NodePtr& node);

// base^(exponent), where `exponentClass` is what the engine reads from the
// exponent's text as it will be written (or as `writtenExponent` has it).
NodePtr Raised(NodePtr base, NodePtr exponent, fcalcd::ExponentClass exponentClass,
               std::string writtenExponent = {});

NodePtr Applied(fcalcd::Function function, NodePtr argument);

// A parsed tree rebuilt by the rules above.
NodePtr Simplified(const NodePtr& parsed);

// `pattern` with every X replaced by `x`, rebuilt by the rules above.
NodePtr Substituted(const NodePtr& pattern, const NodePtr& x);

}  // namespace analysis
