#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/OpenBeneath.h"

namespace pyx::host {

// How a copy's bytes go from the source descriptor to the target descriptor,
// both at their start: 0 when every byte is across, else the errno of the
// failure.
using CopyData = std::function<int(int in, int out)>;

// The kernel's own file copy (copy_file_range), going on with plain reads and
// writes from where it stopped when the files or their file systems do not
// allow it.
int copyFileData(int in, int out);

// Copies the open regular file `in` (`source` its status) into the directory
// `dirFd` as `targetName`: its contents, then its permissions and modification
// time, written under a scratch name of its own (kCopyTempPrefix and random
// letters), created new through `opener` and locked (flock) while it is
// written, so that a sweep of leftovers never takes a copy still going on.
// Synced, it is renamed to the target name (an existing target replaced only
// by a complete copy) and the directory synced. 0 when done, else the errno of
// the step that failed, with the scratch file erased at once and any existing
// target as it was.
int copyIntoDirectory(BeneathOpener& opener, int in, const struct stat& source, int dirFd,
                      const std::string& targetName, const CopyData& copyData = copyFileData);

// The reason given for a copy or move onto the source file itself.
inline constexpr const char* kSameFileReason = "source and target are the same file";
// The reason given when the target is there but is no regular file.
inline constexpr const char* kNotAFileReason = "target is not a regular file";

// The prefix of the scratch names copies are written under: a dot name,
// which no search ever shows as a file of the area.
inline constexpr const char* kCopyTempPrefix = ".pyx-copy-";

}  // namespace pyx::host
