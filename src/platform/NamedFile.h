#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Directory.h"

namespace pyx {

class Platform;

// A file named by a whole path as the sysop gave it (AREA.DAT, -A): the
// directory it lies in, opened, and its name there.
struct NamedFile {
  Directory directory;
  std::string name;
};

// Nothing when the path names no file (it is empty or ends in a separator) or
// its directory cannot be opened.
std::optional<NamedFile> namedFileOf(Platform& platform, std::string_view path);

// Whether a whole path names an ordinary file.
bool namedFileExists(Platform& platform, std::string_view path);

}  // namespace pyx
