#pragma once

#include "filelist/FileList.h"

namespace pyx {

struct Context;

// The W command: asks on row 25, then writes every entry but the orphans to the
// scratch file, installs it as the area's list (CommitListFile) and erases the
// files of the killed entries. When the scratch file cannot be created nothing
// on disk changes. Unless the answer was N, `modified` is cleared.
void WriteList(Context& ctx);

// Empties the kill stack, erasing the file of each entry that names one in the
// area directory, unless the list still names it or it is the area's list.
void DeleteKilledFiles(Context& ctx);

// Whether some entry of the list has exactly the entry's name (same bytes,
// same case).
bool NameInList(const FileList& list, const FileEntry& entry);

}  // namespace pyx
