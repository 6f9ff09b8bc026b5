#pragma once

// What every writer of an area's list (W, a transfer's target list,
// --adopt-diz) is checked against with the disk failing under it: the faults
// to try, and what the area and the answer must be after each.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "filelist/ListReplacement.h"
#include "fixture/FixtureBuilder.h"
#include "platform/FileFailure.h"
#include "support/Failures.h"
#include "support/FaultPlatform.h"

namespace pyx::testing {

// One call failing (failCall), or a disk that has gone bad: every call from
// that one on failing (failCallsFrom); on a file system with or without
// second names (links).
struct ListFault {
  const char* name;
  int error;
  bool links;
  bool onward;

  void applyTo(FaultPlatform& platform, int failAt) const {
    if (!links) platform.withoutLinks();
    if (onward) {
      platform.failCallsFrom(failAt, error);
    } else {
      platform.failCall(failAt, error);
    }
  }
  // Only a file system without second names, whose old list has moved to the
  // backup's name and can go neither forward nor back, loses the list's name.
  bool canEndBetweenStates() const { return onward && !links; }
  friend void PrintTo(const ListFault& fault, std::ostream* out) { *out << fault.name; }
};

inline const ListFault kListFaults[] = {
    {"FullDisk", ENOSPC, true, false},
    {"IoError", EIO, true, false},
    {"PermissionRefused", EACCES, true, false},
    {"FullDiskWithoutLinks", ENOSPC, false, false},
    {"IoErrorWithoutLinks", EIO, false, false},
    {"DiskGoneBad", EIO, true, true},
    {"DiskGoneBadWithoutLinks", EIO, false, true},
};

inline std::string faultName(const ::testing::TestParamInfo<ListFault>& info) {
  return info.param.name;
}

// What one write of a list came to: its answer, or the fatal end.
struct ListWriteRun {
  bool installed = false;  // the answer says the new list is the area's
  std::optional<FileFailure> failure;
  std::optional<std::string> betweenStates;  // AreaLeftBetweenStates::state(), if thrown

  static ListWriteRun of(const ListReplacement& replacement) {
    return {replacement.installed(), replacement.failure, std::nullopt};
  }
  static ListWriteRun of(const AreaLeftBetweenStates& error) {
    return {false, error.failure(), error.state()};
  }
};

// The area after the run: its list is the old one or the new one, complete,
// and the answer says which; a failure names the area's host path and the
// system's reason, and its message on row 25 keeps the reason whole; only
// where the fault can do it is the area left between two states, with both
// lists beside each other and the message saying where they are.
inline void expectOldListOrNew(const std::filesystem::path& dir, const std::string& oldList,
                               const std::string& newList, const ListWriteRun& run,
                               const ListFault& fault) {
  const std::string reason = std::strerror(fault.error);
  if (run.failure) {
    EXPECT_EQ(run.failure->reason, reason);
    EXPECT_EQ(run.failure->path.rfind(dir.string(), 0), 0u) << "the host path";
    EXPECT_TRUE(
        isFailureMessage(failureMessage("Not written", *run.failure, 79), "Not written", reason));
  }
  if (run.betweenStates) {
    EXPECT_TRUE(fault.canEndBetweenStates()) << *run.betweenStates;
    EXPECT_FALSE(std::filesystem::exists(dir / "FILES.BBS"));
    EXPECT_EQ(fixture::readBytes(dir / "FILES.BAK"), oldList);
    EXPECT_EQ(fixture::readBytes(dir / "FILES.PYX"), newList);
    EXPECT_EQ(*run.betweenStates,
              "FILES.BBS is missing, the old list is FILES.BAK, the new one "
              "FILES.PYX");
    ASSERT_TRUE(run.failure);
    EXPECT_EQ(run.failure->operation, "rename FILES.BAK to");
    EXPECT_EQ(run.failure->path, (dir / "FILES.BBS").string());
    return;
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(dir / "FILES.BBS")) << "never without its list";
  const std::string list = fixture::readBytes(dir / "FILES.BBS");
  ASSERT_TRUE(list == oldList || list == newList) << list;
  EXPECT_EQ(run.installed, list == newList) << "the answer says which list the area has";
  if (list == newList) {
    EXPECT_EQ(fixture::readBytes(dir / "FILES.BAK"), oldList) << "the old list is the backup";
  } else {
    EXPECT_TRUE(run.failure) << "a list not written is never passed over in silence";
  }
  // One failing call leaves nothing behind; a disk that stays bad may keep
  // the scratch list, which the next write replaces.
  if (!fault.onward) {
    EXPECT_FALSE(std::filesystem::exists(dir / "FILES.PYX"));
  }
}

}  // namespace pyx::testing
