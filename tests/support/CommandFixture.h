#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/Context.h"
#include "screen/LocalConsole.h"
#include "support/EntryText.h"
#include "support/FaultPlatform.h"
#include "support/RecordingKeyboard.h"

namespace pyx::testing {

// The commands of the list view on a list built in memory: a Context on the
// test platform (a FaultPlatform, whose calls fail only when asked), a local
// console and a recording keyboard. run() types keys (key notation) into the
// command loop until they are used up.
class CommandFixture : public ::testing::Test {
 protected:
  CommandFixture();
  // The same on a platform with these drives.
  explicit CommandFixture(DriveMap drives);

  // Replaces the list by these entries (entryFrom), counted, the cursor on the
  // first one on row 1, drawn; the area directory opened where it is there;
  // it stands for the area's FILES.BBS as it is (ListSeen), as a loaded list
  // does.
  void setList(const std::vector<std::string>& entries, std::string areaPath = "C:\\AREA\\");
  // Types the keys and runs the command loop until they are used up.
  void run(std::string_view keys);
  // The directory a path names, opened as a transfer's target is (none when
  // it cannot be).
  Directory open(std::string_view path);

  std::vector<std::string> describe() const { return describeEntries(ctx.list.entries); }
  // The entry the cursor is on, and its screen row.
  std::string cursorEntry() const;
  // Row 25 (or any row) as the screen shows it, trailing blanks dropped.
  std::string rowText(int row) const;
  // The screen as it was when the n-th key typed since the keyboard had
  // `first` snapshots was awaited (n = 0: before the first of them).
  const ScreenModel& seen(std::size_t first, std::size_t n) const {
    return keyboard.snapshots.at(first + n);
  }

  // Whether the counters, the links and the view agree with the list: the
  // file count and total size recounted, the list, both stacks and each of
  // their items walked along their links both ways to their counts, each item
  // one block, the cursor and top inside the list
  // with the cursor cursorRow - 1 steps below top, marks inside the list or
  // none. Returns what disagrees, empty when all agree.
  std::string consistency() const;

  FaultPlatform platform;
  RecordingKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

}  // namespace pyx::testing
