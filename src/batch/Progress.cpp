/*
 * Rewrites one terminal line with carriage returns, keeping the text's width so that erasing
 * blanks exactly that much and a repeat prints nothing.
 */
#include "batch/Progress.h"

#include <ostream>
#include <string>

namespace pyx {

void Progress::area(std::size_t n) {
  if (!shown_) return;
  const std::string text = "area " + std::to_string(n) + " of " + std::to_string(areas_);
  err_ << '\r' << text << std::flush;
  width_ = text.size();
}

void Progress::finish() {
  if (!shown_ || width_ == 0) return;
  err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace pyx
