// The 21 built-in functions. The longest name at the cursor is the one
// called, and its argument is one Factor. Each function works in extended
// precision and its value is rounded to double once. A domain error sets the
// evaluation's flag and gives 0; overflow, division by zero and invalid
// operations that no test keeps away are the run time's.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "text_eval_context.h"
#include "numeric/extended.h"
#include "engine/function_names.h"

namespace textreader {
using fcalcd::Function;
using fcalcd::FunctionName;
using fcalcd::kFunctionNames;
namespace {

using numeric::Extended;

// A name found in the text, and how many characters it takes.
struct Name {
  Function function;
  int length;
};

// The names grouped by first letter, longest first within a letter, so the
// first that the text begins with is the longest: "ARCSINH" before "ARCSIN",
// "SQRT" before "SQR", "LOGDUE" before "LOG", "TANH" before "TAN". Sorted from
// the one table of names when the program is compiled.
constexpr std::array<FunctionName, kFunctionNames.size()> SortedNames() {
  std::array<FunctionName, kFunctionNames.size()> names = kFunctionNames;
  const auto before = [](const FunctionName& a, const FunctionName& b) {
    return a.name[0] != b.name[0] ? a.name[0] < b.name[0] : a.name.size() > b.name.size();
  };
  for (std::size_t i = 1; i < names.size(); ++i)  // insertion sort: constexpr in C++17
    for (std::size_t j = i; j > 0 && before(names[j], names[j - 1]); --j) {
      const FunctionName moved = names[j];
      names[j] = names[j - 1];
      names[j - 1] = moved;
    }
  return names;
}
constexpr std::array<FunctionName, kFunctionNames.size()> kSortedNames = SortedNames();

// Whether the text at `p`, whose first letter is the name's, goes on with
// the rest of name I. The comparisons are unrolled against the name's own
// letters and stop at the first difference, so the NUL just past the
// formula, which no name holds, is the farthest character read.
template <std::size_t I, std::size_t... K>
bool GoesOnWith(const char* p, std::index_sequence<K...>) {
  return ((p[K + 1] == kSortedNames[I].name[K + 1]) && ...);
}

// The longest name beginning with `Letter` that the text at `p` begins with;
// the names of other letters drop out when the program is compiled.
template <char Letter, std::size_t... I>
Name NameWithFirstLetter(const char* p, std::index_sequence<I...>) {
  Name found{Function::None, 0};
  static_cast<void>(
      ((kSortedNames[I].name[0] == Letter &&
        GoesOnWith<I>(p, std::make_index_sequence<kSortedNames[I].name.size() - 1>{}) &&
        (found = {kSortedNames[I].function, static_cast<int>(kSortedNames[I].name.size())},
         true)) ||
       ...));
  return found;
}

template <std::size_t L>
Name NameAtLetter(const char* p) {
  return NameWithFirstLetter<static_cast<char>('A' + L)>(
      p, std::make_index_sequence<kSortedNames.size()>{});
}

using NameMatcher = Name (*)(const char*);
template <std::size_t... L>
constexpr std::array<NameMatcher, 26> MatchersByLetter(std::index_sequence<L...>) {
  return {&NameAtLetter<L>...};
}
constexpr std::array<NameMatcher, 26> kMatchers =
    MatchersByLetter(std::make_index_sequence<26>{});

// The longest of the 21 names that the text at `p` begins with.
Name NameAt(const char* p) {
  const unsigned letter = static_cast<unsigned char>(p[0]) - unsigned{'A'};
  if (letter >= 26) return {Function::None, 0};
  return kMatchers[letter](p);
}

// The tests' constants: the extended values nearest to the decimals.
constexpr Extended kArcTanhLimit = 0.999999999L;
constexpr Extended kArcSinLimit = 0.999999L;
constexpr Extended kArcCosNearZero = 0.000001L;
constexpr Extended kSmallestLogArgument = 0.00000000001L;  // a double 1e-11 is below it
constexpr Extended kTanMinCos = 0.04L;
// The values given at the domain's edges: doubles, so ±1.570796 is not ±π/2.
constexpr double kArcTanhClamp = 0.999999999;
constexpr double kRightAngle = 1.570796;
constexpr Extended kHalfTurn = 3.141592654L;  // added in extended, not π

// ln 2 and ln 10, the divisors of "LOGDUE" and "LOG": the library's own
// values, worked out once.
const Extended kLnTwo = std::log(2.0L);
const Extended kLnTen = std::log(10.0L);

// e^v; beyond the extended range the unit traps the overflow.
Extended Exp(Extended v) { return numeric::CheckExtended(std::exp(v)); }

// ln v; the logarithm of 0 is the unit's division by zero.
Extended Ln(Extended v) {
  if (v == 0) throw numeric::EZeroDivide();
  return numeric::CheckExtended(std::log(v));
}

// Sine and cosine give 0 from 2^63 on, as the unit's own instructions do.
Extended Sin(Extended v) { return std::fabs(v) >= numeric::kTwoTo63 ? 0 : std::sin(v); }
Extended Cos(Extended v) { return std::fabs(v) >= numeric::kTwoTo63 ? 0 : std::cos(v); }

// The value of `function` at v, in extended precision; a domain error sets
// the flag and gives 0.
Extended Compute(EvalContext& context, Function function, Extended v) {
  switch (function) {
    case Function::ArcTanh: {
      if (v < -kArcTanhLimit) v = -kArcTanhClamp;
      if (v > kArcTanhLimit) v = kArcTanhClamp;
      return 0.5L * Ln((1 + v) / (1 - v));
    }
    case Function::ArcSinh:
      // Literally: for v below about -3e9 the sum cancels to 0.
      return Ln(v + std::sqrt(v * v + 1));
    case Function::ArcCosh:
      if (v < 1) return 0;
      return Ln(v + std::sqrt(v * v - 1));
    case Function::ArcTan:
      return std::atan(v);
    case Function::ArcSin:
      if (std::fabs(v) > 1) return context.Fail();
      if (v > kArcSinLimit) return kRightAngle;
      if (v < -kArcSinLimit) return -kRightAngle;
      return std::atan(v / std::sqrt(1 - v * v));
    case Function::ArcCos: {
      if (std::fabs(v) > 1) return context.Fail();
      if (std::fabs(v) < kArcCosNearZero) return kRightAngle;
      const Extended angle = std::atan(std::sqrt(1 - v * v) / v);
      return v > 0 ? angle : angle + kHalfTurn;
    }
    case Function::LogDue:
      if (v < kSmallestLogArgument) return context.Fail();
      return Ln(v) / kLnTwo;
    case Function::Tronca: {
      // The next lower whole number below 0, even for a whole argument:
      // TRONCA(-3) is -4. Formed in extended, so -2^63 - 1 is exact until
      // it is stored.
      const Extended whole = static_cast<Extended>(numeric::TruncToInt64(v));
      return v < 0 ? whole - 1 : whole;
    }
    case Function::Sinh:
      return (Exp(v) - Exp(-v)) / 2;
    case Function::Cosh:
      return (Exp(v) + Exp(-v)) / 2;
    case Function::Tanh:
      return (Exp(v) - Exp(-v)) / (Exp(v) + Exp(-v));
    case Function::Sqrt:
      if (v < 0) return context.Fail();
      return std::sqrt(v);
    case Function::Fact:
      // The low 32 bits of the truncated argument, read as signed.
      return Factorial(static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(numeric::TruncToInt64(v)))));
    case Function::Sqr:
      return v * v;
    case Function::Sin:
      return Sin(v);
    case Function::Cos:
      return Cos(v);
    case Function::Tan: {
      // The cosine is tested unrounded; no value exceeds about 24.98.
      const Extended cosine = Cos(v);
      if (std::fabs(cosine) <= kTanMinCos) return context.Fail();
      return Sin(v) / cosine;
    }
    case Function::Exp:
      if (std::fabs(v) >= 25) return context.Fail();
      return std::exp(v);
    case Function::Abs:
      return std::fabs(v);
    case Function::Log:
      if (v < kSmallestLogArgument) return context.Fail();
      return Ln(v) / kLnTen;
    case Function::Ln:
      if (v < kSmallestLogArgument) return context.Fail();
      return Ln(v);
    case Function::None:
      break;
  }
  return 0;
}

}  // namespace

// CallFunction = name Factor
double CallFunction(EvalContext& context) {
  const Name name = NameAt(context.cursor);
  if (name.function == Function::None) return context.Fail();
  // Past the name; the character after it is not looked at before the
  // argument's Factor starts there, one level deeper.
  context.cursor += name.length;
  ++context.depth;
  const double v = Factor(context);
  --context.depth;
  const double value = numeric::ToDouble(Compute(context, name.function, v));
  return value;
}

double Factorial(std::int32_t n) {
  // From 1 upward: the same products as n × (n-1)! taken from the bottom,
  // each rounded to double, without a level of recursion per unit of n.
  // From 171 on a product leaves the double range and overflows.
  double product = 1;
  for (std::int64_t k = 1; k <= n; ++k) product = numeric::ToDouble(static_cast<Extended>(product) * k);
  return product;
}

}  // namespace textreader
