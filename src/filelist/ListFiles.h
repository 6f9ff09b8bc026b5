#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"

namespace pyx {

class OutputFile;
class Platform;

// The three list files of an area directory: the list, the scratch file a new
// list is written to, and the backup of the list before the last commit.
struct ListFiles {
  std::string list;     // FILES.BBS
  std::string scratch;  // FILES.PYX
  std::string backup;   // FILES.BAK
};

// The paths of the list files in `directory` (ending in a separator). An area
// that spells its list "files.bbs" keeps lower case for all three, so that the
// rewritten list replaces the one that is there instead of joining it; any
// other spelling of an existing list is kept for the list itself.
ListFiles listFilesOf(Platform& platform, std::string_view directory);

// Creates the scratch file afresh: one left behind is erased first, so that a
// link of that name to a file elsewhere is replaced, not written through.
OrFailure<std::unique_ptr<OutputFile>> createScratchFile(Platform& platform,
                                                         const ListFiles& files);

// Erases whatever holds the scratch file's name (one cut short, a link, a
// pipe), if it can: what cannot be erased now is replaced by the next write.
void eraseScratchFile(Platform& platform, const ListFiles& files);

}  // namespace pyx
