// Formula bytes: checked, then given their hint and suggestion.
//
// Holds for every input: an accepted formula gets no hint and no
// suggestion; a rejected one gets a hint of some kind, with an Italian text
// in valid UTF-8 and an English one in printable ASCII; a suggestion, when
// there is one, is accepted by the check; asking again gives the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/fcalcd.h"
#include "help/formula_hint.h"

namespace {

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "fuzz_hint: %s (formula of %zu bytes)\n", what, text.size());
  std::abort();
}

bool PrintableAscii(const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Well-formed UTF-8 without control characters (the texts are one line).
bool OneLineUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80                    ? 1
                         : byte >= 0xC2 && byte <= 0xDF ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3
                         : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size() || (length == 1 && byte < 0x20)) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  const help::Hint hint = help::HintFor(formula);

  if (formula.Accepted()) {
    if (hint.kind != help::HintKind::None || !hint.italian.empty() || !hint.english.empty())
      Fail("an accepted formula gets a hint", text);
    if (hint.suggestion || help::SuggestionFor(formula))
      Fail("an accepted formula gets a suggestion", text);
    return 0;
  }

  if (hint.kind == help::HintKind::None) Fail("a rejected formula gets no hint", text);
  if (hint.italian.empty() || hint.english.empty()) Fail("a hint without its texts", text);
  if (!OneLineUtf8(hint.italian)) Fail("the Italian text is no line of UTF-8", text);
  if (!PrintableAscii(hint.english)) Fail("the English text is not printable ASCII", text);

  if (hint.suggestion && !fcalcd::CheckSyntax(*hint.suggestion).Accepted())
    Fail("the suggestion is rejected by the check", text);
  if (hint.suggestion != help::SuggestionFor(formula))
    Fail("the hint's suggestion differs from the suggestion alone", text);
  return 0;
}
