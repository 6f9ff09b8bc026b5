#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pyx::host {

// How a copy's bytes go from the source descriptor to the target descriptor,
// both at their start: 0 when every byte is across, else the errno of the
// failure.
using CopyData = std::function<int(int in, int out)>;

// The kernel's own file copy (copy_file_range), going on with plain reads and
// writes from where it stopped when the files or their file systems do not
// allow it.
int copyFileData(int in, int out);

// Copies a host file's contents, modification time and permissions to another
// host path. The copy is written under a temporary name in the target's
// directory, synced, and only then renamed into place (and the directory
// synced), so that a target is never half-written under its own name and an
// existing target is replaced only by a complete copy. Returns the system's
// reason on failure, with the temporary file removed and the source and any
// existing target as they were. A target that is the source file itself
// (under any name), or that is there but is no regular file, is refused
// before anything is written.
std::optional<std::string> copyHostFile(const std::string& from, const std::string& to,
                                        const CopyData& copyData = copyFileData);

// The reason given for a copy or move onto the source file itself.
inline constexpr const char* kSameFileReason = "source and target are the same file";
// The reason given when the target is there but is no regular file.
inline constexpr const char* kNotAFileReason = "target is not a regular file";

// The prefix of the temporary names copies are written under: a dot name,
// which no search ever shows as a file of the area.
inline constexpr const char* kCopyTempPrefix = ".pyx-copy-";

}  // namespace pyx::host
