// The benchmarks' sum: eight terms that the check accepts on their own,
// cycled to the length asked for, so the sum is accepted too. At 300
// characters it is "the 300-character sum" of the README's tables.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace bench {

inline constexpr std::array<const char*, 8> kTerms = {
    "SIN(X)",      "X^(2)",    "3*X",          "LN(ABS(X)+1)",
    "EXP(0-X/10)", "COS(X/2)", "SQRT(ABS(X))", "ARCTAN(X)",
};

// The terms cycled from term `first`, at least `length` characters long.
inline std::string SumOfTerms(std::size_t length, std::size_t first = 0) {
  std::string sum = kTerms[first % kTerms.size()];
  for (std::size_t i = first + 1; sum.size() < length; ++i) {
    sum += '+';
    sum += kTerms[i % kTerms.size()];
  }
  return sum;
}

}  // namespace bench
