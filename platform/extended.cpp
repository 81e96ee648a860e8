/*
 * Turns NaN and infinite results of extended arithmetic into exceptions; conversions and division
 * go through CheckExtended, which hands finite values back unchanged.
 */
#include "extended.h"

#include <cmath>

namespace platform {

std::string ErrorBoxText(const std::string& message) {
  // Compared as unsigned, so Latin-1 letters above 127 also get the full stop; '!' sorts below '.'
  // and gets none.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + ".";
  return message;
}

double ToDouble(Extended value) {
  CheckExtended(value);
  const double d = static_cast<double>(value);
  // A finite extended beyond double's range turns infinite only in the cast, hence this second
  // check.
  if (std::isinf(d)) throw EOverflow();
  return d;
}

Extended CheckExtended(Extended value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::isinf(value)) throw EOverflow();
  return value;
}

Extended Divide(Extended x, Extended y) {
  if (y == 0) {
    // 0/0 and NaN/0 are invalid operations; 5/0 is a division by zero.
    if (x == 0 || std::isnan(x)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return CheckExtended(x / y);
}

namespace {
constexpr Extended kTwoTo63 = 9223372036854775808.0L;
}

std::int64_t TruncToInt64(Extended value) {
  CheckExtended(value);
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) throw EInvalidOp();
  return static_cast<std::int64_t>(value);  // the cast truncates toward zero
}

std::int64_t RoundToInt64(Extended value) {
  CheckExtended(value);
  // nearbyintl rounds in the current mode: to nearest, ties to even.
  const Extended r = std::nearbyintl(value);
  // Tested after rounding, which can carry a value up to 2^63, one more than int64 holds; -2^63
  // itself fits.
  if (!(r >= -kTwoTo63 && r < kTwoTo63)) throw EInvalidOp();
  return static_cast<std::int64_t>(r);
}

}  // namespace platform
