// A move across file systems copies the file under a scratch name, locked,
// and renames it into place once it is complete; killed outright (SIGKILL,
// which no program can catch) at random moments of it, many times, it never
// leaves a part of the file under the file's own name, and what it does leave
// (its scratch file, no longer locked) is erased by the next load of that
// directory or the next copy into it.
//
// The move goes to a second file system where the machine has one
// (/dev/shm); and, on one file system, the platform seam makes the rename
// between the two directories fail as across file systems (EXDEV), so that
// the move copies and erases just the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "filelist/ReadArea.h"
#include "fixture/FixtureBuilder.h"
#include "platform/HostCopy.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSize = std::size_t{16} << 20;
constexpr int kRounds = 20;

std::string contents() {
  std::string bytes(kSize, '\0');
  for (std::size_t i = 0; i < kSize; ++i)
    bytes[i] = static_cast<char>('A' + (i * 7 + i / 4096) % 26);
  return bytes;
}

std::vector<fs::path> scratchFilesIn(const fs::path& directory) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(directory)) {
    if (item.path().filename().string().starts_with(host::kCopyTempPrefix)) {
      found.push_back(item.path());
    }
  }
  return found;
}

class KillDuringCopy : public ::testing::TestWithParam<bool> {};

TEST_P(KillDuringCopy, ItsScratchFileIsNeverTheFileAndTheNextLoadOrCopyErasesIt) {
  fixture::TempDir driveC;
  const auto elsewhere =
      GetParam() ? fixture::tempDirOnAnotherFileSystem() : std::unique_ptr<fixture::TempDir>();
  if (GetParam() && !elsewhere) GTEST_SKIP() << "no second file system (/dev/shm) on this machine";
  fixture::TempDir sameFileSystem;
  const fs::path driveD = elsewhere ? elsewhere->path() : sameFileSystem.path();
  DriveMap drives;
  drives.map('C', driveC.path().string());
  drives.map('D', driveD.string());
  const fs::path from = driveC.path() / "AREA";
  const fs::path to = driveD / "TARGET";
  fs::create_directories(to);
  const std::string bytes = contents();
  const auto platformFor = [&] {
    auto platform = std::make_unique<testing::TestPlatform>(drives);
    platform->moveAcrossFileSystems(!elsewhere);
    return platform;
  };

  std::mt19937 random(2024);
  int killedMidway = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(from);
    fixture::writeBytes(from / "BIG.BIN", bytes);
    fs::remove(to / "BIG.BIN");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Back and forth until killed.
      const auto platform = platformFor();
      const Directory c = *platform->openDirectory("C:\\AREA\\");
      const Directory d = *platform->openDirectory("D:\\TARGET\\");
      for (;;) {
        (void)platform->moveFile(c, "BIG.BIN", d);
        (void)platform->moveFile(d, "BIG.BIN", c);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 80'000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The file is whole where its name is, and somewhere.
    int wholeCopies = 0;
    for (const fs::path& place : {from / "BIG.BIN", to / "BIG.BIN"}) {
      if (!fs::exists(place)) continue;
      ASSERT_EQ(fs::file_size(place), kSize) << place << " is part of the file";
      ASSERT_TRUE(fixture::readBytes(place) == bytes) << place;
      ++wholeCopies;
    }
    ASSERT_GE(wholeCopies, 1) << "the file is lost";
    const auto leftFrom = scratchFilesIn(from);
    const auto leftTo = scratchFilesIn(to);
    if (!leftFrom.empty() || !leftTo.empty()) ++killedMidway;

    // The next load of the target, or the next copy into the area, erases
    // the scratch files the kill left, lock free now.
    const auto platform = platformFor();
    FileList list;
    list.areaPath = "D:\\TARGET\\";
    readArea(*platform, SkipList(), list, {}, {}, Leftovers::Erase);
    EXPECT_EQ(scratchFilesIn(to), std::vector<fs::path>{}) << "the load leaves them";
    fixture::writeBytes(driveD / "SMALL.BIN", "small");
    ASSERT_EQ(platform->copyFile(*platform->openDirectory("D:\\"), "SMALL.BIN",
                                 *platform->openDirectory("C:\\AREA\\")),
              std::nullopt);
    EXPECT_EQ(scratchFilesIn(from), std::vector<fs::path>{}) << "the copy leaves them";
  }
  // The moments are spread over the copies: some kills came while a copy was
  // on its way, not only before or after one.
  EXPECT_GT(killedMidway, 0);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, KillDuringCopy, ::testing::Bool(), [](const auto& second) {
  return std::string(second.param ? "ToASecondFileSystem" : "AcrossAsTheSeamMakesIt");
});

}  // namespace
}  // namespace pyx
