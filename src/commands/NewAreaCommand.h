#pragma once

#include "model/Context.h"

namespace pyx {

// The N command: offers to write a modified list, drops it, and loads the area
// chosen in the area menu; Esc there reloads the current area from disk, and
// Ctrl-Q ends the program with status 1 (ProcessExit). An area that gives no
// entry is refused with a message and the menu again.
void NewAreaCommand(Context& ctx);

}  // namespace pyx
