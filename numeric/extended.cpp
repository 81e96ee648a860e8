/*
 * Keeps the throwing paths out of line, so the header's inline checks stay small, and adds checked
 * division and rounding.
 */
#include "numeric/extended.h"

#include <cmath>

namespace numeric {

std::string ErrorBoxText(const std::string& message) {
  // Unsigned, so that a last byte of 0x80 or more also counts as above the full stop.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + ".";
  return message;
}

void RaiseNotFinite(Extended value) {
  if (std::isnan(value)) throw EInvalidOp();
  throw EOverflow();
}

Extended Divide(Extended x, Extended y) {
  if (y == 0) {
    if (x == 0 || std::isnan(x)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return CheckExtended(x / y);
}

void RaiseOutOfInt64(Extended value) {
  CheckExtended(value);
  throw EInvalidOp();
}

std::int64_t RoundToInt64(Extended value) {
  CheckExtended(value);
  // nearbyintl rounds in the current mode: to nearest, ties to even.
  const Extended r = std::nearbyintl(value);
  // Tested after rounding: 2^63 - 0.5 ties to 2^63, which no longer fits.
  if (!(r >= -kTwoTo63 && r < kTwoTo63)) throw EInvalidOp();
  return static_cast<std::int64_t>(r);
}

}  // namespace numeric
