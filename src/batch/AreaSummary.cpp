#include "batch/AreaSummary.h"

#include <string_view>
#include <utility>

#include "filelist/ReadArea.h"
#include "model/FileList.h"
#include "model/ListFileNames.h"
#include "platform/Cp437.h"
#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// A file line's name as the list spells it: the text before its first blank,
// whole, in its own case.
std::string listedName(std::string_view line) {
  return std::string(line.substr(0, line.find(' ')));
}

std::string asHostDirectory(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The report's orphans are the files the sysop has to look at: of the area's
// list files it leaves out the list and its backup, not a scratch list that a
// write cut short left behind.
bool isListOrBackup(std::string_view name) {
  return isAreaListFile(name) && UpperCase(name) != kScratchName;
}

}  // namespace

std::string hostDirectoryOf(Platform& platform, const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && !platform.driveMapped(path[0])) return {};
  const auto opened = platform.openDirectory(path);
  return asHostDirectory(opened ? opened->hostPath() : opened.failure().path);
}

std::string hostFileName(Platform& platform, const Directory& area, const std::string& name) {
  if (auto host = platform.hostNameOf(area, name)) return std::move(*host);
  return cp437NameToUtf8(name);
}

std::string readBatchArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          FileList& list, const LoadWatch& watch, Leftovers leftovers) {
  list.areaPath = path;
  const AreaRead read = readArea(platform, skipList, list, {}, watch, leftovers);
  if (!read.directoryFound) return kDirectoryNotFound;
  if (read.listUnreadable) return kListUnreadable;
  return {};
}

AreaSummary summarizeArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          bool withNames) {
  AreaSummary summary;
  summary.path = path;
  FileList list;
  LoadWatch watch;
  if (withNames) {
    watch.fileLine = [&](std::string_view line, const FileEntry& entry) {
      if (entry.status == EntryStatus::Offline) summary.offlineNames.push_back(listedName(line));
    };
    // The load has opened the area by the time it tells of its orphans.
    watch.orphan = [&](const FoundFile& file) {
      if (!isListOrBackup(file.name)) {
        summary.orphanNames.push_back(hostFileName(platform, list.directory, file.name));
      }
    };
  }
  summary.error = readBatchArea(platform, skipList, path, list, watch);
  if (withNames) {
    summary.hostPath = list.directory.isOpen() ? asHostDirectory(list.directory.hostPath())
                                               : hostDirectoryOf(platform, path);
  }
  if (!summary.readable()) {
    summary.offlineNames.clear();
    summary.orphanNames.clear();
    return summary;
  }
  for (const FileEntry& entry : list.entries) {
    switch (entry.status) {
      case EntryStatus::Text:
        ++summary.textLines;
        break;
      case EntryStatus::Present:
        ++summary.listed;
        ++summary.present;
        break;
      case EntryStatus::Offline:
        ++summary.listed;
        ++summary.offline;
        break;
      case EntryStatus::Orphan:
        if (!isListOrBackup(entry.name())) ++summary.orphans;
        break;
    }
  }
  summary.bytes = list.totalBytes;
  return summary;
}

}  // namespace pyx
