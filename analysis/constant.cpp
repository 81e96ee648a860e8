#include "constant.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "numeric/extended.h"
#include "engine/fcalcd.h"

namespace analysis {
namespace {

using numeric::Extended;
using Wide = __int128;

// Exact values are kept within 53 bits, where every integer is a double.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;

// The divisor the engine refuses: |p| <= 10^-6 (the extended value nearest).
constexpr Extended kSmallestDivisor = 0.000001L;

// The double the engine makes of a text, as a whole formula. Raises what
// the engine raises.
double EngineValue(const std::string& text) {
  bool failed = false;
  const double value = fcalcd::EvaluateText("$" + text + "$", failed, 0.0);
  if (failed) throw std::logic_error("a constant's text fails: " + text);
  return value;
}

bool ReadsBackAs(const std::string& text, double value) {
  try {
    return EngineValue(text) == value;
  } catch (const numeric::FloatError&) {
    return false;
  }
}

Wide Gcd(Wide a, Wide b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Wide t = a % b;
    a = b;
    b = t;
  }
  return a;
}

std::optional<Rational> Reduced(Wide num, Wide den) {
  if (den == 0) return std::nullopt;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Wide g = Gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  if (num > kExactLimit || num < -kExactLimit || den > kExactLimit) return std::nullopt;
  return Rational{static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
}

// The exact value of digits with at most one ".".
std::optional<Rational> ExactOfDecimal(std::string_view text) {
  Wide mantissa = 0, scale = 1;
  bool fraction = false;
  for (const char c : text) {
    if (c == '.') {
      if (fraction) return std::nullopt;
      fraction = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (mantissa > kExactLimit * Wide{1000}) return std::nullopt;  // far past 53 bits
    mantissa = 10 * mantissa + (c - '0');
    if (fraction) {
      if (scale > Wide{kExactLimit} * 1000) return std::nullopt;
      scale *= 10;
    }
  }
  return Reduced(mantissa, scale);
}

std::string ToText(unsigned __int128 n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
}

// The decimal expansion of num/den when den has no prime factor but 2 and
// 5 and the expansion is short; empty otherwise.
std::string FiniteDecimal(std::int64_t num, std::int64_t den) {
  int twos = 0, fives = 0;
  std::int64_t rest = den;
  while (rest % 2 == 0) rest /= 2, ++twos;
  while (rest % 5 == 0) rest /= 5, ++fives;
  const int places = std::max(twos, fives);
  if (rest != 1 || places > 20) return {};
  unsigned __int128 power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  const std::string digits = ToText(static_cast<unsigned __int128>(num) * (power / static_cast<unsigned __int128>(den)));
  const std::string padded = std::string(digits.size() <= static_cast<std::size_t>(places) ? places + 1 - digits.size() : 0, '0') + digits;
  return padded.substr(0, padded.size() - places) + "." + padded.substr(padded.size() - places);
}

// "d.ddde±x" as plain digits.
std::string FromScientific(const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = std::stoi(scientific.substr(e + 1));
  std::string whole, fraction;
  if (exponent >= 0) {
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < wholeDigits) digits.append(wholeDigits - digits.size(), '0');
    whole = digits.substr(0, wholeDigits);
    fraction = digits.substr(wholeDigits);
  } else {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? whole : whole + "." + fraction;
}

bool Close(double a, double b) {
  if (a == b) return true;
  const double scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= 4 * std::ldexp(scale, -52);
}

}  // namespace

std::string PlainDecimal(double magnitude) {
  char buffer[400];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
  std::string text(buffer, shortest.ptr);
  if (ReadsBackAs(text, magnitude)) return text;
  // The engine rounds a literal twice (to extended, then to double); where
  // that lands elsewhere, more digits settle it.
  for (int digits = 17; digits <= 40; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
    text = FromScientific(buffer);
    if (ReadsBackAs(text, magnitude)) break;
  }
  return text;
}

NodePtr ConstantFromLiteral(std::string_view run, const fcalcd::Literal& literal) {
  bool wellFormed = !run.empty() && run.front() != '.';
  int points = 0;
  for (const char c : run) {
    if (c == '.') ++points;
    if (c == 'X' || points > 1) wellFormed = false;
  }
  if (!wellFormed) {
    const std::string text = PlainDecimal(literal.value);
    return NewNumber(literal.value, text, ExactOfDecimal(text), text.find('.') != std::string::npos);
  }
  // Leading zeros add nothing to the mantissa the engine reads.
  std::size_t first = 0;
  while (first + 1 < run.size() && run[first] == '0' && run[first + 1] != '.') ++first;
  const std::string text(run.substr(first));
  // The exact value is the decimal the reading found: its digits over a
  // power of ten.
  std::optional<Rational> exact;
  if (literal.digits.size() <= 36 && literal.fractionDigits <= 36) {
    Wide mantissa = 0, scale = 1;
    for (const char c : literal.digits) mantissa = 10 * mantissa + (c - '0');
    for (std::size_t k = 0; k < literal.fractionDigits; ++k) scale *= 10;
    exact = Reduced(mantissa, scale);
  }
  return NewNumber(literal.value, text, exact, text.find('.') != std::string::npos);
}

NodePtr Integer(std::int64_t n) {
  // The few that every rule uses are made once; nodes are never changed.
  constexpr std::int64_t kKept = 16;
  static const auto kept = [] {
    std::array<NodePtr, 2 * kKept + 1> nodes;
    for (std::int64_t i = -kKept; i <= kKept; ++i)
      nodes[static_cast<std::size_t>(i + kKept)] = ConstantFromRational(Rational{i, 1}, false);
    return nodes;
  }();
  if (n >= -kKept && n <= kKept) return kept[static_cast<std::size_t>(n + kKept)];
  return ConstantFromRational(Rational{n, 1}, false);
}

NodePtr ConstantFromRational(Rational r, bool decimal) {
  const std::int64_t magnitude = r.num < 0 ? -r.num : r.num;
  std::string text;
  if (r.den == 1) {
    text = std::to_string(magnitude);
  } else {
    if (decimal) text = FiniteDecimal(magnitude, r.den);
    if (text.empty()) text = std::to_string(magnitude) + "/" + std::to_string(r.den);
  }
  // What the engine makes of the text: a whole number and the quotient of
  // two are exact doubles divided once in extended precision; a decimal is
  // read as the engine reads it.
  double value;
  if (text.find('.') == std::string::npos) {
    value = static_cast<double>(static_cast<Extended>(magnitude) / static_cast<Extended>(r.den));
  } else {
    try {
      value = EngineValue(text);
    } catch (const numeric::FloatError&) {
      return nullptr;
    }
  }
  return NewNumber(r.num < 0 ? -value : value, text, r, decimal);
}

NodePtr Fold(const Node& a, Operation op, const Node& b) {
  if (a.kind != Node::Kind::Number || b.kind != Node::Kind::Number || !a.exact || !b.exact)
    return nullptr;
  const Wide an = a.exact->num, ad = a.exact->den, bn = b.exact->num, bd = b.exact->den;
  std::optional<Rational> exact;
  double engine;
  try {
    const Extended x = a.value, y = b.value;
    switch (op) {
      case Operation::Add:
        exact = Reduced(an * bd + bn * ad, ad * bd);
        engine = numeric::ToDouble(x + y);
        break;
      case Operation::Subtract:
        exact = Reduced(an * bd - bn * ad, ad * bd);
        engine = numeric::ToDouble(x - y);
        break;
      case Operation::Multiply:
        exact = Reduced(an * bn, ad * bd);
        engine = numeric::ToDouble(x * y);
        break;
      case Operation::Divide:
        if (std::fabs(y) <= kSmallestDivisor) return nullptr;
        exact = Reduced(an * bd, ad * bn);
        engine = numeric::ToDouble(x / y);
        break;
    }
  } catch (const numeric::FloatError&) {
    return nullptr;
  }
  if (!exact) return nullptr;
  NodePtr folded = ConstantFromRational(*exact, a.decimal || b.decimal);
  if (!folded || !Close(folded->value, engine)) return nullptr;
  return folded;
}

NodePtr NegatedConstant(const Node& a) {
  std::optional<Rational> exact = a.exact;
  if (exact) exact->num = -exact->num;
  return NewNumber(-a.value, a.text, exact, a.decimal);
}

bool IsConstant(const Node& node, std::int64_t n) {
  return node.kind == Node::Kind::Number && node.exact && node.exact->num == n && node.exact->den == 1;
}

}  // namespace analysis
