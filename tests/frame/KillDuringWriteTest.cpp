// pyx killed outright (SIGKILL, which no program can catch) at random moments
// of W on a large area, many times: after every kill FILES.BBS is the old list
// or the new one, complete, and never missing.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "filelist/ReadArea.h"
#include "filelist/WriteListFile.h"
#include "fixture/BenchmarkArea.h"
#include "fixture/FixtureBuilder.h"
#include "platform/LinuxPlatform.h"
#include "support/PtyTerminal.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using testing::PtyTerminal;
using testing::terminalBytes;

constexpr int kFiles = 20'000;
// Long enough for the slowest build, the sanitizers', to make the list's blocks.
constexpr auto kReadingTheQuestion = std::chrono::milliseconds(150);

// What W makes of the benchmark area's list once I has put a blank line at
// its head: the same list with that line before it.
std::string writtenList() {
  fixture::TempDir scratch;
  fixture::writeBenchmarkArea(scratch.path() / "area", kFiles);
  LinuxPlatform platform{DriveMap{}};
  FileList list;
  list.areaPath = (scratch.path() / "area").string() + "/";
  readArea(platform, SkipList(), list);
  FileEntry blank;
  blank.setDescription(" ");
  list.entries.push_front(blank);
  writeListFile(platform, SkipList(), list);
  return fixture::readBytes(scratch.path() / "area" / "FILES.BBS");
}

TEST(KillDuringWrite, FilesBbsIsAlwaysTheOldListOrTheNew) {
  fixture::TempDir root;
  const fs::path area = root.path() / "area";
  const std::string oldList = fixture::writeBenchmarkArea(area, kFiles);
  fixture::writeAreaDat(root.path() / "AREA.DAT", {area.string() + "/"});
  const std::string newList = writtenList();
  ASSERT_NE(oldList, newList);

  std::mt19937 random(2026);
  int killedMidway = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each round changes the list it finds by one line, so each starts from
    // the same one.
    fixture::writeBytes(area / "FILES.BBS", oldList);
    PtyTerminal t(
        PtyTerminal::Options{PYX_BINARY,
                             {"-A" + (root.path() / "AREA.DAT").string(), "-P" + area.string()},
                             {"TERM=xterm-256color", "LANG=C.UTF-8"},
                             25,
                             80});
    ASSERT_TRUE(t.waitForText("Number of files", std::chrono::seconds(20))) << t.screenText();
    t.type(terminalBytes("iw"));
    ASSERT_TRUE(t.waitForText("Are you sure?")) << t.screenText();
    // pyx makes the blocks of the list while the question waits; the
    // moments of the kills are spread over the write that the Y starts.
    std::this_thread::sleep_for(kReadingTheQuestion);
    t.type(terminalBytes("y"));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 12'000));
    t.signal(SIGKILL);
    ASSERT_EQ(t.waitExit(std::chrono::seconds(10)), -SIGKILL);

    ASSERT_TRUE(fs::is_regular_file(area / "FILES.BBS")) << "never missing";
    const std::string list = fixture::readBytes(area / "FILES.BBS");
    ASSERT_TRUE(list == oldList || list == newList) << "a list of " << list.size() << " bytes";
    // A scratch list left behind means the kill came while the new list was
    // being written; the next W clears it away, as this does.
    if (fs::exists(area / "FILES.PYX")) ++killedMidway;
    fs::remove(area / "FILES.PYX");
  }
  // The moments are spread over the write: some kills came while the new
  // list was on its way, not only before or after it.
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
}  // namespace pyx
