#pragma once

namespace pyx {

struct Context;

// Q: "Are you sure? "; on Y writes a modified list (with its own question),
// leaves a white-on-black empty screen and ends the program with status 0
// (throws ProcessExit). On N clears the bottom row and returns.
void QuitCommand(Context& ctx);

// Ctrl-Q: writes a modified list (with its question) and ends the program with
// status 0 at once, leaving the screen as it is.
void QuitAtOnce(Context& ctx);

}  // namespace pyx
