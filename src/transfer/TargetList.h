#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/ListReplacement.h"
#include "model/FileEntry.h"
#include "platform/Platform.h"

namespace pyx {

// The entry's line in another area's FILES.BBS: the name as a new line
// carries it (listedName), one blank and the description, without the filler
// of a written list.
std::string targetLine(const FileEntry& entry);

// The lines that continue the entry's description (its block's, FileBlocks.h),
// as the source list holds them: they follow its line in the target list.
using ContinuationLines = std::vector<std::string>;

// The target's FILES.BBS once the entry's block is in it: every line listing
// the entry's file, as the loader reads the list in the target directory that
// holds the file (its first word the name in any case, whole), is replaced
// where it stands, with the lines after it that continue that file's
// description there, by the entry's line and `continuation`; every other line
// is kept as it is, whatever its length or bytes; without such a line the
// entry's block comes at the end. Lines end in CR LF. A Ctrl-Z ends the list
// for every reader: what follows it is kept after the lines. No list
// (nothing) gives a list of the entry's block alone.
std::string targetListText(const std::optional<std::string>& oldList, const FileEntry& entry,
                           const ContinuationLines& continuation = {});

// Puts the entry's block into targetDir's FILES.BBS (replaceList), so that the
// list before becomes FILES.BAK. A list that is there but cannot be read is
// never replaced by one block: like a full disk, it leaves the list as it was.
ListReplacement AddEntryToTargetList(Platform& platform, const Directory& targetDir,
                                     const FileEntry& entry,
                                     const ContinuationLines& continuation = {});

}  // namespace pyx
