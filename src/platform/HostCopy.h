#pragma once

#include <optional>
#include <string>

namespace pyx::host {

// Copies a host file's contents, modification time and permissions to another
// host path, replacing what is there. Returns the system's reason on failure;
// the source is never touched and a partial target is removed. A target that
// is the source file itself (under any name) is refused before anything is
// opened for writing.
std::optional<std::string> copyHostFile(const std::string& from, const std::string& to);

// The reason given for a copy or move onto the source file itself.
inline constexpr const char* kSameFileReason = "source and target are the same file";
// The reason given when the target is there but is no regular file.
inline constexpr const char* kNotAFileReason = "target is not a regular file";

}  // namespace pyx::host
