#include "filelist/CommitListFile.h"

#include "filelist/ListFiles.h"
#include "platform/Platform.h"

namespace pyx {

void CommitListFile(Platform& platform, std::string_view directory) {
  CommitListFile(platform, directory, listFilesOf(platform, directory));
}

void CommitListFile(Platform& platform, std::string_view directory, const ListFiles& files) {
  if (platform.exists(files.backup)) platform.eraseFile(files.backup);
  if (platform.exists(files.list)) {
    // With a second name for the old list, the new one can replace it in one
    // rename, so the list is never missing, not even between two steps.
    if (!platform.linkFile(files.list, files.backup)) {
      platform.renameFile(files.list, files.backup);
    }
  }
  platform.renameFile(files.scratch, files.list);
  platform.syncDirectory(directory);
}

}  // namespace pyx
