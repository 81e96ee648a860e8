// The limit of g from the limits of its operands, by the textbook's rules:
// a sum, a product, a power, an elementary function of things whose limits
// are known, and only where those rules settle it (finite + finite,
// ∞ · nonzero, nonzero / 0⁺, LN(0⁺) = −∞, EXP(−∞) = 0⁺, ARCTAN(+∞) = π/2,
// a continuous function at a finite limit inside its domain). The forms
// the rules leave open (∞ − ∞, 0 · ∞, 0/0, 1^∞) are left to whoever called.
//
// Written by hand because GiNaC has no limit of its own, and its series,
// which settles most textbook limits, fails on log t: 1/LN(X) at 0⁺ or at
// +∞, LN(LN(X)). The samples read such slow convergence (1/ln x is still
// 0.03 at 1e-13) as an infinity; these rules see it at once.
#pragma once

#include <cstddef>
#include <functional>

#include <ginac/ginac.h>

#include "domain_limits.h"

namespace analysis {

// A limit found another way for an operand the rules leave open (SIN(X)/X
// at 0 inside a logarithm), with the sign of g - value near the point
// where it is known (+1 from above, -1 from below, 0 unknown); false where
// there is none.
using OperandLimit = std::function<bool(const GiNaC::ex& operand, LimitValue& out, int& from)>;

// lim g(x) for x -> at from `side` (Left or Right; for ±∞ the side is
// implied), g an expression in SymbolX() whose powers are real powers
// (symbolic.h) and which is defined on that side of the point, so that a
// logarithm's or an even root's argument there is positive. A result is
// certain: the rules prove it. False where the rules do not decide or the
// point is known only approximately. `operand` is asked at most
// `operandTries` times.
bool ComposedLimit(const GiNaC::ex& g, const LinePoint& at, Side side, LimitValue& out,
                   const OperandLimit& operand = nullptr, std::size_t operandTries = 0);

}  // namespace analysis
