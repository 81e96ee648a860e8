// Derivatives as a teacher writes them: one fraction over a common
// denominator, the numerator expanded or factored, whichever is shorter,
// repeated factors as powers, identically zero as "0", the square root of
// a square as an absolute value. Worked out with GiNaC on the formula's
// mathematical reading (symbolic.h) and written in the formula language
// (formula_writer.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <ginac/ginac.h>

#include "engine/fcalcd.h"
#include "analysis/symbolic.h"

namespace analysis {

// The shortest equal form of `e` that the rewritings below find; `e` itself
// where it is larger than they work on quickly (the derivative is then
// correct but unsimplified).
GiNaC::ex TeacherForm(const GiNaC::ex& e);

struct TeacherDerivative {
  enum class Status : std::uint8_t {
    Written,  // `text` is the derivative
    TooLong,  // its text would pass the length allowed
    Cannot,   // not worked out: `reason` says why
  };
  Status status = Status::Written;
  std::string text;    // upper case, accepted by the check; empty unless Written
  std::string reason;  // for Cannot, in English
  GiNaC::ex derivative;  // the expression written (Written only)
};

// The field of the window holds this many characters: a derivative longer
// than that could be neither typed back nor traced.
inline constexpr std::size_t kMaxFormulaLength = 32767;

// The derivative of order 1 or 2 of an accepted formula (Cannot for one the
// check rejected).
TeacherDerivative DeriveAsTeacher(const fcalcd::Formula& formula, int order,
                                  std::size_t maxLength = kMaxFormulaLength,
                                  const SymbolicLimits& limits = SymbolicLimits());

}  // namespace analysis
