/*
 * Loads one area for a batch run and counts its entries by status. readBatchArea turns a failed
 * load into a text, and summarizeArea returns on such a text before it counts, so the numbers
 * beside an error stay zero.
 */
#include "batch/AreaSummary.h"

#include "filelist/ReadArea.h"
#include "model/FileList.h"
#include "text/Strings.h"

namespace pyx {

bool isAreaListFile(const std::string& name) {
  const std::string upper = UpperCase(name);
  return upper == "FILES.BBS" || upper == "FILES.BAK";
}

std::string readBatchArea(Platform& platform, const SkipList& skipList, const std::string& path,
                          FileList& list) {
  list.areaPath = path;
  const AreaRead read = readArea(platform, skipList, list);
  if (!read.directoryFound) return kDirectoryNotFound;
  if (read.listUnreadable) return kListUnreadable;
  return {};
}

AreaSummary summarizeArea(Platform& platform, const SkipList& skipList, const std::string& path) {
  AreaSummary summary;
  summary.path = path;
  FileList list;
  summary.error = readBatchArea(platform, skipList, path, list);
  if (!summary.readable()) return summary;
  // Three present files, one offline file and FILES.BAK as an orphan give listed 4, present 3,
  // offline 1 and orphans 0.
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
        summary.offlineNames.push_back(entry.name);
        break;
      case EntryStatus::Orphan:
        if (!isAreaListFile(entry.name)) {
          ++summary.orphans;
          summary.orphanNames.push_back(entry.name);
        }
        break;
    }
  }
  // Taken over from the load, so leaving the list files out of the orphans does not change it.
  summary.bytes = list.totalBytes;
  return summary;
}

}  // namespace pyx
