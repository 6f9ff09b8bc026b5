#include "screen/ConsoleSession.h"

#include <unistd.h>

#include "screen/AnsiConsole.h"
#include "screen/LocalConsole.h"

namespace pyx {

namespace {

// The local screen is drawn on the terminal the sysop sits at: the standard
// output when it is one, else the keyboard's terminal.
int localScreenFd(const TerminalDevice& keyboard, int outputFd) {
  if (::isatty(outputFd) == 1 || !keyboard.isTerminal()) return outputFd;
  return keyboard.fd();
}

}  // namespace

ConsoleSession::ConsoleSession(ConsoleMode mode, TerminalDevice keyboard, int outputFd,
                               AnsiCharset charset)
    : keyboardDevice_(std::move(keyboard)),
      rawMode_(keyboardDevice_.fd()),
      keyboard_(keyboardDevice_.fd(), &signals_) {
  if (mode == ConsoleMode::Local) {
    // Built after the raw mode, so that leaving curses comes back to it and
    // the raw mode's restore then brings back the settings found at start.
    const int screenFd = localScreenFd(keyboardDevice_, outputFd);
    display_ = std::make_unique<CursesDisplay>(screenFd, keyboardDevice_.fd());
    console_ = std::make_unique<LocalConsole>(keyboard_, display_.get());
    keyboard_.setResizeHandler([this] {
      display_->resized();
      console_->flush();
    });
  } else {
    // An ANSI terminal keeps what it was sent; the console holds no copy of
    // the screen to send again, so a resize changes nothing.
    console_ = std::make_unique<AnsiConsole>(keyboard_, outputFd, charset);
  }
}

void ConsoleSession::restore() {
  if (console_) console_->flush();
  if (display_) display_->restore();
  rawMode_.restore();
}

}  // namespace pyx
