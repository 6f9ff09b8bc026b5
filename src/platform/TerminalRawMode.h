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
  // Raw mode again after a restore(), as the constructor set it, for a
  // terminal lent to another program meanwhile; nothing when it is on, or
  // when the descriptor is no terminal.
  void resume();
  bool active() const { return active_; }

 private:
  int fd_;
  std::optional<termios> saved_;  // the settings found at the start
  bool active_ = false;
};

}  // namespace pyx
