#pragma once

#include "model/Context.h"

namespace pyx {

// Everything after start-up: the skip list, the first choice of area (unless
// "-P" named it), the first load, going back to the menu while the area gives
// no entry, then the command loop. Returns when the loop ends (status 0);
// quitting and leaving the first menu end the program by throwing ProcessExit.
void RunMainProgram(Context& ctx);

}  // namespace pyx
