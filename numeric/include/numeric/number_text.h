// Number texts of the range fields and the plane's labels.
#pragma once

#include <string>

#include "numeric/extended.h"

namespace numeric {

// Reads a range field. Accepted, in this order: any number of spaces; an
// optional "+" or "-"; digits; optionally the decimal separator and digits;
// optionally "E" or "e", an optional sign and digits; any number of spaces.
// At least one digit or the separator stands between sign and exponent (a
// lone separator reads as 0); an exponent without digits counts as 0; the
// exponent's digits are read until the exponent reaches 500 or more, and a
// digit left after that makes the text invalid. The value is worked out in
// extended precision; one beyond the extended range is rejected.
// A rejected text raises EConvertError naming the text as typed.
Extended StrToExtended(const std::string& text, char decimalSeparator);

// StrToExtended, stored as a double: a value beyond the double range raises
// EOverflow when it is stored.
double StrToFloat(const std::string& text, char decimalSeparator);

// General format with 15 significant digits: rounded to 15 digits (half away
// from zero on the decimal digits), trailing zeros dropped; fixed notation
// for rounded magnitudes from 0.0001 up to below 10^15, otherwise scientific
// ("2,5E20", "1E-5"). Zero of either sign is "0".
std::string FloatToStr(double value, char decimalSeparator);

// The same general format with 1 to 17 significant digits in place of 15
// (fixed notation below 10^digits).
std::string FloatToStrDigits(double value, int significantDigits, char decimalSeparator);

}  // namespace numeric
