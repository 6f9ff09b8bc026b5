#pragma once

#include <string>

#include "model/FileEntry.h"
#include "platform/Platform.h"
#include "screen/Console.h"
#include "transfer/TransferMode.h"

namespace pyx {

// What became of one file's transfer.
struct TransferOutcome {
  bool done = false;
  // Why nothing was done, for the bottom row; empty where there is nothing to say (no
  // such file, the sysop declined to overwrite).
  std::string message;
};

// Copies or moves the file of `entry` (a name in sourceDir, the current area)
// into targetDir, showing what it does on rows 22 to 25 before the work
// begins. A file of that name already in targetDir is shown and replaced only
// when the sysop answers Y. A move that stays on the drive is a rename; any
// other transfer copies, and a move then erases the source. Nothing is done,
// and nothing said, when the entry names no file that is there. A name that
// leaves the area, an area's list files (FILES.BBS, FILES.BAK, FILES.PYX), a
// target that is the source itself, and a copy or move that fails (a full
// disk, a directory that cannot be written, a link to a file outside the
// areas) are refused with a message and leave both areas as they were.
TransferOutcome TransferFile(Console& console, Platform& platform, const Directory& sourceDir,
                             const FileEntry& entry, const Directory& targetDir, TransferMode mode);

}  // namespace pyx
