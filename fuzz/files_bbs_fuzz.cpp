// FILES.BBS as it comes: read into a list beside the directory's files,
// written back, read and written again. Nothing may crash, the counts must
// agree with the list, every line read must be written back as it was, and
// so the first write gives what every later one gives.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "filelist/FilesBbsLine.h"
#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace pyx;

// One area for the whole run: a few files the lists can name.
const fs::path& areaDirectory() {
  static const fixture::TempDir root;
  static const fs::path area = [] {
    const fs::path dir = root.path() / "area";
    fixture::makeFiles(dir, {{"FOO.ZIP", 100}, {"BAR.ARJ", 2000}, {"readme.txt", 5}});
    return dir;
  }();
  return area;
}

void check(bool condition) {
  if (!condition) std::abort();
}

std::string loadAndWrite(LinuxPlatform& platform, const fs::path& dir) {
  FileList list;
  list.areaPath = dir.string() + "/";
  readArea(platform, SkipList(), list);
  std::size_t files = 0;
  for (const FileEntry& entry : list.entries) {
    check(entry.status == EntryStatus::Orphan || keepsItsLine(entry));
    if (list.isCounted(entry) || entry.status == EntryStatus::Present) ++files;
  }
  check(files == list.fileCount);
  // A list that reads back as FILES.BBS holds it already (an empty one, one
  // written before) leaves FILES.BBS as it was.
  const ListWrite outcome = writeListFile(platform, SkipList(), list).outcome;
  check(outcome == ListWrite::Written || outcome == ListWrite::AlreadyThere);
  return fixture::readBytes(dir / "FILES.BBS");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = areaDirectory();
  fixture::writeBytes(dir / "FILES.BBS", std::string(reinterpret_cast<const char*>(data), size));
  // One platform for the run, as one program run has: it keeps the names it
  // has read.
  static LinuxPlatform platform{DriveMap{}};
  const std::string first = loadAndWrite(platform, dir);
  const std::string second = loadAndWrite(platform, dir);
  check(first == second);
  return 0;
}
