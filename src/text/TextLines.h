#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pyx {

// The longest line PYX reads; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLine = 255;

// A line limit that keeps every line whole.
inline constexpr std::size_t kWholeLines = std::string_view::npos;

// Splits a text file's contents into lines as they arrive in pieces: lines end
// in CR LF or LF alone, a Ctrl-Z byte ends the file, and each line is cut to
// `maxLine` characters (255 unless kWholeLines asks for whole lines). A line
// may span pieces; only its first characters are held. What follows the
// Ctrl-Z, the Ctrl-Z included, is kept apart as the file's tail.
class LineSplitter {
 public:
  explicit LineSplitter(std::size_t maxLine = kMaxLine)
      : maxLine_(maxLine), held_(maxLine == kWholeLines ? kWholeLines : maxLine + 1) {}

  // Calls `onLine(line)` for every line the piece completes.
  template <typename OnLine>
  void feed(std::string_view piece, OnLine&& onLine);
  // The end of the file: the last line, when it has no line end.
  template <typename OnLine>
  void finish(OnLine&& onLine);

  // The bytes from the Ctrl-Z that ended the file on; empty without one.
  const std::string& tail() const { return tail_; }

 private:
  template <typename OnLine>
  void endLine(OnLine&& onLine);

  std::size_t maxLine_;
  // One more than a line keeps, so that a CR just after the last character
  // kept is still seen as part of the line end.
  std::size_t held_;
  std::string line_;
  std::string tail_;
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
  if (ended_) {
    tail_ += piece;
    return;
  }
  if (const auto eof = piece.find('\x1A'); eof != std::string_view::npos) {
    tail_ = piece.substr(eof);
    piece = piece.substr(0, eof);
    ended_ = true;
  }
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    if (line_.length() < held_) line_ += part.substr(0, held_ - line_.length());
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
  onLine(line.substr(0, maxLine_));
  line_.clear();
  started_ = false;
}

}  // namespace pyx
