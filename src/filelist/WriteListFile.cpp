#include "filelist/WriteListFile.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "filelist/ListFiles.h"
#include "filelist/ListText.h"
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
  return {ListWrite::Refused, std::nullopt, std::string(why), std::nullopt};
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

ListWriteResult writeListFile(Platform& platform, FileList& list) {
  ListText text(list);
  return writeListFile(platform, list, text);
}

ListWriteResult writeListFile(Platform& platform, FileList& list, ListText& text) {
  if (list.listUnreadable) {
    // A list that is a link is refused as one, however it read.
    const ListFiles files = listFilesOf(platform, list.directory);
    if (platform.isSymbolicLink(list.directory, files.list)) return refusedWrite(kListIsLink);
    return refusedWrite(kListUnreadable);
  }
  ListReplacement replaced = replaceList(platform, list.directory,
                                         [&text](std::string& block) { return text.next(block); });
  switch (replaced.outcome) {
    case ReplaceOutcome::Refused:
      return refusedWrite(replaced.refusal);
    case ReplaceOutcome::AsItWas:
      return {ListWrite::NotWritten, std::move(replaced.failure), {}, std::nullopt};
    case ReplaceOutcome::NotSynced:
      // The disk just failed: nothing more is erased on it until a write goes
      // through.
      return {ListWrite::WrittenNotSynced, std::move(replaced.failure), {}, std::nullopt};
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::AlreadyThere:
      break;
  }
  ListWriteResult result;
  if (auto failure = DeleteKilledFiles(platform, list, &result.notErased)) {
    result.outcome = ListWrite::WrittenNotErased;
    result.failure = std::move(failure);
  }
  if (replaced.outcome == ReplaceOutcome::AlreadyThere) result.outcome = ListWrite::AlreadyThere;
  return result;
}

}  // namespace pyx
