#include "line_reader.h"

namespace cli {

bool LineReader::Next(std::string& line, bool& cut) {
  line.clear();
  cut = false;
  int c = getc_unlocked(stream_);
  if (c == EOF) return false;
  // One byte of the line beyond the limit is kept for a moment, so that a
  // "\r" ending a line of exactly the limit is still taken as its end.
  for (; c != EOF && c != '\n'; c = getc_unlocked(stream_)) {
    if (line.size() <= kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      cut = true;
  }
  if (!line.empty() && line.back() == '\r' && !cut) line.pop_back();
  if (line.size() > kMaxLineBytes) {
    line.resize(kMaxLineBytes);
    cut = true;
  }
  return true;
}

}  // namespace cli
