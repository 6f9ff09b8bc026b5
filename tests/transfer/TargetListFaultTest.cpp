// Putting an entry's line into another area's FILES.BBS with each call to the
// disk failing in turn: the target's list is always the old one or the new
// one, complete, never absent, and its other files are untouched.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "support/FaultPlatform.h"
#include "transfer/TargetList.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

FileEntry movedEntry() {
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.name = "NEW.ZIP";
  entry.description = "Arrived from another area";
  return entry;
}

struct TargetFaultCase {
  const char* name;
  int error;
  bool links;
  friend void PrintTo(const TargetFaultCase& c, std::ostream* out) { *out << c.name; }
};

class TargetListFault : public ::testing::TestWithParam<TargetFaultCase> {};

TEST_P(TargetListFault, EveryCallFailingInTurnLeavesTheOldListOrTheNew) {
  const std::string oldList = fixture::crlfLines({" Target area", "OLD.ZIP  was here"});
  // The expected list comes from targetListText itself, so this test judges only how the list
  // reaches the disk and not its wording.
  const std::string newList = targetListText(oldList, movedEntry());
  int failures = 0;
  // There is no upper bound because the number of disk calls isn't fixed here. Once failAt is
  // greater than the number of calls made, nothing fails, the plain success is checked and the
  // loop ends. Each round starts in a fresh directory, so no damage carries over from the round
  // before.
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE("call " + std::to_string(failAt));
    fixture::TempDir target;
    fixture::makeFiles(target.path(), {{"OLD.ZIP", 10}, {"NEW.ZIP", 20}});
    fixture::writeBytes(target.path() / "FILES.BBS", oldList);
    // An older backup is already there, so replacing it is among the steps that get interrupted.
    fixture::writeBytes(target.path() / "FILES.BAK", "older\r\n");
    testing::FaultPlatform platform;
    if (!GetParam().links) platform.withoutLinks();
    platform.failCall(failAt, GetParam().error);
    const auto reason = AddEntryToTargetList(platform, target.dirText(), movedEntry());
    if (!platform.failed()) {
      EXPECT_FALSE(reason);
      EXPECT_EQ(fixture::readBytes(target.path() / "FILES.BBS"), newList);
      break;
    }
    ++failures;
    ASSERT_TRUE(fs::is_regular_file(target.path() / "FILES.BBS")) << "never without its list";
    const std::string list = fixture::readBytes(target.path() / "FILES.BBS");
    ASSERT_TRUE(list == oldList || list == newList) << list;
    // The opposite isn't demanded: with the new list in place a reason may or may not be given, as
    // the failing call can come after the switch.
    if (list == oldList) {
      EXPECT_TRUE(reason) << "a list not written is reported";
    }
    if (list == newList) {
      // The new list may only be seen once the old one is kept as the backup. Otherwise a failure
      // at this point would have lost it.
      EXPECT_EQ(fixture::readBytes(target.path() / "FILES.BAK"), oldList);
    }
    EXPECT_EQ(fs::file_size(target.path() / "OLD.ZIP"), 10u);
    EXPECT_EQ(fs::file_size(target.path() / "NEW.ZIP"), 20u);
  }
  // Guards against a test that proves nothing: if no failure were ever injected, the first round
  // would end the loop and pass.
  EXPECT_GE(failures, 5);
}

INSTANTIATE_TEST_SUITE_P(Faults, TargetListFault,
                         ::testing::Values(TargetFaultCase{"FullDisk", ENOSPC, true},
                                           TargetFaultCase{"IoError", EIO, true},
                                           TargetFaultCase{"PermissionRefused", EACCES, true},
                                           TargetFaultCase{"FullDiskWithoutLinks", ENOSPC, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
