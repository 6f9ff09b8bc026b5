/*
 * Takes the spelling of the list's name from the file the platform finds, and fits the scratch and
 * backup names to it.
 */
#include "filelist/ListFiles.h"

#include "model/ListFileNames.h"
#include "platform/Platform.h"

namespace pyx {

ListFiles listFilesOf(Platform& platform, const Directory& directory) {
  const auto existing = platform.findFile(directory, kListName);
  if (existing && existing->name == "files.bbs") return {"files.bbs", "files.pyx", "files.bak"};
  // Without an existing list, the name searched for is used.
  const std::string listName = existing ? existing->name : std::string(kListName);
  return {listName, std::string(kScratchName), std::string(kBackupName)};
}

}  // namespace pyx
