#include "filelist/ListFiles.h"

#include "platform/Platform.h"

namespace pyx {

ListFiles listFilesOf(Platform& platform, std::string_view directory) {
  const std::string dir(directory);
  const auto existing = platform.findFirst(dir + "FILES.BBS");
  if (existing && existing->name == "files.bbs") {
    return {dir + "files.bbs", dir + "files.pyx", dir + "files.bak"};
  }
  const std::string listName = existing ? existing->name : std::string("FILES.BBS");
  return {dir + listName, dir + "FILES.PYX", dir + "FILES.BAK"};
}

}  // namespace pyx
