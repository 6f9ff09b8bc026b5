#pragma once

#include <string_view>

// Which names are an area's own list files. Two rules decide it: the one
// below, and the counting rule, which leaves out the list as the area's
// directory spells it (FileList::listName, FileList::isCounted).
namespace pyx {

// The list files as PYX spells them: the list, the scratch file a new list is
// written to, and the backup of the list before the last write.
inline constexpr std::string_view kListName = "FILES.BBS";
inline constexpr std::string_view kScratchName = "FILES.PYX";
inline constexpr std::string_view kBackupName = "FILES.BAK";

// The rule of the commands that act on files: FILES.BBS, FILES.BAK and
// FILES.PYX in any case, since every lookup finds a name whatever its case.
// Erasing a killed file, renaming to such a name, copying or moving one is
// refused: the next write of the list would replace the file, or the file
// would replace the list.
bool isAreaListFile(std::string_view name);

}  // namespace pyx
