/*
 * Adds and releases entries and keeps the counters. append leaves the counters alone, so its
 * caller has to call count.
 */
#include "model/FileList.h"

namespace pyx {

EntryRef FileList::append(FileEntry entry) {
  entries.push_back(std::move(entry));
  return std::prev(entries.end());
}

void FileList::clear() {
  entries.clear();
  // The old iterators refer to erased nodes and must not be used again.
  cursor = top = markFirst = markLast = entries.end();
  cursorRow = 1;
  fileCount = 0;
  totalBytes = 0;
}

void FileList::emptyStacks() {
  pushStack.clear();
  killStack.clear();
}

bool FileList::isCounted(const FileEntry& entry) {
  return (entry.status == EntryStatus::Present || entry.status == EntryStatus::Orphan) &&
         entry.name != "FILES.BBS";
}

void FileList::count(const FileEntry& entry) {
  if (!isCounted(entry)) return;
  ++fileCount;
  totalBytes += entry.size;
}

// Needs the entry's status, name and size unchanged since count, or the totals drift.
void FileList::uncount(const FileEntry& entry) {
  if (!isCounted(entry)) return;
  --fileCount;
  totalBytes -= entry.size;
}

}  // namespace pyx
