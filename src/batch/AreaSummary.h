#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/ReadArea.h"

namespace pyx {

class FileList;
class Platform;
class SkipList;

// One area as the report shows it, from a load exactly as the list screen
// makes it.
struct AreaSummary {
  std::string path;
  // The host directory the path stands for; empty on a drive that is not
  // mapped. Only a summary with names has it.
  std::string hostPath;
  // Why the area could not be read; empty when it was. Nothing else is then
  // filled in.
  std::string error;
  std::size_t listed = 0;  // file lines: present and offline
  std::size_t present = 0;
  std::size_t offline = 0;
  std::size_t orphans = 0;  // FILES.BBS and FILES.BAK aside
  std::size_t textLines = 0;
  std::int64_t bytes = 0;  // the files as the status line counts them
  // Only a summary with names has these: the offline files as FILES.BBS
  // spells them (CP437, in list order), the orphans as the directory spells
  // them (host bytes, whole, in directory order).
  std::vector<std::string> offlineNames;
  std::vector<std::string> orphanNames;

  bool readable() const { return error.empty(); }
  // Something the sysop should look at: an offline or orphan file, or an area
  // that cannot be read.
  bool drifted() const { return !readable() || offline > 0 || orphans > 0; }
};

inline constexpr const char* kDirectoryNotFound = "directory not found";
inline constexpr const char* kListUnreadable = "FILES.BBS cannot be read";

// A file's name as the area's directory spells it, found as every command
// finds it (its UTF-8 spelling first, then its bytes as they are): host
// bytes, for a script to open. A name that holds a separator is no name the
// platform looks up; it is the UTF-8 spelling of its CP437 text.
std::string hostFileName(Platform& platform, const Directory& area, const std::string& name);

// The host directory an area's path stands for, ending in '/', where the
// directory is missing too; empty on a drive that is not mapped.
std::string hostDirectoryOf(Platform& platform, const std::string& path);

// Loads the area at `path` into the empty `list` as the list screen does (skip
// list applied), `watch` hearing of its lines and orphans; why a batch run
// cannot use it (kDirectoryNotFound, kListUnreadable: read as none, every
// listed file would look like an orphan), or empty.
std::string readBatchArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          FileList& list, const LoadWatch& watch = {},
                          Leftovers leftovers = Leftovers::Keep);

// Loads the area (skip list applied) and counts it; the loaded list is
// released before this returns, so one area at a time is in memory. With
// `withNames` the summary also names its offline and orphan files and gives
// the area's host path, for a script that goes on to open them.
AreaSummary summarizeArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          bool withNames = false);

}  // namespace pyx
