#pragma once

#include <string>
#include <string_view>

namespace pyx {

// The longest line PYX reads; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLine = 255;

// Splits a text file's contents into lines as they arrive in pieces: lines end
// in CR LF or LF alone, a Ctrl-Z byte ends the file, and each line is cut to
// 255 characters. A line may span pieces; only its first characters are held.
class LineSplitter {
 public:
  // Calls `onLine(line)` for every line the piece completes.
  template <typename OnLine>
  void feed(std::string_view piece, OnLine&& onLine);
  // The end of the file: the last line, when it has no line end.
  template <typename OnLine>
  void finish(OnLine&& onLine);

 private:
  template <typename OnLine>
  void endLine(OnLine&& onLine);

  // One more than a line keeps, so that a CR just after the 255th character
  // is still seen as part of the line end.
  static constexpr std::size_t kHeld = kMaxLine + 1;

  std::string line_;
  bool started_ = false;  // some byte of the current line has arrived
  bool ended_ = false;    // a Ctrl-Z came: the rest is no part of the file
};

// Calls `onLine(line)` for each line of a text file's whole contents, by the
// rules of LineSplitter.
template <typename OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
  LineSplitter lines;
  lines.feed(text, onLine);
  lines.finish(onLine);
}

template <typename OnLine>
void LineSplitter::feed(std::string_view piece, OnLine&& onLine) {
  if (ended_) return;
  if (const auto eof = piece.find('\x1A'); eof != std::string_view::npos) {
    piece = piece.substr(0, eof);
    ended_ = true;
  }
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    if (line_.length() < kHeld) line_ += part.substr(0, kHeld - line_.length());
    started_ = started_ || !part.empty();
    if (end == std::string_view::npos) break;
    started_ = true;
    endLine(onLine);
    piece.remove_prefix(end + 1);
  }
}

template <typename OnLine>
void LineSplitter::finish(OnLine&& onLine) {
  if (started_) endLine(onLine);
}

template <typename OnLine>
void LineSplitter::endLine(OnLine&& onLine) {
  std::string_view line = line_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  onLine(line.substr(0, kMaxLine));
  line_.clear();
  started_ = false;
}

}  // namespace pyx
