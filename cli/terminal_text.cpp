/*
 * Turns text of any origin into something a terminal shows without acting on it. TerminalText
 * walks the bytes, copies printable ASCII directly and asks DecodeUtf8 about the rest; ill-formed
 * bytes and control characters go out through ByteEscape, other valid characters unchanged.
 * RejectionLine counts characters with the same decoder.
 */
#include "terminal_text.h"

#include <cstdio>

namespace cli {

namespace {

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

}  // namespace

// On a return of 0, codePoint may hold part of a value, so callers test the length first.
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
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  // min catches overlong forms that the lead byte lets through: E0 80 AF yields 0x2F, below 0x800.
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

std::string TerminalText(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Printable ASCII, nearly all of any text, goes through unexamined.
    if (byte >= 0x20 && byte < 0x7F) {
      shown += text[at++];
      continue;
    }
    char32_t codePoint = 0;
    const std::size_t length = DecodeUtf8(text, at, codePoint);
    if (length == 0) {
      shown += ByteEscape(byte);
      ++at;
      continue;
    }
    if (IsControl(codePoint)) {
      // U+0085 is the bytes C2 85 and comes out as \xC2\x85.
      for (std::size_t i = 0; i < length; ++i)
        shown += ByteEscape(static_cast<unsigned char>(text[at + i]));
    } else {
      shown.append(text, at, length);
    }
    at += length;
  }
  return shown;
}

}  // namespace cli
