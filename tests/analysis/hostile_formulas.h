// Formulas the field holds (at most 32,767 characters, each accepted by the
// check) that are built to hurt whatever walks a formula's tree: nested as
// deep as the field allows, or wide enough that the product rule and the
// algebra's normal forms grow fast. The stack test runs the study and the
// derivatives on them on the study's own stack; study_cancel_bench times how
// soon a cancelled study on them returns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace hostile {

// The field's limit (teacher_form.h's kMaxFormulaLength, repeated here so
// the table needs no library).
inline constexpr std::size_t kFieldLength = 32767;

struct Case {
  const char* name;
  std::string text;
};

// `open` `levels` times, then `middle`, then `close` as many times.
inline std::string Nested(const std::string& open, std::size_t levels, const std::string& middle,
                          const std::string& close) {
  std::string text;
  text.reserve(levels * (open.size() + close.size()) + middle.size());
  for (std::size_t i = 0; i < levels; ++i) text += open;
  text += middle;
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

// As many levels as the field holds.
inline std::size_t LevelsWithin(const std::string& open, const std::string& middle,
                                const std::string& close) {
  return (kFieldLength - middle.size()) / (open.size() + close.size());
}

// `first` followed by `step` as many times as the field holds.
inline std::string Repeated(const std::string& first, const std::string& step,
                            std::size_t length = kFieldLength) {
  std::string text = first;
  while (text.size() + step.size() <= length) text += step;
  return text;
}

// SIN(1*X)+SIN(2*X)+... with `terms` terms, joined by `join`.
inline std::string SinesOf(std::size_t terms, const std::string& join, const std::string& shift) {
  std::string text;
  for (std::size_t k = 1; k <= terms; ++k) {
    if (k > 1) text += join;
    text += "SIN(" + std::to_string(k) + shift + ")";
  }
  return text;
}

// X^(first)+X^(first+1)+... as long as the field holds.
inline std::string PowersOf(int first) {
  std::string text = "X^(" + std::to_string(first) + ")";
  for (int k = first + 1;; ++k) {
    const std::string term = "+X^(" + std::to_string(k) + ")";
    if (text.size() + term.size() > kFieldLength) return text;
    text += term;
  }
}

inline std::vector<Case> Cases() {
  std::vector<Case> cases;
  // X^(X)^(X)...: 8,191 powers, each a level deeper.
  cases.push_back({"tower", Repeated("X", "^(X)")});
  cases.push_back({"parentheses", Nested("(", LevelsWithin("(", "X", ")"), "X", ")")});
  cases.push_back({"nested_sin", Nested("SIN(", LevelsWithin("SIN(", "X", ")"), "X", ")")});
  cases.push_back({"nested_exp", Nested("EXP(", LevelsWithin("EXP(", "X", ")"), "X", ")")});
  // Shallow enough for GiNaC: its derivatives are worked out in full.
  cases.push_back({"nested_sin_140", Nested("SIN(", 140, "X", ")")});
  cases.push_back({"sum_of_900_sines", SinesOf(900, "+", "*X")});
  cases.push_back({"product_of_60_sines", SinesOf(60, "*", "+X")});
  // X^(2)+X^(3)+...: the derivative is a sum as long, written back.
  cases.push_back({"sum_of_powers", PowersOf(2)});
  // As the CLI's tests make it: within the length the study differentiates,
  // and as long as the field holds.
  cases.push_back({"long_sum_10000", Repeated("SIN(X)", "+X-X", 10'000)});
  cases.push_back({"long_sum", Repeated("SIN(X)", "+X-X")});
  // Negations and reciprocals nest in the reading without brackets to
  // count.
  cases.push_back({"negations", Nested("X-(-", LevelsWithin("X-(-", "X", ")"), "X", ")")});
  cases.push_back({"reciprocals", Nested("1/(1+", LevelsWithin("1/(1+", "X", ")"), "X", ")")});
  return cases;
}

}  // namespace hostile
