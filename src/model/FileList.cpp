/*
 * Keeps cursor, top, marks and totals in step while blocks leave the list, to a stack or for good.
 * Both routes refuse to take the last remaining block, and both move the cursor before unlinking,
 * while its neighbours can still be reached.
 */
#include "model/FileList.h"

#include <iterator>
#include <new>

#include "model/FileBlocks.h"
#include "model/ListFileNames.h"

namespace pyx {

EntryRef FileList::append(FileEntry entry) {
  entries.push_back(std::move(entry));
  return std::prev(entries.end());
}

void FileList::clear() {
  entries.clear();
  cursor = top = markFirst = markLast = entries.end();
  cursorRow = 1;
  fileCount = 0;
  totalBytes = 0;
  listName = kListName;
  tail.clear();
  seen = {};
}

void FileList::emptyStacks() {
  pushStack.clear();
  killStack.clear();
}

// count and uncount share this test, so an entry's status, size and name must not change between
// the two calls, or the totals drift.
bool FileList::isCounted(const FileEntry& entry) const {
  return (entry.status == EntryStatus::Present || entry.status == EntryStatus::Orphan) &&
         entry.name() != listName;
}

void FileList::count(const FileEntry& entry) {
  if (!isCounted(entry)) return;
  ++fileCount;
  totalBytes += entry.size;
}

void FileList::uncount(const FileEntry& entry) {
  if (!isCounted(entry)) return;
  --fileCount;
  totalBytes -= entry.size;
}

bool FileList::pushCursorEntry(EntryStack& stack) {
  if (empty() || cursor == none()) return false;
  const EntryRef first = cursor;
  const EntryRef end = blockEnd(first, none());
  if (first == head() && end == none()) return false;
  bool marksFirst = false;
  bool marksLast = false;
  for (EntryRef entry = first; entry != end; ++entry) {
    marksFirst = marksFirst || markFirst == entry;
    marksLast = marksLast || markLast == entry;
  }
  const EntryRef topBefore = top;
  const int rowBefore = cursorRow;
  stepOffCursor(end);
  try {
    stack.push(entries, first, end);
  } catch (const std::bad_alloc&) {
    // Without room for the stack's item the block stays in the list.
    cursor = first;
    top = topBefore;
    cursorRow = rowBefore;
    return false;
  }
  if (marksFirst) markFirst = none();
  if (marksLast) markLast = none();
  // The splice relinks nodes, so first still refers to the entry now on the stack. Its
  // continuation lines are Text and were never counted.
  uncount(*first);
  modified = true;
  return true;
}

bool FileList::dropCursorEntry() {
  if (!pushCursorEntry(killStack)) return false;
  // Popping into a local list frees the block on return and leaves killStack as it was.
  Entries released;
  killStack.pop(released, released.end());
  return true;
}

EntryRef FileList::releaseEntry(EntryRef entry) {
  const EntryRef end = blockEnd(entry, none());
  if (entry == head() && end == none()) return end;
  const auto inBlock = [&](EntryRef at) {
    for (EntryRef line = entry; line != end; ++line) {
      if (line == at) return true;
    }
    return false;
  };
  if (inBlock(cursor)) {
    // stepOffCursor takes the block's first entry from cursor, which may stand on a later line.
    cursor = entry;
    stepOffCursor(end);
  }
  if (inBlock(top)) top = end != none() ? end : std::prev(entry);
  if (inBlock(markFirst)) markFirst = none();
  if (inBlock(markLast)) markLast = none();
  uncount(*entry);
  modified = true;
  return entries.erase(entry, end);
}

void FileList::stepOffCursor(EntryRef end) {
  const EntryRef first = cursor;
  // At the list's end, moving top back too keeps the cursor's row; when top cannot move, the row
  // drops by one, say from 5 to 4.
  if (end == none()) {
    cursor = std::prev(first);
    if (hasPrev(top)) {
      --top;
    } else {
      --cursorRow;
    }
  } else {
    cursor = end;
    if (top == first) top = cursor;
  }
}

}  // namespace pyx
