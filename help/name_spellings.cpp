#include "name_spellings.h"

#include <algorithm>
#include <array>

#include "engine/function_names.h"

namespace help {
namespace {

struct Spelling {
  std::string_view typed;
  std::string_view meant;
};

// Other spellings of the 21 names, with where users have them from.
constexpr Spelling kSpellings[] = {
    // Italian schoolbooks: "seno", "tangente", and Sh, Ch, Th for the
    // hyperbolic functions.
    {"SEN", "SIN"},
    {"SENH", "SINH"},
    {"ARCSEN", "ARCSIN"},
    {"ARCSENH", "ARCSINH"},
    {"TG", "TAN"},
    {"TGH", "TANH"},
    {"ARCTG", "ARCTAN"},
    {"ARCTGH", "ARCTANH"},
    {"SH", "SINH"},
    {"CH", "COSH"},
    {"TH", "TANH"},
    // Calculators and programming languages.
    {"ASIN", "ARCSIN"},
    {"ACOS", "ARCCOS"},
    {"ATAN", "ARCTAN"},
    {"ASINH", "ARCSINH"},
    {"ACOSH", "ARCCOSH"},
    {"ATANH", "ARCTANH"},
    // The window's own list of functions writes log2(x); LOG is base 10.
    {"LOG2", "LOGDUE"},
    {"LOG10", "LOG"},
};

struct Constant {
  std::string_view typed;
  KnownWord::Kind kind;
};

constexpr Constant kConstants[] = {
    {"PI", KnownWord::Pi},
    {"PIGRECO", KnownWord::Pi},  // "pi greco", as Italian says it
    {"E", KnownWord::E},
};

// Functions that exist elsewhere but not here. One edit away from a name of
// ours (COT from COS, COTH from COSH, ARCCOT from ARCCOS), they would be
// "corrected" into a different function.
constexpr std::string_view kNotHere[] = {
    "COT", "COTG", "CTG", "COTH", "ARCCOT", "ARCCOTG", "SEC", "CSC", "COSEC", "SGN",
};

bool StartsWith(std::string_view text, std::size_t at, std::string_view word) {
  return text.substr(at, word.size()) == word;
}

// A spelling that ends in a digit must not run on into a number: LOG2(X)
// is LOGDUE(X), but LOG20 is LOG of 20.
bool EndsCleanly(std::string_view text, std::size_t end, std::string_view word) {
  const char last = word.back();
  if (last < '0' || last > '9' || end >= text.size()) return true;
  const char after = text[end];
  return !(after >= '0' && after <= '9') && after != '.' && after != ',';
}

// Optimal string alignment distance: insertions, deletions, changes and
// swaps of two neighbours, each costing 1. The words are a few letters.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  constexpr std::size_t kMax = 16;
  if (a.size() >= kMax || b.size() >= kMax) return kMax;
  std::size_t d[kMax][kMax];
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The nearest of the 21 names to `word`, if near enough; the first in table
// order on a tie. A word of one or two letters is near none: one edit
// makes almost any of them a name (N, IN, TN), and a lone letter is more
// likely a variable the language lacks.
std::string_view NearestName(std::string_view word) {
  if (word.size() < 3) return {};
  const std::size_t allowed = word.size() <= 4 ? 1 : 2;
  std::string_view best;
  std::size_t bestDistance = allowed + 1;
  for (const fcalcd::FunctionName& entry : fcalcd::kFunctionNames) {
    const std::size_t distance = EditDistance(word, entry.name);
    if (distance < bestDistance) {
      best = entry.name;
      bestDistance = distance;
    }
  }
  return best;
}

bool NotHere(std::string_view word) {
  return std::find(std::begin(kNotHere), std::end(kNotHere), word) != std::end(kNotHere);
}

KnownWord NearWordAt(std::string_view upper, std::size_t at) {
  const std::string_view run = LetterRunAt(upper, at);
  // No name has more than 7 letters, so a run of more than 9 is near none.
  if (run.empty() || run.size() > 9 || NotHere(run)) return {};
  const bool endsInX = run.size() > 1 && run.back() == 'X';
  const std::string_view shorter = endsInX ? run.substr(0, run.size() - 1) : run;
  if (NotHere(shorter)) return {};
  for (const std::string_view word : {shorter, run}) {
    const std::string_view name = NearestName(word);
    if (!name.empty()) return {KnownWord::Near, word, name};
  }
  return {};
}

}  // namespace

std::string_view LetterRunAt(std::string_view upper, std::size_t at) {
  if (at >= upper.size()) return {};
  std::size_t end = at;
  while (end < upper.size() && upper[end] >= 'A' && upper[end] <= 'Z') ++end;
  return upper.substr(at, end - at);
}

KnownWord KnownWordAt(std::string_view upper, std::size_t at) {
  KnownWord found;
  const auto consider = [&](std::string_view word, KnownWord::Kind kind, std::string_view meant) {
    if (word.size() > found.typed.size() && StartsWith(upper, at, word) &&
        EndsCleanly(upper, at + word.size(), word))
      found = {kind, upper.substr(at, word.size()), meant};
  };
  for (const fcalcd::FunctionName& entry : fcalcd::kFunctionNames)
    consider(entry.name, KnownWord::Function, entry.name);
  for (const Spelling& spelling : kSpellings)
    consider(spelling.typed, KnownWord::Spelling, spelling.meant);
  for (const Constant& constant : kConstants) consider(constant.typed, constant.kind, {});

  // E followed by more letters than an X (e times x) is more likely a
  // misspelt name: ESP(X).
  const std::string_view run = LetterRunAt(upper, at);
  const bool loneE = found.kind == KnownWord::E && run.size() > 1 && run != "EX";
  if (found.kind == KnownWord::Nothing || loneE) {
    const KnownWord near = NearWordAt(upper, at);
    if (near.kind != KnownWord::Nothing) return near;
  }
  return found;
}

}  // namespace help
