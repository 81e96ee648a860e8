// What each operation of a formula does with its values: the arithmetic of
// the language. Values are doubles; every operation works in extended
// precision and rounds its result to double once. A failing operation sets
// the caller's flag and yields 0; the run time's errors (overflow, division
// by zero, invalid operation) are raised where no test keeps them away.
// Taken in line by the program's loop and by the folding of constants, so
// a constant is folded to exactly the value the loop would give.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/extended.h"
#include "engine/function_names.h"
#include "engine/reading.h"

namespace fcalcd {

#define FCALCD_INLINE [[gnu::always_inline]] inline

using numeric::Extended;

// A divisor of at most this magnitude fails the division. The extended value
// nearest to 10^-6 lies just above it, so the double written 0.000001 fails.
constexpr Extended kSmallestDivisor = 0.000001L;

// The tests' constants of the functions: the extended values nearest to the
// decimals.
constexpr Extended kArcTanhLimit = 0.999999999L;
constexpr Extended kArcSinLimit = 0.999999L;
constexpr Extended kArcCosNearZero = 0.000001L;
constexpr Extended kSmallestLogArgument = 0.00000000001L;  // a double 1e-11 is below it
constexpr Extended kTanMinCos = 0.04L;
// The values given at the domain's edges: doubles, so ±1.570796 is not ±π/2.
constexpr double kArcTanhClamp = 0.999999999;
constexpr double kRightAngle = 1.570796;
constexpr Extended kHalfTurn = 3.141592654L;  // added in extended, not π
// The bound on |e × ln |b|| of a power; exact.
constexpr Extended kLogLimit = 50;

// ln 2 and ln 10, the divisors of "LOGDUE" and "LOG": the library's own
// values, worked out once.
inline const Extended kLnTwo = std::log(2.0L);
inline const Extended kLnTen = std::log(10.0L);

// e^v; beyond the extended range the unit traps the overflow.
FCALCD_INLINE Extended Exp(Extended v) { return numeric::CheckExtended(std::exp(v)); }

// ln v; the logarithm of 0 is the unit's division by zero.
inline Extended Ln(Extended v) {
  if (v == 0) throw numeric::EZeroDivide();
  return numeric::CheckExtended(std::log(v));
}

// Sine and cosine give 0 from 2^63 on, as the unit's own instructions do.
FCALCD_INLINE Extended Sin(Extended v) { return std::fabs(v) >= numeric::kTwoTo63 ? 0 : std::sin(v); }
FCALCD_INLINE Extended Cos(Extended v) { return std::fabs(v) >= numeric::kTwoTo63 ? 0 : std::cos(v); }

// n!, as "FACT" computes it: from 1 upward, each product rounded to double;
// 1 for n <= 0. From 171 on a product leaves the double range and overflows.
double Factorial(std::int32_t n);

FCALCD_INLINE double Fail(bool& failed) {
  failed = true;
  return 0.0;
}

// v + t, v - t, v × p, v ÷ p: each in extended precision, rounded to double.
FCALCD_INLINE double AddValues(double v, double t) { return numeric::ToDouble(static_cast<Extended>(t) + v); }
FCALCD_INLINE double SubtractValues(double v, double t) { return numeric::ToDouble(static_cast<Extended>(v) - t); }
FCALCD_INLINE double MultiplyValues(double v, double p) { return numeric::ToDouble(static_cast<Extended>(p) * v); }
FCALCD_INLINE double DivideValues(double v, double p, bool& failed) {
  if (std::fabs(static_cast<Extended>(p)) <= kSmallestDivisor) return Fail(failed);
  return numeric::ToDouble(static_cast<Extended>(v) / p);
}

// |b|^e, negated on request: e^(e × ln |b|) in extended precision, rounded to
// double once; 0 and a failure when |e × ln |b|| reaches 50.
inline double RaiseMagnitude(double magnitude, double exponent, bool negate, bool& failed) {
  const Extended l = std::log(static_cast<Extended>(magnitude)) * exponent;
  if (std::fabs(l) >= kLogLimit) return Fail(failed);
  const Extended power = std::exp(l);
  return numeric::ToDouble(negate ? -power : power);
}

// One "^" step: base b raised to e. A zero base (-0 as well) gives 0 for a
// positive exponent and fails otherwise; a negative base takes its sign, or
// the verdict that no real power exists, from the exponent's class. Where
// there is none, the step fails and then meets the zero base it left, as a
// further step would.
FCALCD_INLINE double RaiseValues(double b, double e, ExponentClass k, bool& failed) {
  if (b > 0) return RaiseMagnitude(b, e, false, failed);
  if (b < 0) {
    if (k != NoRealPower) return RaiseMagnitude(-b, e, k == NegativePower, failed);
    failed = true;
  }
  return e > 0 ? 0.0 : Fail(failed);
}

// The value of `function` at v, in extended precision, rounded to double once;
// a domain error sets the flag and gives 0.
FCALCD_INLINE double CallValue(Function function, double argument, bool& failed) {
  Extended v = argument;
  Extended r = 0;
  switch (function) {
    case Function::ArcTanh:
      if (v < -kArcTanhLimit) v = -kArcTanhClamp;
      if (v > kArcTanhLimit) v = kArcTanhClamp;
      r = 0.5L * Ln((1 + v) / (1 - v));
      break;
    case Function::ArcSinh:
      // Literally: for v below about -3e9 the sum cancels to 0.
      r = Ln(v + std::sqrt(v * v + 1));
      break;
    case Function::ArcCosh:
      r = v < 1 ? 0 : Ln(v + std::sqrt(v * v - 1));
      break;
    case Function::ArcTan:
      r = std::atan(v);
      break;
    case Function::ArcSin:
      if (std::fabs(v) > 1) return Fail(failed);
      if (v > kArcSinLimit) return kRightAngle;
      if (v < -kArcSinLimit) return -kRightAngle;
      r = std::atan(v / std::sqrt(1 - v * v));
      break;
    case Function::ArcCos: {
      if (std::fabs(v) > 1) return Fail(failed);
      if (std::fabs(v) < kArcCosNearZero) return kRightAngle;
      const Extended angle = std::atan(std::sqrt(1 - v * v) / v);
      r = v > 0 ? angle : angle + kHalfTurn;
      break;
    }
    case Function::LogDue:
      if (v < kSmallestLogArgument) return Fail(failed);
      r = Ln(v) / kLnTwo;
      break;
    case Function::Tronca: {
      // The next lower whole number below 0, even for a whole argument:
      // TRONCA(-3) is -4. Formed in extended, so -2^63 - 1 is exact until
      // it is stored.
      const Extended whole = static_cast<Extended>(numeric::TruncToInt64(v));
      r = v < 0 ? whole - 1 : whole;
      break;
    }
    case Function::Sinh:
      r = (Exp(v) - Exp(-v)) / 2;
      break;
    case Function::Cosh:
      r = (Exp(v) + Exp(-v)) / 2;
      break;
    case Function::Tanh:
      r = (Exp(v) - Exp(-v)) / (Exp(v) + Exp(-v));
      break;
    case Function::Sqrt:
      if (v < 0) return Fail(failed);
      r = std::sqrt(v);
      break;
    case Function::Fact:
      // The low 32 bits of the truncated argument, read as signed.
      return Factorial(static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(numeric::TruncToInt64(v)))));
    case Function::Sqr:
      r = v * v;
      break;
    case Function::Sin:
      r = Sin(v);
      break;
    case Function::Cos:
      r = Cos(v);
      break;
    case Function::Tan: {
      // The cosine is tested unrounded; no value exceeds about 24.98.
      const Extended cosine = Cos(v);
      if (std::fabs(cosine) <= kTanMinCos) return Fail(failed);
      r = Sin(v) / cosine;
      break;
    }
    case Function::Exp:
      if (std::fabs(v) >= 25) return Fail(failed);
      r = std::exp(v);
      break;
    case Function::Abs:
      r = std::fabs(v);
      break;
    case Function::Log:
      if (v < kSmallestLogArgument) return Fail(failed);
      r = Ln(v) / kLnTen;
      break;
    case Function::Ln:
      if (v < kSmallestLogArgument) return Fail(failed);
      r = Ln(v);
      break;
    case Function::None:
      return Fail(failed);
  }
  return numeric::ToDouble(r);
}

}  // namespace fcalcd
