#pragma once

#include <string>

namespace pyx {

// "cannot use the terminal type "<TERM>"", for a refusal.
std::string unusableTerminalType();

// Throws TerminalError unless the terminfo description of TERM can place the
// cursor. A terminal that cannot (TERM=dumb, or a type the database lacks)
// would show the screen as one scrolling line. The description is read on its
// own and let go again, so a refusal leaves the terminal as it was.
void requireCursorAddressing(int outputFd);

}  // namespace pyx
