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

// The local screen's size on a terminal of `terminal`: the size asked for,
// else the terminal's own once it holds the smallest screen, else `current`,
// which the display's notice hides until the terminal is larger.
Layout localScreenSize(const std::optional<Layout>& fixedSize, const Layout& terminal,
                       const Layout& current) {
  if (fixedSize) return *fixedSize;
  return terminal.holds(kStandardLayout) ? terminal : current;
}

}  // namespace

ConsoleSession::ConsoleSession(ConsoleMode mode, TerminalDevice keyboard, int outputFd,
                               AnsiCharset charset, std::optional<Layout> fixedSize)
    : keyboardDevice_(std::move(keyboard)),
      rawMode_(keyboardDevice_.fd()),
      keyboard_(keyboardDevice_.fd(), &signals_),
      fixedSize_(fixedSize) {
  if (mode == ConsoleMode::Local) {
    // Built after the raw mode, so that leaving curses comes back to it and
    // the raw mode's restore then brings back the settings found at start.
    const int screenFd = localScreenFd(keyboardDevice_, outputFd);
    display_ = std::make_unique<CursesDisplay>(screenFd, keyboardDevice_.fd(),
                                               fixedSize_.value_or(kStandardLayout));
    auto local = std::make_unique<LocalConsole>(
        keyboard_, display_.get(),
        localScreenSize(fixedSize_, display_->terminalSize(), kStandardLayout));
    localConsole_ = local.get();
    // A new size is taken while a key is awaited, the only time a resize is
    // seen: the screens shown then draw themselves at it before it is shown.
    keyboard_.setResizeHandler([this] {
      display_->resized();
      takeTerminalSize();
    });
    // The terminal is lent with the settings found at the start and the
    // sysop's own screen, and taken back in raw mode at whatever size it has
    // been given meanwhile.
    local->setTerminalLender([this, screenFd](const Console::TerminalUse& use) {
      console_->flush();
      display_->suspend();
      rawMode_.restore();
      use(TerminalDescriptors{keyboardDevice_.fd(), screenFd});
      rawMode_.resume();
      display_->resume();
      takeTerminalSize();
    });
    console_ = std::move(local);
  } else {
    // An ANSI terminal keeps what it was sent; the console holds no copy of
    // the screen to send again, so a resize changes nothing.
    console_ = std::make_unique<AnsiConsole>(keyboard_, outputFd, charset);
  }
}

void ConsoleSession::takeTerminalSize() {
  localConsole_->resize(
      localScreenSize(fixedSize_, display_->terminalSize(), localConsole_->layout()));
  console_->flush();
}

void ConsoleSession::restore() {
  if (console_) console_->flush();
  if (display_) display_->restore();
  rawMode_.restore();
}

}  // namespace pyx
