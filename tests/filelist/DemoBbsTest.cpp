// The demo BBS of the README, loaded as the sysop's first session loads it:
// every area gives exactly the entries it was written to show.
#include "fixture/DemoBbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "areas/BuildAreaTable.h"
#include "filelist/ReadArea.h"
#include "fixture/FixtureBuilder.h"
#include "model/AreaTable.h"
#include "model/FileList.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"

namespace pyx {
namespace {

// Names come out in list order, so comparing the result with an expected vector checks the order
// of the entries as well as their presence.
std::vector<std::string> namesWithStatus(const FileList& list, EntryStatus status) {
  std::vector<std::string> names;
  for (const FileEntry& entry : list.entries) {
    if (entry.status == status) names.emplace_back(entry.name());
  }
  return names;
}

TEST(DemoBbs, EachAreaShowsTheOfflineAndOrphanFilesItWasMadeFor) {
  fixture::TempDir root;
  fixture::writeDemoBbs(root.path());
  DriveMap drives;
  // D: is a directory inside the one C: stands for, so a single temporary tree serves both drives.
  // The DOS paths below reach host files only through this map, which is therefore filled before
  // the platform is built from it.
  drives.map('C', root.path().string());
  drives.map('D', (root.path() / "d").string());
  LinuxPlatform platform(drives);
  const AreaTable areas = buildAreaTable(platform, "C:\\BBS\\AREA.DAT");
  const SkipList skipList;

  // Both vectors stand in the order the loaded list holds its entries. An empty one demands that
  // the area has no entry of that status.
  struct Expected {
    std::vector<std::string> offline;
    std::vector<std::string> orphans;
  };
  // A header line that reads as a file name would show as one more offline
  // entry here.
  const std::map<std::string, Expected> expected{
      {"C:\\BBS\\FILES\\UPLOADS\\",
       {{"LOSTFILE.ZIP", "OLDGAME.ZIP"}, {"FILES.BBS", "NEWTOOL.ZIP", "README.1ST"}}},
      {"C:\\BBS\\FILES\\GAMES\\", {{}, {"FILES.BBS"}}},
      {"C:\\BBS\\FILES\\UTILS\\", {{}, {"4DOS60.ZIP", "LIST90.ZIP"}}},
      {"C:\\BBS\\FILES\\NEW\\", {{}, {"FILES.BBS"}}},
      {"C:\\BBS\\FILES\\ARCHIVE\\", {{}, {"FILES.BBS"}}},
      {"D:\\MIRROR\\", {{}, {"FILES.BBS"}}},
      {"C:\\BBS\\FILES\\NEWUP\\",
       {{},
        {"BROKEN.ZIP", "DIZTOOL.ZIP", "FILES.BBS", "GAMEPACK.TGZ", "NODIZ.ZIP", "QWKREAD.7Z",
         "WHATSNEW.TXT"}}},
  };
  std::vector<std::string> paths;
  for (const AreaNode& area : areas.areas) paths.push_back(area.path);
  std::vector<std::string> expectedPaths;
  expectedPaths.reserve(expected.size());
  // A std::map walks its keys in ascending order, so these paths are sorted already and only those
  // from the area table need the sort.
  for (const auto& [path, wanted] : expected) expectedPaths.push_back(path);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, expectedPaths) << "GONE has no directory";

  // Each area gets a fresh list, and areaPath is set first because readArea is given no other
  // path.
  for (const auto& [path, wanted] : expected) {
    SCOPED_TRACE(path);
    FileList list;
    list.areaPath = path;
    readArea(platform, skipList, list);
    EXPECT_EQ(namesWithStatus(list, EntryStatus::Offline), wanted.offline);
    EXPECT_EQ(namesWithStatus(list, EntryStatus::Orphan), wanted.orphans);
  }
}

}  // namespace
}  // namespace pyx
