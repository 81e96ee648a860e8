#include "rejection_text.h"

#include <cstdio>

namespace cli {

namespace {

// The length of the UTF-8 sequence starting at `at` and its code point; 0
// when no valid sequence starts there (a stray continuation byte, a
// truncated, overlong or surrogate sequence, a code point beyond U+10FFFF).
std::size_t DecodeUtf8(const std::string& text, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

std::string ByteEscape(unsigned char c) {
  if (c == '\t') return "\\t";
  if (c == '\n') return "\\n";
  if (c == '\r') return "\\r";
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  return escape;
}

// C0 and C1 controls and DEL have no face of their own.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

// The character of `length` bytes at `at`, as the line shows it.
std::string ShownCharacter(const std::string& text, std::size_t at, std::size_t length,
                           char32_t codePoint) {
  std::string shown = "'";
  if (length == 0) {
    shown += ByteEscape(static_cast<unsigned char>(text[at]));
  } else if (IsControl(codePoint)) {
    for (std::size_t i = 0; i < length; ++i)
      shown += ByteEscape(static_cast<unsigned char>(text[at + i]));
  } else {
    shown.append(text, at, length);
  }
  shown += "'";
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
