// User text on its way to a terminal. Bytes a terminal acts on (an escape
// sequence that retitles the window or moves the cursor, a carriage return
// that overwrites the line) are shown as escapes instead, so that what a
// user typed or piped in is seen, never obeyed.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

// The length of the UTF-8 sequence starting at `at` and its code point; 0
// when no valid sequence starts there (a stray continuation byte, a
// truncated, overlong or surrogate sequence, a code point beyond U+10FFFF).
std::size_t DecodeUtf8(const std::string& text, std::size_t at, char32_t& codePoint);

// `text` read as UTF-8, with every control character (C0, DEL, C1) written
// as the escapes of its bytes ("\t", "\n", "\r", otherwise "\xNN") and
// every byte that begins no valid UTF-8 sequence as its own escape. Anything
// else (printable ASCII, any other character) stays as it is, so ordinary
// text comes out byte for byte; a backslash too.
std::string TerminalText(const std::string& text);

}  // namespace cli
