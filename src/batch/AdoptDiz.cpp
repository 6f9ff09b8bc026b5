#include "batch/AdoptDiz.h"

#include <unordered_set>

#include "batch/AreaSummary.h"
#include "batch/DizLines.h"
#include "filelist/FilesBbsLine.h"
#include "model/FileList.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Whether the name, upper-cased, reads back from a line of its own as a file
// line naming exactly that file.
bool listable(const std::string& upper) {
  if (!isBareFileName(upper) || hasWildcards(upper) || isTextLine(upper)) return false;
  for (const char c : upper) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return fileLineName(upper) == upper;
}

OrphanOutcome outcomeOf(DizStatus status) {
  switch (status) {
    case DizStatus::Found:
      return OrphanOutcome::Adopted;
    case DizStatus::NoDiz:
      return OrphanOutcome::NoDiz;
    case DizStatus::NotArchive:
      return OrphanOutcome::NotArchive;
    case DizStatus::Damaged:
      break;
  }
  return OrphanOutcome::Damaged;
}

// One orphan: looked at as an archive unless its name rules it out.
OrphanResult considerOrphan(Platform& platform, const ArchiveLibrary& archives,
                            const std::string& areaPath, const std::string& name,
                            std::unordered_set<std::string>& listed, const DizLimits& limits) {
  OrphanResult result;
  result.name = name;
  // FILES.BBS names files in upper case, and every name is looked up without
  // regard to case: that is the name written.
  const std::string upper = UpperCase(name);
  if (listed.contains(upper)) {
    // The directory spells it otherwise, so the load shows it as an orphan
    // beside its listed line; a second line would list it twice.
    result.outcome = OrphanOutcome::ListedInCase;
    result.reason = upper;
    return result;
  }
  if (!listable(upper)) {
    result.outcome = OrphanOutcome::NameNotListable;
    return result;
  }
  // The orphan's name is the directory's cut to 12 characters; a cut name
  // is some other file's, or none.
  const auto found = platform.findFirst(areaPath + name);
  if (!found || found->name != name) {
    result.outcome = OrphanOutcome::NameCut;
    return result;
  }
  const auto file = platform.openFile(areaPath + name);
  if (!file) {
    result.outcome = OrphanOutcome::Unopened;
    return result;
  }
  DizResult diz = readDiz(archives, *file, limits);
  result.outcome = outcomeOf(diz.status);
  // Only a damaged archive's reason tells the sysop more than the outcome.
  if (result.outcome == OrphanOutcome::Damaged) result.reason = std::move(diz.reason);
  if (result.outcome == OrphanOutcome::Adopted) {
    result.lines = dizListLines(upper, diz.text);
    listed.insert(upper);
  }
  return result;
}

}  // namespace

std::vector<std::string> AreaAdoption::newLines() const {
  std::vector<std::string> lines;
  for (const OrphanResult& orphan : orphans) {
    lines.insert(lines.end(), orphan.lines.begin(), orphan.lines.end());
  }
  return lines;
}

std::size_t AreaAdoption::adopted() const {
  std::size_t count = 0;
  for (const OrphanResult& orphan : orphans) {
    if (orphan.outcome == OrphanOutcome::Adopted) ++count;
  }
  return count;
}

AreaAdoption planAdoption(Platform& platform, const ArchiveLibrary& archives,
                          const SkipList& skipList, const std::string& path,
                          const DizLimits& limits) {
  AreaAdoption adoption;
  adoption.path = path;
  FileList list;
  adoption.error = readBatchArea(platform, skipList, path, list);
  if (!adoption.error.empty()) return adoption;
  std::unordered_set<std::string> listed;
  for (const FileEntry& entry : list.entries) {
    if (entry.status == EntryStatus::Present || entry.status == EntryStatus::Offline) {
      listed.insert(UpperCase(entry.name));
    }
  }
  for (const FileEntry& entry : list.entries) {
    if (entry.status != EntryStatus::Orphan || isAreaListFile(entry.name)) continue;
    adoption.orphans.push_back(
        considerOrphan(platform, archives, path, entry.name, listed, limits));
  }
  return adoption;
}

}  // namespace pyx
