#pragma once

namespace pyx {

struct Context;

// C and M: the cursor entry's file, when it is a listed file that is there,
// copied or moved to an area chosen in the area menu after the room test and
// a question, and listed in that area's FILES.BBS. A move takes the entry out
// of the list.
void CopyCommand(Context& ctx);
void MoveCommand(Context& ctx);

}  // namespace pyx
