#pragma once

#include <string>

namespace pyx {

class Directory;
class Platform;

// The names of the three list files of an area directory: the list, the
// scratch file a new list is written to, and the backup of the list before the
// last commit.
struct ListFiles {
  std::string list;     // FILES.BBS
  std::string scratch;  // FILES.PYX
  std::string backup;   // FILES.BAK
};

// The list files of the directory. An area that spells its list "files.bbs"
// keeps lower case for all three, so that the rewritten list replaces the one
// that is there instead of joining it; any other spelling of an existing list
// is kept for the list itself.
ListFiles listFilesOf(Platform& platform, const Directory& directory);

}  // namespace pyx
