#include "filelist/WriteListFile.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "filelist/FilesBbsLine.h"
#include "filelist/ListDigest.h"
#include "filelist/ListFiles.h"
#include "filelist/ListText.h"
#include "filelist/ReadArea.h"
#include "filelist/ReplaceList.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// The killed entry stood for a file of the directory listing when it was
// killed: a Present or Orphan entry.
bool hadAFile(const FileEntry& killed) {
  return killed.status == EntryStatus::Present || killed.status == EntryStatus::Orphan;
}

ListWriteResult refusedWrite(std::string_view why) {
  ListWriteResult result;
  result.outcome = ListWrite::Refused;
  result.refusal = why;
  return result;
}

}  // namespace

std::optional<FileIdentity> killedFileOf(Platform& platform, const Directory& directory,
                                         const FileEntry& entry) {
  if (!hadAFile(entry)) return std::nullopt;
  const auto found = platform.findFile(directory, entry.name());
  if (!found || found->size != entry.size || found->stamp != entry.stamp) return std::nullopt;
  return platform.identify(directory, entry.name());
}

bool NameInList(const FileList& list, const FileEntry& entry) {
  for (const FileEntry& other : list.entries) {
    if (other.name() == entry.name()) return true;
  }
  return false;
}

std::optional<FileFailure> DeleteKilledFiles(Platform& platform, FileList& list,
                                             std::optional<std::string>* notErased) {
  if (list.killStack.empty()) return std::nullopt;
  // The lookup of a name finds its file whatever the case, so a line that
  // differs from the killed name only in case still names the same file.
  std::unordered_set<std::string> namesInList;
  namesInList.reserve(list.entries.size());
  for (const FileEntry& entry : list.entries) {
    if (!entry.name().empty()) namesInList.insert(UpperCase(entry.name()));
  }
  // One by one, so that an erase that fails leaves that entry and the ones
  // after it on the stack: U can still bring them back, and the next write
  // tries again. The list file and the backup just made of it are never a
  // killed entry's to erase.
  Entries done;
  while (!list.killStack.empty()) {
    const FileEntry& killed = list.killStack.head();
    const FileIdentity* identity = list.killStack.fileOf(killed);
    if (hadAFile(killed) && !isBareFileName(killed.name())) {
      if (notErased != nullptr && !*notErased) *notErased = std::string(killed.name());
    } else if (identity != nullptr && !isAreaListFile(killed.name()) &&
               !namesInList.contains(UpperCase(killed.name()))) {
      if (auto failure = platform.eraseFileIfSame(list.directory, killed.name(), *identity)) {
        return failure;
      }
    }
    list.killStack.pop(done, done.end());
  }
  return std::nullopt;
}

namespace {

// After a write the list's own files have new sizes and dates: their
// orphan rows show them.
bool refreshListFileRows(Platform& platform, FileList& list) {
  bool changed = false;
  for (FileEntry& entry : list.entries) {
    // The name compared in place: a copy upper-cased for each of thousands of
    // orphans would cost more than the write's own work.
    if (entry.status != EntryStatus::Orphan || !isAreaListFile(entry.name()) ||
        isUpperCaseOf(kScratchName, entry.name())) {
      continue;
    }
    const auto found = platform.findFile(list.directory, entry.name());
    if (!found || (found->size == entry.size && found->stamp == entry.stamp)) continue;
    list.uncount(entry);
    entry.size = found->size;
    entry.stamp = found->stamp;
    list.count(entry);
    changed = true;
  }
  return changed;
}

ListWrite writtenOutcome(ReplaceOutcome outcome) {
  switch (outcome) {
    case ReplaceOutcome::AlreadyThere:
      return ListWrite::AlreadyThere;
    case ReplaceOutcome::ChangedMeanwhile:
      return ListWrite::WrittenChangedMeanwhile;
    default:
      return ListWrite::Written;
  }
}

}  // namespace

ListWriteResult writeListFile(Platform& platform, const SkipList& skipList, FileList& list) {
  ListText text(list);
  return writeListFile(platform, skipList, list, text);
}

ListWriteResult writeListFile(Platform& platform, const SkipList& skipList, FileList& list,
                              ListText& text) {
  if (list.listUnreadable) {
    // A list that is a link is refused as one, however it read.
    const ListFiles files = listFilesOf(platform, list.directory);
    if (platform.isSymbolicLink(list.directory, files.list)) return refusedWrite(kListIsLink);
    return refusedWrite(kListUnreadable);
  }
  ListWriteResult result;
  // Lines another program added are taken into the list, which is then
  // written again whole; any other change is the sysop's to decide.
  ListBasis basis{list.seen,
                  [&](const ListLook& look, const ListSeen& before) -> std::optional<ListBytes> {
                    if (look.change != ListChange::Added) return std::nullopt;
                    const TakenIn taken =
                        takeInAddedLines(platform, skipList, list, addedLines(before, *look.now));
                    if (taken.clash) return std::nullopt;
                    result.linesTakenIn += taken.entries;
                    auto again = std::make_shared<ListText>(list);
                    return [again](std::string& block) { return again->next(block); };
                  },
                  {}};
  ListReplacement replaced = replaceList(
      platform, list.directory, [&text](std::string& block) { return text.next(block); }, basis);
  // The lines taken in are the list's own now, and so is what the look saw
  // with them: a write tried again does not take them in twice.
  list.seen = basis.seen;
  switch (replaced.outcome) {
    case ReplaceOutcome::Refused:
      return refusedWrite(replaced.refusal);
    case ReplaceOutcome::AsItWas:
      result.outcome = ListWrite::NotWritten;
      result.failure = std::move(replaced.failure);
      return result;
    case ReplaceOutcome::Changed:
      result.outcome = ListWrite::Changed;
      result.found = basis.found;
      return result;
    case ReplaceOutcome::NotSynced:
      // The disk just failed: nothing more is erased on it until a write goes
      // through.
      result.outcome = ListWrite::WrittenNotSynced;
      result.failure = std::move(replaced.failure);
      return result;
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::AlreadyThere:
    case ReplaceOutcome::ChangedMeanwhile:
      break;
  }
  if (auto failure = DeleteKilledFiles(platform, list, &result.notErased)) {
    result.outcome = ListWrite::WrittenNotErased;
    result.failure = std::move(failure);
    return result;
  }
  result.outcome = writtenOutcome(replaced.outcome);
  return result;
}

bool settleWrittenList(Platform& platform, FileList& list) {
  if (list.seen.kind != ListSeen::Kind::Present || list.seen.digest) return false;
  // What was written is FILES.BBS as PYX saw it last: every entry but the
  // orphans.
  for (FileEntry& entry : list.entries) entry.inListSeen = entry.status != EntryStatus::Orphan;
  ListText text(list);
  ListDigest digest;
  std::string block;
  while (text.next(block)) digest.add(block);
  // A list that no longer makes as many bytes as were written is not the
  // one written: without a digest the next write asks before it goes over
  // whatever FILES.BBS holds then.
  if (digest.size() == list.seen.size) list.seen.digest = digest.value();
  return refreshListFileRows(platform, list);
}

}  // namespace pyx
