#include "rejection_text.h"

#include <cstdio>

#include "terminal_text.h"

namespace cli {

namespace {

// The character of `length` bytes at `at`, as the line shows it.
std::string ShownCharacter(const std::string& text, std::size_t at, std::size_t length,
                           char32_t codePoint) {
  // A byte that begins no character is shown alone.
  std::string shown = "'" + TerminalText(text.substr(at, length == 0 ? 1 : length)) + "'";
  if (codePoint >= 0x80 && length > 0) {
    char code[16];
    std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(codePoint));
    shown += code;
  }
  return shown;
}

}  // namespace

std::string RejectionLine(const std::string& formula, const fcalcd::Rejection& rejection) {
  switch (rejection.kind) {
    case fcalcd::Rejection::None:
      return "";
    case fcalcd::Rejection::Unbalanced:
      return "brackets do not balance";
    case fcalcd::Rejection::Empty:
      return "empty formula";
    case fcalcd::Rejection::AtCharacter:
      break;
  }
  // Characters up to the byte the scan stopped at; a sequence that would
  // run past that byte is not taken as one character.
  const std::size_t stop = rejection.position - 1;
  std::size_t characters = 1;
  std::size_t at = 0;
  char32_t codePoint = 0;
  while (at < stop) {
    const std::size_t length = DecodeUtf8(formula, at, codePoint);
    at += (length == 0 || at + length > stop) ? 1 : length;
    ++characters;
  }
  const std::size_t length = DecodeUtf8(formula, stop, codePoint);
  return "at character " + std::to_string(characters) + ": " +
         ShownCharacter(formula, stop, length, codePoint);
}

}  // namespace cli
