// The 21 built-in functions: one table that the check and the evaluator both
// read, so a name cannot be known to one and not to the other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fcalcd {

enum class Function : std::uint8_t {
  None,  // no name
  ArcTanh, ArcSinh, ArcCosh, ArcTan, ArcSin, ArcCos, Tanh, Sinh, Cosh, Tan, Sin, Cos,
  Sqrt, Sqr, Exp, LogDue, Log, Ln, Abs, Fact, Tronca,
};

struct FunctionName {
  std::string_view name;  // upper case, 2 to 7 letters, never 1 or 5
  Function function;
};

// The names in the check's order. A candidate of a given length can equal
// only one name, so the order does not change what the check finds; the
// evaluator takes the longest name the text begins with, whatever the order.
inline constexpr std::array<FunctionName, 21> kFunctionNames = {{
    {"ARCTANH", Function::ArcTanh}, {"ARCSINH", Function::ArcSinh},
    {"ARCCOSH", Function::ArcCosh}, {"ARCTAN", Function::ArcTan},
    {"ARCSIN", Function::ArcSin},   {"ARCCOS", Function::ArcCos},
    {"TANH", Function::Tanh},       {"SINH", Function::Sinh},
    {"COSH", Function::Cosh},       {"TAN", Function::Tan},
    {"SIN", Function::Sin},         {"COS", Function::Cos},
    {"SQRT", Function::Sqrt},       {"SQR", Function::Sqr},
    {"EXP", Function::Exp},         {"LOGDUE", Function::LogDue},
    {"LOG", Function::Log},         {"LN", Function::Ln},
    {"ABS", Function::Abs},         {"FACT", Function::Fact},
    {"TRONCA", Function::Tronca},
}};

// The name of a function as the formula writes it; empty for None.
constexpr std::string_view NameOf(Function function) {
  for (const FunctionName& entry : kFunctionNames)
    if (entry.function == function) return entry.name;
  return {};
}

}  // namespace fcalcd
