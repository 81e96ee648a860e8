// Text bytes: read as a range field under both decimal separators; and any
// finite double (the first eight bytes, and every value read) written by
// FloatToStr and read back.
//
// Holds for every input: StrToFloat gives a finite double, or raises the
// conversion error naming the text as typed, or the overflow error; it
// accepts exactly the texts of the range-field grammar and agrees with the C
// library's reading of them; FloatToStr writes the general format with at
// most 15 significant digits, and reading that text back gives a double that
// FloatToStr writes the same way.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, char separator) {
  std::fprintf(stderr, "fuzz_number_text: %s (separator '%c', text of %zu bytes: \"%.200s\")\n",
               what, separator, text.size(), text.c_str());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The range-field grammar, read independently of the unit under test.
struct Reading {
  bool valid = false;
  bool certain = false;      // small enough that no extended range question arises
  std::string canonical;     // the same number in the C library's syntax
  long decimalExponent = 0;  // of the leading significant digit; meaningless for zero
  bool zero = true;
};

Reading Read(const std::string& text, char separator) {
  Reading r;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string whole, fraction;
  while (i < n && IsDigit(text[i])) whole += text[i++];
  bool point = false;
  if (i < n && text[i] == separator) {
    point = true;
    ++i;
    while (i < n && IsDigit(text[i])) fraction += text[i++];
  }
  if (whole.empty() && !point) return r;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < n && IsDigit(text[i])) {
      if (exponent >= 500) return r;  // a digit left after the exponent reached 500
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return r;

  r.valid = true;
  r.canonical = std::string(negative ? "-" : "") + (whole.empty() ? "0" : whole) + "." +
                (fraction.empty() ? "0" : fraction) + "e" + std::to_string(exponent);
  const std::string digits = whole + fraction;
  const std::size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos) {
    r.zero = false;
    r.decimalExponent = static_cast<long>(whole.size()) - 1 - static_cast<long>(first) + exponent;
  }
  r.certain = whole.size() <= 4000 && fraction.size() <= 4000 && std::labs(exponent) <= 4000 &&
              std::labs(r.decimalExponent) <= 4000;
  return r;
}

bool Near(double got, long double reference) {
  const long double diff = std::fabs(static_cast<long double>(got) - reference);
  return diff <= 1e-14L * std::fabs(reference) + 1e-322L;
}

const char kOverflow[] = "Floating point overflow";

// The text FloatToStr gives for a finite value: general format, at most 15
// significant digits, no trailing zeros, fixed notation exactly for rounded
// magnitudes from 0.0001 up to below 10^15.
void CheckFormat(const std::string& s, double value, char separator) {
  std::size_t i = 0;
  if (value == 0.0) {
    if (s != "0") Fail("zero is not written '0'", s, separator);
    return;
  }
  if ((s[0] == '-') != std::signbit(value)) Fail("the sign is wrong", s, separator);
  if (s[0] == '-') ++i;
  std::string whole, fraction, exponent;
  while (i < s.size() && IsDigit(s[i])) whole += s[i++];
  if (i < s.size() && s[i] == separator) {
    ++i;
    while (i < s.size() && IsDigit(s[i])) fraction += s[i++];
    if (fraction.empty() || fraction.back() == '0') Fail("a bad fraction", s, separator);
  }
  bool scientific = false;
  if (i < s.size() && s[i] == 'E') {
    scientific = true;
    ++i;
    if (i < s.size() && s[i] == '-') exponent += s[i++];
    while (i < s.size() && IsDigit(s[i])) exponent += s[i++];
    const std::size_t d = exponent[0] == '-' ? 1 : 0;
    if (exponent.size() == d || exponent[d] == '0') Fail("a bad exponent", s, separator);
  }
  if (i != s.size() || whole.empty()) Fail("not the general format", s, separator);
  const std::string digits = whole + fraction;
  const std::size_t first = digits.find_first_not_of('0');
  const std::size_t last = digits.find_last_not_of('0');
  if (first == std::string::npos || last - first + 1 > 15)
    Fail("more than 15 significant digits", s, separator);
  if (scientific) {
    if (whole.size() != 1 || whole == "0") Fail("a bad scientific mantissa", s, separator);
    const long e = std::stol(exponent);
    if (e >= -4 && e < 15) Fail("scientific notation inside the fixed range", s, separator);
  } else {
    if (whole.size() > 1 && whole[0] == '0') Fail("a leading zero", s, separator);
    if (whole.size() > 15) Fail("fixed notation at 10^15 or above", s, separator);
    if (whole == "0" && fraction.find_first_not_of('0') > 3)
      Fail("fixed notation below 0.0001", s, separator);
  }
}

