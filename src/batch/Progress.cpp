#include "batch/Progress.h"

#include <ostream>
#include <string>

namespace pyx {

namespace {

// Reading files is quick; the line is written again only every so many.
constexpr std::size_t kFilesPerShowing = 64;

}  // namespace

void Progress::area(std::size_t n) {
  if (!shown_) return;
  show("area " + std::to_string(n) + " of " + std::to_string(areas_));
}

void Progress::reading(std::size_t n, std::size_t files) {
  if (!shown_ || (n != 1 && n != files && n - lastShown_ < kFilesPerShowing)) return;
  lastShown_ = n;
  show("reading file " + std::to_string(n) + " of " + std::to_string(files));
}

void Progress::show(const std::string& text) {
  // A shorter text leaves nothing of the longer one before it.
  const std::size_t blanks = width_ > text.size() ? width_ - text.size() : 0;
  err_ << '\r' << text << std::string(blanks, ' ') << std::flush;
  width_ = text.size() + blanks;
}

void Progress::finish() {
  if (!shown_ || width_ == 0) return;
  err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace pyx
