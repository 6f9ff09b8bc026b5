#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/EntryStack.h"
#include "model/FileEntry.h"
#include "model/ListFileNames.h"
#include "model/ListSeen.h"
#include "platform/Directory.h"

namespace pyx {

// The loaded area: every FILES.BBS line and every unlisted file of its
// directory, in order, with the view's position, the sort marks, the counters
// and the two stacks. One instance, held by the Context.
//
// "None" for `cursor`, `top` and the marks is `none()` (the list's end). The
// list view alone moves `top`, `cursor` and `cursorRow` except where a command
// replaces the list or the list takes its cursor entry out; every command that
// changes what FILES.BBS will hold sets `modified`.
class FileList {
 public:
  std::string areaPath;  // the area directory, ending in a separator; at most 80
  // The area directory itself, opened once by the load: every operation on a
  // file of the area goes through it. None before a load, or where the load
  // found no directory.
  Directory directory;

  Entries entries;
  EntryRef cursor = entries.end();
  EntryRef top = entries.end();
  int cursorRow = 1;  // the screen row of `cursor`: 1 to the window's height (23 of 25 rows)
  EntryRef markFirst = entries.end();
  EntryRef markLast = entries.end();

  // The counted files (see isCounted) and their sizes.
  std::size_t fileCount = 0;
  std::int64_t totalBytes = 0;
  bool modified = false;
  // FILES.BBS is there but could not be read whole at the load: the list then
  // holds none of its lines, and writing the list would replace them all.
  bool listUnreadable = false;
  // The area's list as its directory spells it ("files.bbs" in an area that
  // keeps its names in lower case), which is never counted as a file.
  std::string listName{kListName};
  // What followed the Ctrl-Z that ended FILES.BBS, the Ctrl-Z included:
  // written again after the last line.
  std::string tail;
  // FILES.BBS as the load read it or the last write left it.
  ListSeen seen;

  EntryStack pushStack;
  EntryStack killStack;

  FileList() = default;
  // Iterators refer into `entries`; a copy would point into the original.
  FileList(const FileList&) = delete;
  FileList& operator=(const FileList&) = delete;

  EntryRef none() { return entries.end(); }
  // The cursor's entry when it is a present file, the only kind of entry the
  // commands that act on the file itself take; none otherwise.
  FileEntry* presentAtCursor() {
    if (empty() || cursor == none() || cursor->status != EntryStatus::Present) return nullptr;
    return &*cursor;
  }
  bool empty() const { return entries.empty(); }
  std::size_t entryCount() const { return entries.size(); }
  EntryRef head() { return entries.begin(); }
  EntryRef last() { return empty() ? entries.end() : std::prev(entries.end()); }
  bool hasNext(EntryRef e) const { return std::next(e) != entries.end(); }
  bool hasPrev(EntryRef e) const { return e != entries.begin(); }

  // Links a new entry after the last; the loader's only way in.
  EntryRef append(FileEntry entry);

  // Releases every entry of the list and zeroes the counters; the view's
  // position and the marks become none. The stacks keep their entries.
  void clear();

  // Releases the entries of both stacks.
  void emptyStacks();

  // Whether the entry counts towards fileCount and totalBytes: a Present or
  // Orphan entry whose name is not exactly the area's list (listName).
  bool isCounted(const FileEntry& entry) const;

  // Adds the entry to the counters when it counts, or takes it away.
  void count(const FileEntry& entry);
  void uncount(const FileEntry& entry);

  // Takes the block that begins at the cursor entry (a file's entry and the
  // lines that continue its description, or a text line alone: FileBlocks.h)
  // out of the list onto `stack` as one item, as K and the push key do,
  // drawing nothing: the file leaves the counters, `modified` is set, the
  // cursor steps off the block (stepOffCursor) and the sort marks on it are
  // cleared. Nothing when the block is the whole list, which is never taken
  // out, or without the memory for the item; returns whether it was.
  bool pushCursorEntry(EntryStack& stack);

  // Takes the cursor's block out as K does and releases it at once, so that
  // the kill stack holds what it held: a file that has left the area, with its
  // description. Nothing when the block is the whole list; returns whether it
  // was taken out.
  bool dropCursorEntry();

  // Takes the block that begins at any entry out of the list and releases it,
  // as lines another program added take the place of an orphan that they
  // list, with the lines of its description it kept when it was abandoned:
  // the counters lose the file, the cursor and the window's top step off the
  // block, the marks on it are cleared. The caller places the view again, as
  // entries may have come and gone above the cursor. Nothing when the block is
  // the whole list. Returns the entry after the block.
  EntryRef releaseEntry(EntryRef entry);

 private:
  // Moves the cursor off the block from the cursor entry up to `end`, which
  // the caller then takes out: to the entry before when the block ends the
  // list (the window shifts by one entry when it is scrolled, else the cursor
  // goes up a row), otherwise to the entry after it. Something must stay in
  // the list.
  void stepOffCursor(EntryRef end);
};

}  // namespace pyx
