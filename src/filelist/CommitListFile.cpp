#include "filelist/CommitListFile.h"

#include <string>

#include "filelist/ListFiles.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

// The last component of a path as PYX holds it.
std::string_view nameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

[[noreturn]] void leftWithoutList(const ListFiles& files, FileFailure failure) {
  throw AreaLeftBetweenStates(std::string(nameOf(files.list)) + " is missing, the old list is " +
                                  std::string(nameOf(files.backup)) + ", the new one " +
                                  std::string(nameOf(files.scratch)),
                              std::move(failure));
}

}  // namespace

ListReplacement CommitListFile(Platform& platform, std::string_view directory) {
  return CommitListFile(platform, directory, listFilesOf(platform, directory));
}

ListReplacement CommitListFile(Platform& platform, std::string_view directory,
                               const ListFiles& files) {
  if (platform.exists(files.backup)) {
    if (auto failure = platform.eraseFile(files.backup)) {
      return ListReplacement::asItWas(std::move(*failure));
    }
  }
  bool listMoved = false;
  if (platform.exists(files.list)) {
    // With a second name for the old list, the new one can replace it in one
    // rename, so the list is never missing, not even between two steps.
    if (const auto noSecondName = platform.linkFile(files.list, files.backup)) {
      if (auto failure = platform.renameFile(files.list, files.backup)) {
        return ListReplacement::asItWas(std::move(*failure));
      }
      listMoved = true;
    }
  }
  if (auto failure = platform.renameFile(files.scratch, files.list)) {
    // Without second names the old list stood as the backup alone: it goes
    // back to its own name, so that the area keeps a list.
    if (listMoved) {
      if (auto stuck = platform.renameFile(files.backup, files.list)) {
        leftWithoutList(files, std::move(*stuck));
      }
    }
    return ListReplacement::asItWas(std::move(*failure));
  }
  if (auto failure = platform.syncDirectory(directory)) {
    return {ReplaceOutcome::NotSynced, std::move(failure)};
  }
  return {};
}

ListReplacement InstallOverList(Platform& platform, std::string_view directory,
                                const ListFiles& files) {
  if (auto failure = platform.renameFile(files.scratch, files.list)) {
    return ListReplacement::asItWas(std::move(*failure));
  }
  if (auto failure = platform.syncDirectory(directory)) {
    return {ReplaceOutcome::NotSynced, std::move(failure)};
  }
  return {};
}

}  // namespace pyx
