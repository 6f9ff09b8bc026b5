#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/Context.h"
#include "screen/LocalConsole.h"
#include "support/RecordingKeyboard.h"
#include "support/TestPlatform.h"

namespace pyx::testing {

// An entry as a short text, so that a failing comparison shows the list:
// "T|text", "P|NAME|size|description", "O|NAME|size", "F|NAME|description"
// (F for offline); a tagged entry starts with "*".
std::string describeEntry(const FileEntry& entry);
std::vector<std::string> describeEntries(const Entries& entries);

// The entry such a text describes (the reverse of describeEntry; a Present or
// Orphan entry gets a stamp of 1 June 1995 unless "|YYYY-MM-DD" follows).
FileEntry entryFrom(std::string_view text);

// The commands of the list view on a list built in memory: a Context on a
// TestPlatform, a local console and a recording keyboard. run() types keys
// (key notation) into the command loop until they are used up.
class CommandFixture : public ::testing::Test {
 protected:
  CommandFixture();

  // Replaces the list by these entries (entryFrom), counted, the cursor on the
  // first one on row 1, drawn.
  void setList(const std::vector<std::string>& entries, std::string areaPath = "C:\\AREA\\");
  // Types the keys and runs the command loop until they are used up.
  void run(std::string_view keys);

  std::vector<std::string> describe() const { return describeEntries(ctx.list.entries); }
  // The entry the cursor is on, and its screen row.
  std::string cursorEntry() const;
  // Row 25 (or any row) as the screen shows it, trailing blanks dropped.
  std::string rowText(int row) const;

  // Whether the counters, the links and the view agree with the list: the
  // file count and total size recounted, the list and both stacks walked
  // along their links both ways to their counts, the cursor and top inside the list
  // with the cursor cursorRow - 1 steps below top, marks inside the list or
  // none. Returns what disagrees, empty when all agree.
  std::string consistency() const;

  TestPlatform platform;
  RecordingKeyboard keyboard;
  LocalConsole console{keyboard};
  Context ctx{platform, console};
};

}  // namespace pyx::testing
