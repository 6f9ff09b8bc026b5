/*
 * Sets up a list in memory, drives the command loop over it with typed keys, and reports on the
 * result. A test calls setList first, then run as often as it likes; list, stacks and screen keep
 * their state between runs. cursorEntry and rowText read single results, while consistency
 * recounts and walks everything to find what a command left out of step.
 */
#include "support/CommandFixture.h"

#include <sstream>

#include "filelist/ReplaceList.h"
#include "frame/CommandLoop.h"
#include "model/FileBlocks.h"
#include "platform/ProcessExit.h"
#include "screen/ListView.h"

namespace pyx::testing {

CommandFixture::CommandFixture() : CommandFixture(DriveMap{}) {}

CommandFixture::CommandFixture(DriveMap drives) : platform(std::move(drives)) {
  // 64 shifted left by 20 is 67,108,864 bytes, or 64 MB; the 64-bit type leaves room for larger
  // values.
  platform.setFreeSpace(std::int64_t{64} << 20);
  keyboard.watch(console);
}

void CommandFixture::setList(const std::vector<std::string>& entries, std::string areaPath) {
  FileList& list = ctx.list;
  list.clear();
  // The stacks are emptied by a call of their own, so nothing pushed or killed in an earlier list
  // is left for this one.
  list.emptyStacks();
  list.areaPath = std::move(areaPath);
  // As a load opens it, where there is such a directory.
  list.directory = platform.openDirectory(list.areaPath).valueOr(Directory());
  // Each entry is counted as it is appended, since consistency compares the totals with a fresh
  // count.
  for (const std::string& text : entries) list.count(*list.append(entryFrom(text)));
  // Reset after the entries are in, so that only the commands under test can mark the list as
  // modified.
  list.modified = false;
  // It stands for the area's FILES.BBS as it is, as a loaded list does: a
  // write goes over that one as over its own.
  list.seen = readListBefore(platform, list.directory).seen;
  ShowListAt(console, list);
}

Directory CommandFixture::open(std::string_view path) {
  return platform.openDirectory(path).valueOr(Directory());
}

void CommandFixture::run(std::string_view keys) {
  keyboard.type(keys);
  try {
    // Running out of keys throws InputEnded out of the loop. That is the usual end of a run and no
    // failure, so it is swallowed here.
    CommandLoop(ctx);
  } catch (const InputEnded&) {
  }
}

std::string CommandFixture::cursorEntry() const {
  // On an empty list the cursor is end(), which must not be dereferenced.
  if (ctx.list.cursor == ctx.list.entries.end()) return "(none)";
  return describeEntry(*ctx.list.cursor) + " @" + std::to_string(ctx.list.cursorRow);
}

std::string CommandFixture::rowText(int row) const {
  std::string text = console.screen().rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Gathers the problems instead of stopping at the first, so one failure message shows all that
// disagrees.
std::string CommandFixture::consistency() const {
  const FileList& list = ctx.list;
  std::ostringstream problems;
  std::size_t files = 0;
  std::int64_t bytes = 0;
  for (const FileEntry& entry : list.entries) {
    if (ctx.list.isCounted(entry)) {
      ++files;
      bytes += entry.size;
    }
  }
  if (files != list.fileCount)
    problems << "fileCount " << list.fileCount << " != " << files << "; ";
  if (bytes != list.totalBytes)
    problems << "totalBytes " << list.totalBytes << " != " << bytes << "; ";
  // Both ways along the links, the list and the stack rings hold as many
  // entries as they count.
  const auto walks = [&](const Entries& entries, const char* what) {
    // Walked in both directions, because a wrong link one way can leave the other way whole.
    const auto forward = static_cast<std::size_t>(std::distance(entries.begin(), entries.end()));
    const auto backward = static_cast<std::size_t>(std::distance(entries.rbegin(), entries.rend()));
    if (forward != entries.size() || backward != entries.size()) {
      problems << what << " counts " << entries.size() << " but walks " << forward << " forward, "
               << backward << " back; ";
    }
  };
  walks(list.entries, "the list");
  // Each stack item is one block: a text line alone, or a file entry and
  // the lines that continue its description.
  const auto stackWalks = [&](const EntryStack& stack, const char* what) {
    const auto& items = stack.items();
    const auto forward = static_cast<std::size_t>(std::distance(items.begin(), items.end()));
    const auto backward = static_cast<std::size_t>(std::distance(items.rbegin(), items.rend()));
    if (forward != stack.size() || backward != stack.size()) {
      problems << what << " counts " << stack.size() << " items but walks " << forward
               << " forward, " << backward << " back; ";
    }
    for (const Entries& item : items) {
      walks(item, what);
      // Emptiness is tested first, as blockEnd needs an entry to start from. If it stops before
      // the item's end, a second block follows in the same item.
      if (item.empty()) {
        problems << what << " holds an empty item; ";
      } else if (blockEnd(item.begin(), item.end()) != item.end()) {
        problems << what << " holds an item that is not one block; ";
      }
    }
  };
  stackWalks(list.pushStack, "the push stack");
  stackWalks(list.killStack, "the kill stack");
  // Without entries there is no row for the cursor to be on, so the view is not checked.
  if (list.entries.empty()) return problems.str();
  // The cursor must be reachable from top in cursorRow - 1 steps.
  int row = 1;
  bool cursorSeen = false;
  bool topSeen = false;
  // Rows are counted from top, which is row 1: with top on the third entry and the cursor on the
  // fifth, row ends as 3. Top is tested before the cursor, so both may be the same entry. A cursor
  // above top ends the loop with topSeen still false.
  for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
    if (it == list.top) topSeen = true;
    if (it == list.cursor) {
      cursorSeen = true;
      break;
    }
    if (topSeen) ++row;
  }
  if (!topSeen || !cursorSeen) problems << "cursor or top outside the list, or top after cursor; ";
  if (cursorSeen && topSeen && row != list.cursorRow) {
    problems << "cursorRow " << list.cursorRow << " but the cursor is on row " << row << "; ";
  }
  if (list.cursorRow < 1 || list.cursorRow > console.layout().windowHeight()) {
    problems << "cursorRow off the window; ";
  }
  const auto inList = [&](Entries::const_iterator mark) {
    // end() stands for a mark that is not set.
    if (mark == list.entries.end()) return true;
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
      if (it == mark) return true;
    }
    return false;
  };
  if (!inList(list.markFirst) || !inList(list.markLast)) problems << "a mark outside the list; ";
  return problems.str();
}

}  // namespace pyx::testing
