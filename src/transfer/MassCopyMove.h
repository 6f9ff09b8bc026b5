#pragma once

namespace pyx {

struct Context;

// $ and #: every tagged entry's file copied or moved to one area chosen in the
// area menu, after one question, each file after its own room test. $ clears
// the tag of every entry it looks at; # takes each moved entry out of the list
// and leaves the tags of the rest. The cursor ends on the window's first row.
void MassCopyCommand(Context& ctx);
void MassMoveCommand(Context& ctx);

}  // namespace pyx
