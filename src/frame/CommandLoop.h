#pragma once

namespace pyx {

struct Context;

// Repaints rows 24 and 25, reads one key and runs its command. Returns false
// when the key was code 255, which ends the loop.
bool RunOnePass(Context& ctx);

// Passes until code 255.
void CommandLoop(Context& ctx);

}  // namespace pyx
