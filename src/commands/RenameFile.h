#pragma once

#include <string_view>

namespace pyx {

struct Context;

// The short-name shape R accepts: not empty, not beginning with '.', at most
// 8 characters before the first '.', at most 3 after the last, and no '\',
// '/' or ':', so that it names a file in the area directory itself.
bool IsValidFileName(std::string_view text);

// R: renames the cursor entry's file, upper-cased, to a name typed on the bottom row
// and the entry with it, once the sysop confirms. A Present entry and an
// Orphan have a file to rename; an orphan stays one until A adopts it. A name
// of the wrong shape, one that would not read back from FILES.BBS as itself,
// a name of the list files (FILES.BBS, FILES.PYX, FILES.BAK), the entry's own
// name, or one that another file of the area holds already in any case, is
// refused without a word; a new name that changes only the case of the old
// one is the file's own. A rename the file system refuses leaves the file
// and the entry as they were and shows why on the bottom row.
void RenameFile(Context& ctx);

}  // namespace pyx
