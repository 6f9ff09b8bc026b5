#pragma once

#include <memory>
#include <optional>

#include "model/ConsoleMode.h"
#include "platform/TerminalDevice.h"
#include "platform/TerminalRawMode.h"
#include "platform/TerminalSignals.h"
#include "screen/Console.h"
#include "screen/CursesDisplay.h"
#include "screen/Layout.h"
#include "screen/LocalConsole.h"
#include "screen/TerminalKeyboard.h"

namespace pyx {

// The console of a run of PYX, with everything it holds of the terminal: the
// keyboard in raw mode, the watched signals, and for the local screen the
// curses display; for the ANSI modes an AnsiConsole on the output descriptor
// as start-up left it (the standard output, or the serial device re-opened
// onto it).
//
// main chooses the keyboard first (TerminalDevice::chooseKeyboard, before -C1
// or -C2 re-open the standard input), opens the session after start-up, and
// keeps it in a scope that its exception handlers leave or call restore() in:
// the terminal is given back on every way out.
//
// The local screen is as large as the terminal (80 x 25 at the least; a smaller
// terminal gets the display's notice until it is resized), and takes each new
// size of the terminal at once; `fixedSize` keeps it at that size instead, at
// the top left of the terminal. The ANSI modes are 80 x 25 whatever the size.
//
// The local console lends the terminal to a program the sysop starts from the
// list (Console::handOverTerminal) by giving it back for that time.
class ConsoleSession {
 public:
  // Throws TerminalError when the local screen cannot be shown. `charset` is
  // how the ANSI modes spell characters; the local screen shows them itself.
  ConsoleSession(ConsoleMode mode, TerminalDevice keyboard, int outputFd = 1,
                 AnsiCharset charset = AnsiCharset::Cp437,
                 std::optional<Layout> fixedSize = std::nullopt);
  ~ConsoleSession() { restore(); }
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  Console& console() { return *console_; }

  // Shows what is drawn, leaves curses and puts the terminal settings back.
  // Safe to call more than once; the console must not be used afterwards.
  void restore();

 private:
  // The local screen takes the terminal's size as it is now, drawn again
  // where that is another.
  void takeTerminalSize();

  // Declared in the order of building; destroyed the other way round.
  TerminalDevice keyboardDevice_;
  TerminalSignals signals_;
  TerminalRawMode rawMode_;
  std::unique_ptr<CursesDisplay> display_;
  TerminalKeyboard keyboard_;
  std::unique_ptr<Console> console_;
  LocalConsole* localConsole_ = nullptr;  // console_, on the local screen
  std::optional<Layout> fixedSize_;
};

}  // namespace pyx
