// A formula held as a tree: the engine's own reading of it (fcalcd::Reading),
// so the same grammar, the same binding of a leading "-" to the power's
// base, the same end at a "$" inside the text, the same literals.
// The derivative is worked out on such trees and written back from them.
//
// Nodes are immutable and shared: the derivative of SIN(u) holds the very
// node u of the formula, so copying a subtree costs nothing until it is
// written out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "engine/function_names.h"
#include "engine/reading.h"

namespace analysis {

struct Node;
using NodePtr = std::shared_ptr<const Node>;

// The exact value num/den of a constant (den > 0, lowest terms), kept only
// while both fit in 53 bits, so that the engine reads each as an exact double.
struct Rational {
  std::int64_t num = 0;
  std::int64_t den = 1;
};

// One term of a sum or one factor of a product.
struct Part {
  bool inverse = false;  // subtracted from the sum; the product divides by it
  NodePtr node;
};

struct Node {
  enum class Kind : std::uint8_t { Number, Variable, Negate, Sum, Product, Power, Call };
  Kind kind = Kind::Number;

  // Number: the double the engine makes of it; its text without the sign
  // (digits with at most one ".", or "p/q" for a fraction); its exact value
  // where one is known; whether it is written with a point.
  // Power: `text` is the exponent as the formula wrote it, brackets and all
  // ("(22478/(3)*5)"), where its class is not NoRealPower: the class is read
  // up to the first ")", so dropping a bracket pair can change it.
  double value = 0.0;
  std::string text;
  std::optional<Rational> exact;
  bool decimal = false;

  NodePtr operand;   // Negate: what is negated; Power: the base; Call: the argument
  NodePtr exponent;  // Power
  // Power: how the engine reads the exponent's text after the "^" of a
  // negative base (the text, not the value, decides: see ClassifyExponent).
  fcalcd::ExponentClass exponentClass = fcalcd::NoRealPower;
  fcalcd::Function function = fcalcd::Function::None;  // Call
  std::vector<Part> parts;                              // Sum: terms; Product: factors

  bool hasX = false;      // the value depends on X
  std::size_t hash = 0;   // equal for nodes that SameNode calls equal
  std::size_t size = 0;   // about the length of its text, saturating
};

// Structural equality. Sums and products compare as collections of parts,
// whatever their order: X*SIN(X) equals SIN(X)*X.
bool SameNode(const Node& a, const Node& b);

// The same for two runs of parts, and the hash a product of such a run has.
bool SameParts(const Part* a, std::size_t na, const Part* b, std::size_t nb);
std::size_t ProductHash(const Part* parts, std::size_t n);

// Plain constructors: they keep what they are given as it is.
NodePtr NewNumber(double value, std::string text, std::optional<Rational> exact, bool decimal);
NodePtr NewVariable();
NodePtr NewNegate(NodePtr operand);
NodePtr NewSum(std::vector<Part> terms);
NodePtr NewProduct(std::vector<Part> factors);
NodePtr NewPower(NodePtr base, NodePtr exponent, fcalcd::ExponentClass exponentClass,
                 std::string writtenExponent = {});
NodePtr NewCall(fcalcd::Function function, NodePtr argument);

// No evaluation of the formula ever gives a value: a Factor nested deeper
// than the evaluator goes, or a literal beyond the double range before the
// first "$" inside the text.
struct NowhereDefined : std::runtime_error {
  NowhereDefined() : std::runtime_error("the formula has no value anywhere") {}
};

// The tree of an accepted formula, as the evaluator reads its ExprText.
// Throws NowhereDefined.
NodePtr ParseFormula(const fcalcd::Formula& formula);

}  // namespace analysis
