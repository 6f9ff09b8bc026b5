#pragma once

#include <cstdint>

#include "model/Context.h"

namespace pyx {

// One command of the list view: works on the shared state, redraws what it
// changes, returns nothing.
using Command = void (*)(Context&);

// The command a key code runs in the list view, or null when it is no command.
Command CommandForKey(std::uint8_t code);

// The command code of an extended key (the scan code after a 0): the cursor
// keys become the digit commands; any other key is 0.
std::uint8_t CommandCodeForScanCode(std::uint8_t scanCode);

// Repaints rows 24 and 25, reads one key and runs its command. Returns false
// when the key was code 255, which ends the loop.
bool RunOnePass(Context& ctx);

// Passes until code 255.
void CommandLoop(Context& ctx);

// ^X: the cursor entry takes the description of the entry before it.
void CopyPreviousDescription(Context& ctx);

}  // namespace pyx
