// Extended-precision arithmetic with the floating-point unit's traps.
//
// Values are kept as doubles; arithmetic runs in long double (x87, 64-bit
// significand, round to nearest) and is rounded to double only where the
// caller says so. Overflow, division by zero and invalid operations raise the
// run time's errors instead of producing infinity or NaN.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/float_errors.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tracciax needs x87 extended precision (64-bit significand)");
static_assert(std::numeric_limits<double>::is_iec559, "IEEE doubles needed");

namespace numeric {

using Extended = long double;

// 2^63: the first magnitude beyond the signed 64-bit range.
inline constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// The errors of a value that is not finite: EInvalidOp for NaN, EOverflow
// otherwise (infinity, or a finite value rounded beyond the double range).
[[noreturn]] void RaiseNotFinite(Extended value);

// Rounds to double; a finite value beyond the double range raises EOverflow.
// Underflow to a denormal or zero passes silently. Inline: a value that
// lands inside the double range, the usual case, costs no call.
inline double ToDouble(Extended value) {
  const double rounded = static_cast<double>(value);
  if (std::isfinite(rounded)) return rounded;
  RaiseNotFinite(value);
}

// Checks an extended intermediate: infinity raises EOverflow, NaN EInvalidOp.
inline Extended CheckExtended(Extended value) {
  if (std::isfinite(value)) return value;
  RaiseNotFinite(value);
}

// x / y in extended precision: y = 0 raises EZeroDivide for x != 0 and
// EInvalidOp for x = 0; overflow of the extended range raises EOverflow.
Extended Divide(Extended x, Extended y);

// Truncation toward zero to a signed 64-bit integer; a value outside
// [-2^63, 2^63) raises EInvalidOp (NaN and infinity as CheckExtended says).
[[noreturn]] void RaiseOutOfInt64(Extended value);
inline std::int64_t TruncToInt64(Extended value) {
  if (value >= -kTwoTo63 && value < kTwoTo63) return static_cast<std::int64_t>(value);
  RaiseOutOfInt64(value);
}

// Rounding to the nearest integer, halves to the even one; a result outside
// the signed 64-bit range raises EInvalidOp.
std::int64_t RoundToInt64(Extended value);

}  // namespace numeric
