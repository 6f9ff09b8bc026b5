#include "filelist/CommitListFile.h"

#include <string>
#include <utility>

#include "filelist/ListFiles.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

[[noreturn]] void leftWithoutList(const ListFiles& files, FileFailure failure) {
  throw AreaLeftBetweenStates(files.list + " is missing, the old list is " + files.backup +
                                  ", the new one " + files.scratch,
                              std::move(failure));
}

}  // namespace

ListReplacement CommitListFile(Platform& platform, const Directory& directory) {
  return CommitListFile(platform, directory, listFilesOf(platform, directory));
}

ListReplacement CommitListFile(Platform& platform, const Directory& directory,
                               const ListFiles& files) {
  if (platform.exists(directory, files.backup)) {
    if (auto failure = platform.eraseFile(directory, files.backup)) {
      return ListReplacement::asItWas(std::move(*failure));
    }
  }
  bool listMoved = false;
  if (platform.exists(directory, files.list)) {
    // With a second name for the old list, the new one can replace it in one
    // rename, so the list is never missing, not even between two steps.
    if (const auto noSecondName = platform.linkFile(directory, files.list, files.backup)) {
      if (auto failure = platform.renameFile(directory, files.list, files.backup)) {
        return ListReplacement::asItWas(std::move(*failure));
      }
      listMoved = true;
    }
  }
  ListReplacement installed = installOverList(platform, directory, files);
  // Without second names the old list stood as the backup alone: it goes
  // back to its own name, so that the area keeps a list.
  if (installed.outcome == ReplaceOutcome::AsItWas && listMoved) {
    if (auto stuck = platform.renameFile(directory, files.backup, files.list)) {
      leftWithoutList(files, std::move(*stuck));
    }
  }
  return installed;
}

ListReplacement installOverList(Platform& platform, const Directory& directory,
                                const ListFiles& files) {
  if (auto failure = platform.renameFile(directory, files.scratch, files.list)) {
    return ListReplacement::asItWas(std::move(*failure));
  }
  if (auto failure = platform.syncDirectory(directory)) {
    return {ReplaceOutcome::NotSynced, std::move(failure), {}};
  }
  return {};
}

}  // namespace pyx
