// Writing a list with each call to the disk failing in turn, as a full disk,
// an I/O error or a refused permission make it: FILES.BBS is always the old
// list or the new one, complete, never absent, and nothing else of the area is
// lost. Once the fault is gone, writing again goes through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "support/FaultPlatform.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kOldList = {" Uploads", "KEEP.ZIP  kept", "GONE.ZIP  killed",
                                           "OFF.ZIP   offline"};
const std::string kOlderBackup = "an older list\r\n";

std::map<std::string, std::string> filesOf(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = fixture::readBytes(entry);
  }
  return files;
}

// An area with its list, an older backup, and the files the list names;
// loaded, a description changed and GONE.ZIP killed.
struct EditedArea {
  explicit EditedArea(testing::FaultPlatform& platform) {
    fixture::makeFiles(dir.path(), {{"KEEP.ZIP", 10}, {"GONE.ZIP", 20}, {"OTHER.ZIP", 30}});
    fixture::writeFilesBbs(dir.path(), kOldList);
    fixture::writeBytes(dir.path() / "FILES.BAK", kOlderBackup);
    list.areaPath = dir.dirText();
    readArea(platform, SkipList(), list);
    auto entry = std::next(list.head());
    entry->description = "changed";
    list.killStack.push(list.entries, std::next(entry));
  }
  fixture::TempDir dir;
  FileList list;
};

std::string newListBytes() {
  testing::FaultPlatform platform;
  platform.withoutLinks();
  EditedArea area(platform);
  writeListFile(platform, area.list);
  return fixture::readBytes(area.dir.path() / "FILES.BBS");
}

struct FaultCase {
  const char* name;
  int error;
  bool links;
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class WriteFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, EveryCallFailingInTurnLeavesTheOldListOrTheNew) {
  const std::string oldList = fixture::crlfLines(kOldList);
  const std::string newList = newListBytes();
  ASSERT_NE(newList, oldList);
  {
    const int error = GetParam().error;
    int failures = 0;
    int failedErases = 0;
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE(std::string(std::strerror(error)) + ", call " + std::to_string(failAt));
      testing::FaultPlatform platform;
      if (!GetParam().links) platform.withoutLinks();
      EditedArea area(platform);
      const fs::path dir = area.dir.path();
      platform.failCall(failAt, error);
      bool threw = false;
      bool erasing = false;  // the failure came after the new list was in place
      try {
        writeListFile(platform, area.list);
      } catch (const KilledFileNotErased&) {
        threw = erasing = true;
      } catch (const FatalFileError&) {
        threw = true;
      }
      if (!platform.failed()) {
        EXPECT_FALSE(threw);
        break;  // every call of the write has failed once
      }
      ++failures;
      const auto files = filesOf(dir);
      ASSERT_TRUE(files.contains("FILES.BBS")) << "the area is never without its list";
      const std::string& list = files.at("FILES.BBS");
      ASSERT_TRUE(list == oldList || list == newList) << list;
      if (list == newList) {
        EXPECT_EQ(files.at("FILES.BAK"), oldList) << "the old list is the backup";
      } else {
        // The backup before is given up once the old list is to take its
        // place, as on every commit; the old list itself is never lost.
        const auto backup = files.find("FILES.BAK");
        if (backup != files.end()) {
          EXPECT_TRUE(backup->second == kOlderBackup || backup->second == oldList);
        }
        EXPECT_TRUE(files.contains("GONE.ZIP")) << "nothing is erased for a list not written";
      }
      if (erasing) {
        ++failedErases;
        EXPECT_EQ(list, newList);
        EXPECT_TRUE(files.contains("GONE.ZIP"));
        EXPECT_EQ(area.list.killStack.size(), 1u);
      }
      EXPECT_EQ(files.at("KEEP.ZIP").size(), 10u);
      EXPECT_EQ(files.at("OTHER.ZIP").size(), 30u);
      // A failure is never passed over in silence: either it was reported, or
      // it was one the write can do without (no scratch file to clear away, a
      // file system without links) and the list was written all the same.
      if (!threw) {
        EXPECT_EQ(list, newList);
        EXPECT_FALSE(files.contains("GONE.ZIP"));
      }

      // The sysop makes room and writes again.
      platform.failCall(std::nullopt);
      writeListFile(platform, area.list);
      EXPECT_EQ(fixture::readBytes(dir / "FILES.BBS"), newList);
      EXPECT_FALSE(fs::exists(dir / "GONE.ZIP"));
      EXPECT_FALSE(fs::exists(dir / "FILES.PYX"));
      EXPECT_TRUE(area.list.killStack.empty());
    }
    EXPECT_GE(failures, 6) << "create, write, close, erase, link or rename, rename, sync";
    EXPECT_EQ(failedErases, 1) << "the killed file's erase, the last call";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFault,
                         ::testing::Values(FaultCase{"FullDisk", ENOSPC, true},
                                           FaultCase{"IoError", EIO, true},
                                           FaultCase{"PermissionRefused", EACCES, true},
                                           FaultCase{"FullDiskWithoutLinks", ENOSPC, false},
                                           FaultCase{"IoErrorWithoutLinks", EIO, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
