#include "filelist/ListFiles.h"

#include "platform/FileError.h"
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

std::unique_ptr<OutputFile> createScratchFile(Platform& platform, const ListFiles& files) {
  eraseScratchFile(platform, files);
  return platform.createFile(files.scratch);
}

void eraseScratchFile(Platform& platform, const ListFiles& files) {
  // Whatever holds the name goes: a link is not written through, a pipe not
  // opened. Asked first, so that the usual case (nothing there) throws
  // nothing: the first throw of a run costs a fifth of a millisecond, as much
  // as formatting a list of 10,000 lines.
  try {
    if (platform.nameInUse(files.scratch)) platform.eraseFile(files.scratch);
  } catch (const FatalFileError&) {
    // Left for the next write to replace; creating it says why it stays.
  }
}

}  // namespace pyx
