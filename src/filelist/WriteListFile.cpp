#include "filelist/WriteListFile.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "filelist/ListText.h"
#include "filelist/ReplaceList.h"
#include "model/ListFileNames.h"
#include "platform/FileNames.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// The killed entry's file, when it has exactly one: a bare name without
// wildcards in the area directory.
bool namesOneFile(std::string_view name) {
  return isBareFileName(name) && !hasWildcards(name) && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool NameInList(const FileList& list, const FileEntry& entry) {
  for (const FileEntry& other : list.entries) {
    if (other.name() == entry.name()) return true;
  }
  return false;
}

std::optional<FileFailure> DeleteKilledFiles(Platform& platform, FileList& list) {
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
    if (namesOneFile(killed.name()) && !isAreaListFile(killed.name()) &&
        !namesInList.contains(UpperCase(killed.name()))) {
      const std::string path = list.areaPath + std::string(killed.name());
      if (platform.exists(path)) {
        if (auto failure = platform.eraseFile(path)) return failure;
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
  if (list.listUnreadable) return {ListWrite::Refused, std::nullopt};
  ListReplacement replaced = replaceList(platform, list.areaPath,
                                         [&text](std::string& block) { return text.next(block); });
  switch (replaced.outcome) {
    case ReplaceOutcome::AsItWas:
      return {ListWrite::NotWritten, std::move(replaced.failure)};
    case ReplaceOutcome::NotSynced:
      // The disk just failed: nothing more is erased on it until a write goes
      // through.
      return {ListWrite::WrittenNotSynced, std::move(replaced.failure)};
    case ReplaceOutcome::Replaced:
    case ReplaceOutcome::AlreadyThere:
      break;
  }
  if (auto failure = DeleteKilledFiles(platform, list)) {
    return {ListWrite::WrittenNotErased, std::move(failure)};
  }
  if (replaced.outcome == ReplaceOutcome::AlreadyThere) return {ListWrite::AlreadyThere, {}};
  return {};
}

}  // namespace pyx
