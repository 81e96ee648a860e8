// The 21 built-in functions. A name at the cursor is matched against the
// table, longest names first, and its argument is one Factor. Each function
// works in extended precision and its value is rounded to double once. A
// domain error sets the evaluation's flag and gives 0; overflow, division by
// zero and invalid operations that no test keeps away are the run time's.
#include <array>
#include <cmath>
#include <string_view>

#include "eval_context.h"
#include "extended.h"

namespace fcalcd {
namespace {

using platform::Extended;

enum class Function : std::uint8_t {
  ArcTanh, ArcSinh, ArcCosh, ArcTan, ArcSin, ArcCos, LogDue, Tronca, Sinh, Cosh, Tanh,
  Sqrt, Fact, Sqr, Sin, Cos, Tan, Exp, Abs, Log, Ln,
};

struct FunctionEntry {
  std::string_view name;
  Function function;
};

// Longer names first, so the name found is the longest one the text begins
// with: "ARCSINH" before "ARCSIN" before "SIN", "SQRT" before "SQR", "LOGDUE"
// before "LOG". Within one length the order does not matter.
constexpr std::array<FunctionEntry, 21> FunctionTable = {{
    {"ARCTANH", Function::ArcTanh}, {"ARCSINH", Function::ArcSinh},
    {"ARCCOSH", Function::ArcCosh}, {"ARCTAN", Function::ArcTan},
    {"ARCSIN", Function::ArcSin},   {"ARCCOS", Function::ArcCos},
    {"LOGDUE", Function::LogDue},   {"TRONCA", Function::Tronca},
    {"SINH", Function::Sinh},       {"COSH", Function::Cosh},
    {"TANH", Function::Tanh},       {"SQRT", Function::Sqrt},
    {"FACT", Function::Fact},       {"SQR", Function::Sqr},
    {"SIN", Function::Sin},         {"COS", Function::Cos},
    {"TAN", Function::Tan},         {"EXP", Function::Exp},
    {"ABS", Function::Abs},         {"LOG", Function::Log},
    {"LN", Function::Ln},
}};

// The table's entries by first letter, in table order, so a name is looked
// for only among those that can match.
struct Candidates {
  std::size_t count = 0;
  std::array<std::uint8_t, FunctionTable.size()> entries{};
};
constexpr std::array<Candidates, 26> MakeCandidatesByLetter() {
  std::array<Candidates, 26> byLetter{};
  for (std::size_t i = 0; i < FunctionTable.size(); ++i) {
    Candidates& c = byLetter[static_cast<std::size_t>(FunctionTable[i].name[0] - 'A')];
    c.entries[c.count++] = static_cast<std::uint8_t>(i);
  }
  return byLetter;
}
constexpr std::array<Candidates, 26> CandidatesByLetter = MakeCandidatesByLetter();

// The tests' constants: the extended values nearest to the decimals.
constexpr Extended kArcTanhLimit = 0.999999999L;
constexpr Extended kArcSinLimit = 0.999999L;
constexpr Extended kArcCosNearZero = 0.000001L;
constexpr Extended kSmallestLogArgument = 0.00000000001L;  // a double 1e-11 is below it
constexpr Extended kTanMinCos = 0.04L;
constexpr Extended kTwoTo63 = 9223372036854775808.0L;
// The values given at the domain's edges: doubles, so ±1.570796 is not ±π/2.
constexpr double kArcTanhClamp = 0.999999999;
constexpr double kRightAngle = 1.570796;
constexpr Extended kHalfTurn = 3.141592654L;  // added in extended, not π

// Whether the text at the cursor begins with `name`; past the end the text
// reads as "$", which no name holds.
bool NameAt(const EvalContext& context, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (context.At(context.position + i) != name[i]) return false;
  return true;
}

// e^v; beyond the extended range the unit traps the overflow.
Extended Exp(Extended v) { return platform::CheckExtended(std::exp(v)); }

// ln v; the logarithm of 0 is the unit's division by zero.
Extended Ln(Extended v) {
  if (v == 0) throw platform::EZeroDivide();
  return platform::CheckExtended(std::log(v));
}

// Sine and cosine give 0 from 2^63 on, as the unit's own instructions do.
Extended Sin(Extended v) { return std::fabs(v) >= kTwoTo63 ? 0 : std::sin(v); }
Extended Cos(Extended v) { return std::fabs(v) >= kTwoTo63 ? 0 : std::cos(v); }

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
      return Ln(v) / Ln(2);
    case Function::Tronca: {
      // The next lower whole number below 0, even for a whole argument:
      // TRONCA(-3) is -4. Formed in extended, so -2^63 - 1 is exact until
      // it is stored.
      const Extended whole = static_cast<Extended>(platform::TruncToInt64(v));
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
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(platform::TruncToInt64(v)))));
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
      return Ln(v) / Ln(10);
    case Function::Ln:
      if (v < kSmallestLogArgument) return context.Fail();
      return Ln(v);
  }
  return 0;
}

}  // namespace

// CallFunction = name Factor
bool CallFunction(EvalContext& context, double& value) {
  if (context.current < 'A' || context.current > 'Z') return false;
  const Candidates& candidates = CandidatesByLetter[static_cast<std::size_t>(context.current - 'A')];
  for (std::size_t k = 0; k < candidates.count; ++k) {
    const FunctionEntry& entry = FunctionTable[candidates.entries[k]];
    if (!NameAt(context, entry.name)) continue;
    // Onto the name's last letter, then past it; the character after the
    // name is not looked at before the argument's Factor starts there.
    context.position += entry.name.size() - 1;
    NextChar(context);
    const double v = Factor(context);
    value = RoundToDouble(Compute(context, entry.function, v));
    return true;
  }
  return false;
}

double Factorial(std::int32_t n) {
  // From 1 upward: the same products as n × (n-1)! taken from the bottom,
  // each rounded to double, without a level of recursion per unit of n.
  // From 171 on a product leaves the double range and overflows.
  double product = 1;
  for (std::int64_t k = 1; k <= n; ++k) product = RoundToDouble(static_cast<Extended>(product) * k);
  return product;
}

}  // namespace fcalcd
