#include "model/FileList.h"

#include <iterator>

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
  if (entryCount() < 2) return false;
  uncount(*cursor);
  modified = true;
  stack.push(entries, stepOffCursor());
  return true;
}

bool FileList::dropCursorEntry() {
  if (!pushCursorEntry(killStack)) return false;
  Entries released;
  killStack.pop(released, released.end());
  return true;
}

void FileList::releaseEntry(EntryRef entry) {
  if (entryCount() < 2) return;
  if (entry == cursor) {
    stepOffCursor();
  } else {
    if (top == entry) top = hasNext(entry) ? std::next(entry) : std::prev(entry);
    if (markFirst == entry) markFirst = none();
    if (markLast == entry) markLast = none();
  }
  uncount(*entry);
  modified = true;
  entries.erase(entry);
}

EntryRef FileList::stepOffCursor() {
  const EntryRef entry = cursor;
  if (!hasNext(entry)) {
    cursor = std::prev(entry);
    if (hasPrev(top)) {
      --top;
    } else {
      --cursorRow;
    }
  } else {
    cursor = std::next(entry);
    if (top == entry) top = cursor;
  }
  if (markFirst == entry) markFirst = none();
  if (markLast == entry) markLast = none();
  return entry;
}

}  // namespace pyx
