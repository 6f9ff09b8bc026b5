// Putting an entry's line into another area's FILES.BBS with each call to the
// disk failing in turn, or failing for good from that call on: the target's
// list is always the old one or the new one, complete, and its other files are
// untouched; only a file system without second names, failing from the
// install on, ends between the two (the program's fatal end).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "support/FaultPlatform.h"
#include "support/ListFaults.h"
#include "transfer/TargetList.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

FileEntry movedEntry() {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName("NEW.ZIP");
  entry.setDescription("Arrived from another area");
  return entry;
}

using testing::ListFault;
using testing::ListWriteRun;

class TargetListFault : public ::testing::TestWithParam<ListFault> {};

TEST_P(TargetListFault, EveryCallFailingInTurnLeavesTheOldListOrTheNew) {
  const ListFault& fault = GetParam();
  const std::string oldList = fixture::crlfLines({" Target area", "OLD.ZIP  was here"});
  const std::string newList = targetListText(oldList, movedEntry());
  int failures = 0;
  int betweenStates = 0;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(std::string(fault.name) + ", call " + std::to_string(failAt));
    fixture::TempDir target;
    fixture::makeFiles(target.path(), {{"OLD.ZIP", 10}, {"NEW.ZIP", 20}});
    fixture::writeBytes(target.path() / "FILES.BBS", oldList);
    fixture::writeBytes(target.path() / "FILES.BAK", "older\r\n");
    testing::FaultPlatform platform;
    fault.applyTo(platform, failAt);
    ListWriteRun run;
    try {
      run = ListWriteRun::of(
          AddEntryToTargetList(platform, *platform.openDirectory(target.dirText()), movedEntry()));
    } catch (const AreaLeftBetweenStates& error) {
      run = ListWriteRun::of(error);
    }
    if (!platform.failed()) {
      EXPECT_FALSE(run.failure);
      EXPECT_EQ(fixture::readBytes(target.path() / "FILES.BBS"), newList);
      break;
    }
    ++failures;
    testing::expectOldListOrNew(target.path(), oldList, newList, run, fault);
    if (run.betweenStates) ++betweenStates;
    EXPECT_EQ(fs::file_size(target.path() / "OLD.ZIP"), 10u);
    EXPECT_EQ(fs::file_size(target.path() / "NEW.ZIP"), 20u);
  }
  EXPECT_GE(failures, 5) << "read, create, write, close, erase, link or rename, rename, sync";
  EXPECT_EQ(betweenStates, fault.canEndBetweenStates() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, TargetListFault, ::testing::ValuesIn(testing::kListFaults),
                         testing::faultName);

}  // namespace
}  // namespace pyx
