#pragma once

#include <string_view>

namespace pyx {

// The longest line PYX reads; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLine = 255;

// Calls `take(line)` for each line of a text file's contents: lines end in
// CR LF or LF alone, a Ctrl-Z byte ends the file, and each line is cut to 255
// characters. `take` returns false to stop early.
template <typename Take>
void forEachLine(std::string_view text, Take&& take) {
  if (const auto eof = text.find('\x1A'); eof != std::string_view::npos) text = text.substr(0, eof);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!take(line.substr(0, kMaxLine))) return;
    if (lastLine) return;
    pos = end + 1;
  }
}

}  // namespace pyx
