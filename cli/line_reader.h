// Lines of a stream, one at a time, as eval reads its x values.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace cli {

// The longest line kept whole. Far more than any number text needs; a line
// beyond it is kept only to this length, and the rest of it is read and
// dropped, so no input, however it is shaped, holds more in memory.
inline constexpr std::size_t kMaxLineBytes = 4096;

class LineReader {
public:
  explicit LineReader(std::FILE* stream) : stream_(stream) {}

  // The next line without its end ("\n" or "\r\n"; the last line may have
  // none), `cut` set when it was longer than kMaxLineBytes. False at the end
  // of the input or when reading failed (Failed tells which).
  bool Next(std::string& line, bool& cut);

  bool Failed() const { return std::ferror(stream_) != 0; }

private:
  std::FILE* stream_;
};

}  // namespace cli
