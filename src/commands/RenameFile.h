#pragma once

#include <string_view>

namespace pyx {

struct Context;

// The short-name shape R accepts: not empty, not beginning with '.', at most
// 8 characters before the first '.', at most 3 after the last, and no '\',
// '/' or ':', so that it names a file in the area directory itself.
bool IsValidFileName(std::string_view text);

// R: renames the cursor entry's file, upper-cased, to a name typed on the bottom row
// and the entry with it, once the sysop confirms. Only a Present entry has a
// file to rename. A name of the wrong shape, one that would not read back
// from FILES.BBS as itself, a name of the list files (FILES.BBS, FILES.PYX,
// FILES.BAK), or one that a file of the area holds already in any case, is
// refused without a word. A rename the file system refuses
// leaves the file and the entry as they were and shows why on the bottom row.
void RenameFile(Context& ctx);

}  // namespace pyx
