/*
 * Turns the orphans of one area into the lines that would list them, without writing those lines
 * to the list itself. planAdoption loads the area, gathers its orphans and passes them one at a
 * time to considerOrphan, which settles an outcome and, for an adopted file, its lines. The
 * orphans share one CaseTwins, so the result for one can depend on those before it.
 */
#include "batch/AdoptDiz.h"

#include <vector>

#include "batch/AreaSummary.h"
#include "batch/DizLines.h"
#include "filelist/ListedName.h"
#include "model/FileList.h"
#include "model/ListFileNames.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

OrphanOutcome outcomeOf(DizStatus status) {
  switch (status) {
    case DizStatus::Found:
      return OrphanOutcome::Adopted;
    case DizStatus::NoDiz:
      return OrphanOutcome::NoDiz;
    case DizStatus::NotArchive:
      return OrphanOutcome::NotArchive;
    case DizStatus::TooLarge:
      return OrphanOutcome::TooLarge;
    case DizStatus::Damaged:
      break;
  }
  return OrphanOutcome::Damaged;
}

// One orphan: looked at as an archive unless its name rules it out.
OrphanResult considerOrphan(Platform& platform, const Directory& area, const FileEntry& orphan,
                            CaseTwins& twins, const DizLimits& limits,
                            const ChildLimits& childLimits) {
  OrphanResult result;
  result.name = orphan.name();
  // The name is judged before the file is opened, so a refused orphan costs no child process.
  if (auto refusal = adoptionRefusal(orphan, twins)) {
    result.outcome = OrphanOutcome::NameNotListable;
    result.reason = std::move(*refusal);
    return result;
  }
  const auto file = platform.openFile(area, result.name);
  if (!file) {
    result.outcome = OrphanOutcome::Unopened;
    return result;
  }
  DizResult diz = readDizInChild(*file, limits, childLimits);
  result.outcome = outcomeOf(diz.status);
  // Only a damaged archive's reason tells the sysop more than the outcome.
  if (result.outcome == OrphanOutcome::Damaged) result.reason = std::move(diz.reason);
  if (result.outcome == OrphanOutcome::Adopted) {
    result.lines = dizListLines(listedName(result.name), diz.text);
    // Told only once the orphan is adopted, so a refused or unreadable file does not count as
    // listed for the orphans after it.
    twins.listed(orphan);
  }
  return result;
}

}  // namespace

// Orphans not adopted hold no lines and add nothing: outcomes Adopted with 3 lines, NoDiz and
// Adopted with 1 line give 4 lines here, but 2 from adopted().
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

AreaAdoption planAdoption(Platform& platform, const SkipList& skipList, const std::string& path,
                          Leftovers leftovers, const DizLimits& limits,
                          const ChildLimits& childLimits) {
  AreaAdoption adoption;
  adoption.path = path;
  FileList list;
  adoption.error = readBatchArea(platform, skipList, path, list, {}, leftovers);
  // Copied before the error check, so the caller gets whatever directory the load set even when it
  // failed.
  adoption.directory = list.directory;
  if (!adoption.error.empty()) return adoption;
  // These point into list.entries, which must not grow or be reordered until the last orphan is
  // considered.
  std::vector<FileEntry*> orphans;
  for (FileEntry& entry : list.entries) {
    if (entry.status == EntryStatus::Orphan && !isAreaListFile(entry.name())) {
      orphans.push_back(&entry);
    }
  }
  CaseTwins twins(list, orphans);
  for (const FileEntry* orphan : orphans) {
    adoption.orphans.push_back(
        considerOrphan(platform, list.directory, *orphan, twins, limits, childLimits));
  }
  return adoption;
}

}  // namespace pyx
