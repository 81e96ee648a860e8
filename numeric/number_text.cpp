#include "numeric/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <locale.h>

namespace numeric {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtold reads the decimal point of LC_NUMERIC; the number is handed to it
// in the "C" notation, so it is read under the "C" locale whatever the
// process has set.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

Extended StrToExtended(const std::string& text, char decimalSeparator) {
  const std::size_t n = text.size();
  std::size_t i = 0;

  // The number again in the "C" notation: sign, "0", integer digits, ".",
  // fraction digits, "e", exponent. The leading "0" gives a lone separator
  // its value 0.
  std::string c;
  c.reserve(n + 16);

  while (i < n && text[i] == ' ') ++i;

  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') c += '-';
    ++i;
  }
  c += '0';

  bool mantissa = false;  // a digit or the separator seen
  while (i < n && IsDigit(text[i])) {
    c += text[i++];
    mantissa = true;
  }
  c += '.';
  if (i < n && text[i] == decimalSeparator) {
    ++i;
    mantissa = true;
    while (i < n && IsDigit(text[i])) c += text[i++];
  }
  if (!mantissa) throw EConvertError(text);

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      ++i;
    }
    // Digits are taken while the exponent is below 500; a digit left over
    // then falls to the end check below ('1E5000' is rejected, '1E4999' read).
    int exponent = 0;
    while (i < n && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    c += negative ? "e-" : "e";
    c += std::to_string(exponent);
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw EConvertError(text);

  // Correctly rounded to extended, however many digits; a value too small
  // for the extended range comes back as a denormal or zero, which is kept.
  char* end = nullptr;
  const Extended value = strtold_l(c.c_str(), &end, CLocale());
  if (end != c.c_str() + c.size() || std::isinf(value))
    throw EConvertError(text);
  return value;
}

double StrToFloat(const std::string& text, char decimalSeparator) {
  return ToDouble(StrToExtended(text, decimalSeparator));
}

std::string FloatToStrDigits(double value, int significantDigits, char decimalSeparator) {
  const int n = significantDigits < 1 ? 1 : significantDigits > 17 ? 17 : significantDigits;
  if (value == 0) return "0";
  // No NaN or infinity is ever formatted; should one come, it is named.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // The digits kept and ten more, correctly rounded, decide the rounding of
  // the first digit left out just as the exact expansion would: the printed
  // ten differ from the exact ones by less than half a unit of the last, so
  // only a printed 5000000000 may stand for an exact 49999999995... In that
  // case, and only then, 767 significant digits, which hold the exact
  // decimal expansion of every double, are printed instead. (A carry of the
  // shorter rounding into the digits kept means the exact ten were
  // 99999999995 or more, which rounds the kept digits up all the same.)
  char exact[800];
  std::snprintf(exact, sizeof exact, "%.*e", n + 9, std::fabs(value));
  if (std::strncmp(exact + n + 1, "5000000000", 10) == 0)
    std::snprintf(exact, sizeof exact, "%.766e", std::fabs(value));
  // exact: d.ddd...e[+-]x; significant digit k is exact[0] for k = 1 and
  // exact[k] for k >= 2.
  std::string digits(1, exact[0]);
  digits.append(exact + 2, static_cast<std::size_t>(n - 1));
  int exponent = std::atoi(std::strchr(exact, 'e') + 1);

  // Half away from zero on the first digit left out alone.
  if (exact[n + 1] >= '5') {
    int k = n - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits = "1";
      ++exponent;
    }
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last + 1);

  std::string out = value < 0 ? "-" : "";
  if (exponent >= -4 && exponent < n) {
    if (exponent < 0) {
      out += '0';
      out += decimalSeparator;
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
      } else {
        out.append(digits, 0, integerDigits);
        out += decimalSeparator;
        out.append(digits, integerDigits, std::string::npos);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += decimalSeparator;
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    if (exponent < 0) out += '-';
    out += std::to_string(std::abs(exponent));
  }
  return out;
}

std::string FloatToStr(double value, char decimalSeparator) {
  return FloatToStrDigits(value, 15, decimalSeparator);
}

}  // namespace numeric
