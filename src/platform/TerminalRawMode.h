#pragma once

#include <termios.h>

#include <optional>

namespace pyx {

// Puts a terminal into raw mode (no echo, no line editing, no signals from
// Ctrl-C or Ctrl-Z, no translation of CR) and puts back the settings it found,
// when destroyed or earlier through restore(), so that every way out of the
// program, including a caught fatal error, leaves the sysop's shell usable.
// A descriptor that is no terminal is left alone.
class TerminalRawMode {
 public:
  explicit TerminalRawMode(int fd);
  ~TerminalRawMode() { restore(); }
  TerminalRawMode(const TerminalRawMode&) = delete;
  TerminalRawMode& operator=(const TerminalRawMode&) = delete;

  // Safe to call more than once.
  void restore();
  bool active() const { return saved_.has_value(); }

 private:
  int fd_;
  std::optional<termios> saved_;
};

}  // namespace pyx
