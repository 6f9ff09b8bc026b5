// Anyone who can write in an area (an uploader, a door) can make a link
// under the scratch list's name at any moment: between the erase of a scratch
// list left behind and the creation of the new one above all. A racer thread
// makes such links for as long as the lists are written, again and again, by
// W, by a transfer's target list and by --adopt-diz: no write ever goes
// through one, and no link that leads nowhere is followed to create its
// target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "batch/AdoptDiz.h"
#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"
#include "transfer/TargetList.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// The race runs this long at least, and on until a write has met a link: on
// a loaded machine the racer may seldom run while a write is under way.
constexpr auto kRacing = std::chrono::milliseconds(600);
constexpr auto kRacingAtMost = std::chrono::seconds(30);

struct Writer {
  const char* name;
  // One write of the area's list; true when it went through.
  std::function<bool(LinuxPlatform& platform, FileList& list)> write;
};

const std::vector<Writer> kWriters = {
    {"W",
     [](LinuxPlatform& platform, FileList& list) {
       list.entries.front().setDescription(std::string(list.entries.front().description()) + "+");
       return writeListFile(platform, SkipList(), list).written();
     }},
    {"TargetList",
     [](LinuxPlatform& platform, FileList& list) {
       // Each time another line, so that each write makes a new list.
       static int moved = 0;
       FileEntry entry;
       entry.status = EntryStatus::Present;
       entry.setName("MOVED" + std::to_string(++moved) + ".ZIP");
       entry.setDescription("moved here");
       return AddEntryToTargetList(platform, list.directory, entry).installed();
     }},
    {"AdoptDiz",
     [](LinuxPlatform& platform, FileList& list) {
       // Each time another file: a file listed already is not added again.
       static int adopted = 0;
       const std::string line = "NEW" + std::to_string(++adopted) + ".ZIP  adopted";
       return appendToList(platform, list.directory, {line}).installed();
     }},
};

class LinkRace : public ::testing::TestWithParam<Writer> {};

TEST_P(LinkRace, NoListIsEverWrittenThroughALinkMadeBesideIt) {
  fixture::TempDir root;
  const fs::path area = root.path() / "area";
  const fs::path outside = root.path() / "outside";
  fixture::writeBytes(outside / "victim", "not the area's");
  const auto victimBefore = fs::last_write_time(outside / "victim");
  fixture::makeFiles(area, {{"A.ZIP", 10}});
  fixture::writeFilesBbs(area, {"A.ZIP first"});

  LinuxPlatform platform{DriveMap{}};
  FileList list;
  list.areaPath = area.string() + "/";
  readArea(platform, SkipList(), list);

  std::atomic<bool> racing = true;
  std::atomic<int> linksMade = 0;
  std::thread racer([&] {
    const std::string scratch = (area / "FILES.PYX").string();
    const std::string victim = (outside / "victim").string();
    const std::string nowhere = (outside / "made-by-a-link").string();
    for (int i = 0; racing; ++i) {
      // A link to a file outside, and one that leads nowhere, in turn.
      if (::symlink(i % 2 == 0 ? victim.c_str() : nowhere.c_str(), scratch.c_str()) == 0) {
        ++linksMade;
      }
    }
  });
  int written = 0;
  int refused = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto now = start; now < start + kRacing || (refused == 0 && now < start + kRacingAtMost);
       now = std::chrono::steady_clock::now()) {
    if (GetParam().write(platform, list)) {
      ++written;
    } else {
      ++refused;
    }
  }
  racing = false;
  racer.join();

  EXPECT_EQ(fixture::readBytes(outside / "victim"), "not the area's");
  EXPECT_EQ(fs::last_write_time(outside / "victim"), victimBefore);
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "made-by-a-link")))
      << "a dangling link was followed to make its target";
  EXPECT_EQ(fixture::readBytes(area / "A.ZIP").size(), 10u);
  EXPECT_FALSE(fs::is_symlink(area / "FILES.BBS"));
  // The race was run: the racer's links were there to be written through,
  // and the writes that met one were refused rather than made through it.
  EXPECT_GT(linksMade, 10);
  EXPECT_GT(written + refused, 10);
  EXPECT_GT(refused, 0) << "no write met a link";
}

INSTANTIATE_TEST_SUITE_P(Writers, LinkRace, ::testing::ValuesIn(kWriters),
                         [](const auto& writer) { return std::string(writer.param.name); });

}  // namespace
}  // namespace pyx
