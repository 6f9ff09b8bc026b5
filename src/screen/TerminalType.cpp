#include "screen/TerminalType.h"

#include <cstdlib>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
// term.h defines the capability names as macros; it is kept to this file.
#include <term.h>

#include "screen/TerminalError.h"

namespace pyx {

std::string unusableTerminalType() {
  const char* type = std::getenv("TERM");
  return "cannot use the terminal type \"" + std::string(type != nullptr ? type : "") + "\"";
}

void requireCursorAddressing(int outputFd) {
  int status = 0;
  if (setupterm(nullptr, outputFd, &status) != OK) throw TerminalError(unusableTerminalType());
  // "cup" is a string capability, so the answer is its text or null.
  const bool addressable = tigetstr("cup") != nullptr;
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalError(unusableTerminalType() + ", which cannot move the cursor");
  }
}

}  // namespace pyx
