// Writing a list with each call to the disk failing in turn, as a full disk,
// an I/O error or a refused permission make it, or with the disk failing for
// good from that call on: FILES.BBS is always the old list or the new one,
// complete, and nothing else of the area is lost; only a file system without
// second names, failing from the install on, ends between the two (the
// program's fatal end). Once the fault is gone, writing again goes through.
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
#include "support/ListFaults.h"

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
    entry->setDescription("changed");
    // As K kills it: with the file it stands for.
    const auto killed = std::next(entry);
    const auto file = killedFileOf(platform, list.directory, *killed);
    list.killStack.push(list.entries, killed);
    if (file) list.killStack.keepHeadFile(*file);
  }
  fixture::TempDir dir;
  FileList list;
};

std::string newListBytes() {
  testing::FaultPlatform platform;
  platform.withoutLinks();
  EditedArea area(platform);
  EXPECT_EQ(writeListFile(platform, SkipList(), area.list).outcome, ListWrite::Written);
  return fixture::readBytes(area.dir.path() / "FILES.BBS");
}

using testing::ListFault;
using testing::ListWriteRun;

ListWriteRun runOf(const ListWriteResult& result) {
  return {result.written(), result.failure, std::nullopt};
}

class WriteFault : public ::testing::TestWithParam<ListFault> {};

TEST_P(WriteFault, EveryCallFailingInTurnLeavesTheOldListOrTheNew) {
  const ListFault& fault = GetParam();
  const std::string oldList = fixture::crlfLines(kOldList);
  const std::string newList = newListBytes();
  ASSERT_NE(newList, oldList);
  int failures = 0;
  int failedErases = 0;
  int betweenStates = 0;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(std::string(fault.name) + ", call " + std::to_string(failAt));
    testing::FaultPlatform platform;
    EditedArea area(platform);
    const fs::path dir = area.dir.path();
    fault.applyTo(platform, failAt);
    ListWriteRun run;
    ListWrite outcome = ListWrite::Written;
    try {
      const ListWriteResult result = writeListFile(platform, SkipList(), area.list);
      outcome = result.outcome;
      run = runOf(result);
    } catch (const AreaLeftBetweenStates& error) {
      run = ListWriteRun::of(error);
    }
    if (!platform.failed()) {
      EXPECT_EQ(outcome, ListWrite::Written);
      break;  // every call of the write has failed once
    }
    ++failures;
    testing::expectOldListOrNew(dir, oldList, newList, run, fault);
    const auto files = filesOf(dir);
    if (run.betweenStates) {
      ++betweenStates;
      EXPECT_TRUE(files.contains("GONE.ZIP")) << "nothing is erased for a list not installed";
      continue;
    }
    const std::string& list = files.at("FILES.BBS");
    if (list == oldList) {
      EXPECT_EQ(outcome, ListWrite::NotWritten);
      // The backup before is given up once the old list is to take its
      // place, as on every commit; the old list itself is never lost.
      const auto backup = files.find("FILES.BAK");
      if (backup != files.end()) {
        EXPECT_TRUE(backup->second == kOlderBackup || backup->second == oldList);
      }
      EXPECT_TRUE(files.contains("GONE.ZIP")) << "nothing is erased for a list not written";
      EXPECT_EQ(area.list.killStack.size(), 1u);
    } else if (outcome == ListWrite::WrittenNotErased) {
      ++failedErases;
      EXPECT_EQ(run.failure->operation, "erase");
      EXPECT_TRUE(files.contains("GONE.ZIP"));
      EXPECT_EQ(area.list.killStack.size(), 1u);
    } else if (outcome == ListWrite::WrittenNotSynced) {
      EXPECT_EQ(run.failure->operation, "sync");
      EXPECT_TRUE(files.contains("GONE.ZIP")) << "nothing more is erased on a failing disk";
      EXPECT_EQ(area.list.killStack.size(), 1u);
    } else {
      // A failure the write can do without (no scratch file to clear away, a
      // file system without links): the list was written all the same.
      EXPECT_EQ(outcome, ListWrite::Written);
      EXPECT_FALSE(files.contains("GONE.ZIP"));
    }
    EXPECT_EQ(files.at("KEEP.ZIP").size(), 10u);
    EXPECT_EQ(files.at("OTHER.ZIP").size(), 30u);

    // The sysop makes room and writes again: the new list, or the one in
    // place already, whose killed files go now.
    platform.failCall(std::nullopt);
    const ListWrite again = writeListFile(platform, SkipList(), area.list).outcome;
    EXPECT_TRUE(again == ListWrite::Written || again == ListWrite::AlreadyThere);
    EXPECT_EQ(fixture::readBytes(dir / "FILES.BBS"), newList);
    EXPECT_FALSE(fs::exists(dir / "GONE.ZIP"));
    EXPECT_FALSE(fs::exists(dir / "FILES.PYX"));
    EXPECT_TRUE(area.list.killStack.empty());
  }
  EXPECT_GE(failures, 6) << "create, write, close, erase, link or rename, rename, sync";
  EXPECT_EQ(failedErases, 1) << "the killed file's erase, the last call";
  EXPECT_EQ(betweenStates, fault.canEndBetweenStates() ? 1 : 0)
      << "only the install's rename, and the one back after it, can leave the list's name empty";
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFault, ::testing::ValuesIn(testing::kListFaults),
                         testing::faultName);

}  // namespace
}  // namespace pyx
