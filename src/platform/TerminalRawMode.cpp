/*
 * The constructor keeps the settings it found in saved_ and restore() writes them back once; an
 * empty saved_ means there is nothing to undo.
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
  if (::tcgetattr(fd, &original) != 0) return;
  termios raw = original;
  ::cfmakeraw(&raw);
  // A blocking read() returns once one byte is there, with no timeout.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  setAttributes(fd, raw);
  saved_ = original;
}

void TerminalRawMode::restore() {
  if (!saved_) return;
  setAttributes(fd_, *saved_);
  saved_.reset();
}

}  // namespace pyx
