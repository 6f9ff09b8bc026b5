#include "batch/AreaSummary.h"

#include <string_view>
#include <utility>

#include "filelist/ReadArea.h"
#include "model/FileList.h"
#include "model/ListFileNames.h"
#include "platform/Cp437.h"
#include "platform/FileNames.h"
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

std::string hostFileName(Platform& platform, const std::string& area, const std::string& name) {
  if (isBareFileName(name)) {
    if (const auto host = platform.hostPathOf(area + name)) {
      return host->substr(host->rfind('/') + 1);
    }
  }
  return cp437NameToUtf8(name);
}

std::string readBatchArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          FileList& list, const LoadWatch& watch) {
  list.areaPath = path;
  const AreaRead read = readArea(platform, skipList, list, {}, watch);
  if (!read.directoryFound) return kDirectoryNotFound;
  if (read.listUnreadable) return kListUnreadable;
  return {};
}

AreaSummary summarizeArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          bool withNames) {
  AreaSummary summary;
  summary.path = path;
  LoadWatch watch;
  if (withNames) {
    if (auto host = platform.hostPathOf(path)) summary.hostPath = asHostDirectory(std::move(*host));
    watch.fileLine = [&](std::string_view line, const FileEntry& entry) {
      if (entry.status == EntryStatus::Offline) summary.offlineNames.push_back(listedName(line));
    };
    watch.orphan = [&](const FoundFile& file) {
      if (!isListOrBackup(file.name))
        summary.orphanNames.push_back(hostFileName(platform, path, file.name));
    };
  }
  FileList list;
  summary.error = readBatchArea(platform, skipList, path, list, watch);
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
