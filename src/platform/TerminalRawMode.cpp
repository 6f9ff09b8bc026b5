/*
 * Settings found at construction serve both directions: raw mode is derived from them and
 * restore() writes them back, while active_ turns a repeated call into nothing.
 */
#include "platform/TerminalRawMode.h"

#include <cerrno>

namespace pyx {

namespace {

// tcsetattr is interrupted by signals like any other call.
void setAttributes(int fd, const termios& settings) {
  while (::tcsetattr(fd, TCSAFLUSH, &settings) != 0 && errno == EINTR) {
  }
}

}  // namespace

TerminalRawMode::TerminalRawMode(int fd) : fd_(fd) {
  termios original{};
  // On failure saved_ stays empty and active_ false, so resume() and restore() both return at
  // once.
  if (::tcgetattr(fd, &original) != 0) return;
  saved_ = original;
  resume();
}

void TerminalRawMode::restore() {
  if (!active_) return;
  setAttributes(fd_, *saved_);
  active_ = false;
}

void TerminalRawMode::resume() {
  if (!saved_ || active_) return;
  termios raw = *saved_;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  setAttributes(fd_, raw);
  active_ = true;
}

}  // namespace pyx
