#include "filelist/CommitListFile.h"

#include "filelist/ListFiles.h"
#include "platform/FileError.h"
#include "platform/Platform.h"

namespace pyx {

void CommitListFile(Platform& platform, std::string_view directory) {
  CommitListFile(platform, directory, listFilesOf(platform, directory));
}

void CommitListFile(Platform& platform, std::string_view directory, const ListFiles& files) {
  if (platform.exists(files.backup)) platform.eraseFile(files.backup);
  bool listMoved = false;
  if (platform.exists(files.list)) {
    // With a second name for the old list, the new one can replace it in one
    // rename, so the list is never missing, not even between two steps.
    if (!platform.linkFile(files.list, files.backup)) {
      platform.renameFile(files.list, files.backup);
      listMoved = true;
    }
  }
  try {
    platform.renameFile(files.scratch, files.list);
  } catch (const FatalFileError&) {
    // Without links the old list stood as the backup alone: it goes back to
    // its own name, so that the area keeps a list.
    if (listMoved) platform.renameFile(files.backup, files.list);
    throw;
  }
  platform.syncDirectory(directory);
}

}  // namespace pyx
