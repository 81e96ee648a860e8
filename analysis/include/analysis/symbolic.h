// The formula as mathematics, in GiNaC: what a teacher means by the text,
// not what the engine's guards make of it. Each function on its natural
// domain, literals as the exact decimals they are written as, "^" by the
// real rules (a negative base only where the exponent's text gives a real
// power, with that power's sign), TRONCA and FACT as the step functions
// they are. The derivatives are taken by our own rules, so that each is
// written the way a textbook writes it (TANH(u)' = u'/COSH(u)^2, which
// keeps its digits where 1-TANH(u)^2 cancels).
//
// A power b^(p/q) of this library's expressions is the REAL power: for an
// odd q, the real q-th root of b raised to p, which is what the engine
// computes for the text b^(p/q) with the fraction in lowest terms; for an
// even q, defined for b >= 0 only. With odd roots taken real, b^r*b^s =
// b^(r+s) holds for every real b, so GiNaC's own rewriting stays true.
#pragma once

#include <atomic>
#include <cstddef>
#include <stdexcept>

#include <ginac/ginac.h>

#include "engine/reading.h"

namespace analysis {

// TRONCA and FACT: step functions, constant between their steps.
DECLARE_FUNCTION_1P(tronca)
DECLARE_FUNCTION_1P(fact)

// The one variable.
const GiNaC::realsymbol& SymbolX();

// Thrown where a formula is not worked on: nested past what the library
// recurses through safely, larger than it simplifies quickly, a Factor the
// reading could not read. The message says which, in English.
struct CannotDerive : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown where the derivative grows past what could ever be written (the
// product rule makes n terms of n factors out of a product of n).
struct DerivativeTooBig : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds of the work on one formula. A reading's depth counts nested
// brackets, functions and powers, not the terms of one sum or the factors
// of one product, which GiNaC keeps flat.
struct SymbolicLimits {
  std::size_t maxDepth = 150;
  std::size_t maxNodes = 20000;
  // Factors written by one derivative (the product rule's n*n).
  std::size_t maxFactors = 2'000'000;
  // Read before every node the derivative works on: once true, the work
  // ends with CannotDerive (a study's cancel; GiNaC's own steps are bounded
  // by the sizes above instead).
  const std::atomic<bool>* cancel = nullptr;
};

// The most terms an expression may have once expanded for the algebra to
// expand it, put it over one denominator or factor it: (X-2)^(113571), 14
// characters, expands to 113,572 terms, which no normal form, factoring or
// series finishes in a study's time. Past it the expression is taken as it
// stands (its derivative 113571*(X-2)^(113570) is written as it comes).
inline constexpr std::size_t kMaxExpandedTerms = 1000;

// The mathematical reading of a formula's reading; CannotDerive where it is
// past the limits or holds a Factor that could not be read.
GiNaC::ex MathematicalReading(const fcalcd::Reading& reading,
                              const SymbolicLimits& limits = SymbolicLimits());

// d/dX of an expression made by MathematicalReading (or by this function);
// DerivativeTooBig past limits.maxFactors.
GiNaC::ex Derive(const GiNaC::ex& e, const SymbolicLimits& limits = SymbolicLimits());

// The number of terms `e` has once expanded (functions' arguments each
// expanded on their own), counting no further than `cap`: cap + 1 past it.
std::size_t ExpandedTerms(const GiNaC::ex& e, std::size_t cap = kMaxExpandedTerms);

// Whether the algebra may expand `e`: ExpandedTerms within kMaxExpandedTerms.
inline bool Expandable(const GiNaC::ex& e) {
  return ExpandedTerms(e, kMaxExpandedTerms) <= kMaxExpandedTerms;
}

// The number of nodes of `e` as a tree (shared parts counted each time they
// occur, as they would be written), counting no further than `cap`.
std::size_t TreeSize(const GiNaC::ex& e, std::size_t cap);

}  // namespace analysis
