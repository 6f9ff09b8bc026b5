#include "filelist/ListFiles.h"

#include "model/ListFileNames.h"
#include "platform/Platform.h"

namespace pyx {

ListFiles listFilesOf(Platform& platform, std::string_view directory) {
  const std::string dir(directory);
  const auto existing = platform.findFirst(dir + std::string(kListName));
  if (existing && existing->name == "files.bbs") {
    return {dir + "files.bbs", dir + "files.pyx", dir + "files.bak"};
  }
  const std::string listName = existing ? existing->name : std::string(kListName);
  return {dir + listName, dir + std::string(kScratchName), dir + std::string(kBackupName)};
}

OrFailure<std::unique_ptr<OutputFile>> createScratchFile(Platform& platform,
                                                         const ListFiles& files) {
  eraseScratchFile(platform, files);
  return platform.createFile(files.scratch);
}

void eraseScratchFile(Platform& platform, const ListFiles& files) {
  // Whatever holds the name goes: a link is not written through, a pipe not
  // opened. What stays (a directory of that name) makes the next creation
  // fail, which says why.
  if (platform.nameInUse(files.scratch)) (void)platform.eraseFile(files.scratch);
}

}  // namespace pyx