void CheckRoundTrip(double value, char separator) {
  if (!std::isfinite(value)) return;
  const std::string s = numeric::FloatToStr(value, separator);
  CheckFormat(s, value, separator);
  double back = 0.0;
  try {
    back = numeric::StrToFloat(s, separator);
  } catch (const std::exception& e) {
    // Only the largest doubles round up, at 15 digits, beyond the double range.
    if (std::fabs(value) > 1.7976931348623e308 && std::strcmp(e.what(), kOverflow) == 0) return;
    Fail("FloatToStr's text does not read back", s, separator);
  }
  if (numeric::FloatToStr(back, separator) != s)
    Fail("FloatToStr's text reads back as another 15-digit value", s, separator);
  // Half a unit of the 15th digit, plus the rounding of the reading to double.
  const double tolerance = 6e-15 * std::fabs(value) + 2 * 4.9406564584124654e-324;
  if (std::fabs(back - value) > tolerance) Fail("the value read back is too far off", s, separator);
}

void CheckReading(const std::string& text, char separator) {
  const Reading expected = Read(text, separator);
  double value = 0.0;
  enum { Accepted, Rejected, Overflowed } outcome = Accepted;
  try {
    value = numeric::StrToFloat(text, separator);
  } catch (const numeric::EConvertError& e) {
    // what() is a C string: a NUL in the text ends it there.
    const std::string message = "'" + text + "' is not a valid floating point value";
    if (e.what() != message.substr(0, message.find('\0')))
      Fail("the conversion error does not name the text as typed", text, separator);
    outcome = Rejected;
  } catch (const numeric::EOverflow&) {
    outcome = Overflowed;
  } catch (...) {
    Fail("an unexpected exception left StrToFloat", text, separator);
  }
  if (outcome == Accepted && !std::isfinite(value)) Fail("the value is not finite", text, separator);

  if (!expected.valid) {
    if (outcome != Rejected) Fail("a text outside the grammar was accepted", text, separator);
    return;
  }
  const long double reference = std::strtold(expected.canonical.c_str(), nullptr);
  if (expected.certain) {
    if (!expected.zero && expected.decimalExponent > 4935) {
      if (outcome != Rejected) Fail("a value beyond the extended range was accepted", text, separator);
      return;
    }
    if (outcome == Rejected) Fail("a text of the grammar was rejected", text, separator);
    const long double magnitude = std::fabs(reference);
    if (magnitude > static_cast<long double>(DBL_MAX) * (1 + 1e-15L)) {
      if (outcome != Overflowed) Fail("a value beyond the double range did not overflow", text, separator);
      return;
    }
    if (magnitude < static_cast<long double>(DBL_MAX) * (1 - 1e-15L) && outcome != Accepted)
      Fail("a value inside the double range overflowed", text, separator);
  }
  if (expected.certain && outcome == Accepted &&
      std::fabs(reference) <= static_cast<long double>(DBL_MAX) && !Near(value, reference))
    Fail("the value differs from the C library's reading", text, separator);
  if (outcome == Accepted) CheckRoundTrip(value, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {',', '.'}) {
    CheckReading(text, separator);
    if (size >= sizeof(double)) {
      double value;
      std::memcpy(&value, data, sizeof value);
      CheckRoundTrip(value, separator);
    }
  }
  return 0;
}
