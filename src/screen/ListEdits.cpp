#include "screen/ListEdits.h"

#include <iterator>

namespace pyx {

namespace {

// A found entry is shown with this many entries above it where the list has
// them.
constexpr int kEntriesAboveFound = 9;

}  // namespace

void CursorOnEntryBefore(FileList& list, EntryRef entry) {
  if (list.top == std::next(entry)) list.top = entry;
  list.cursor = entry;
}

void CursorOnWalkEntry(FileList& list, EntryRef entry, int windowHeight) {
  list.cursor = entry;
  list.cursorRow = windowHeight;
  EntryRef shown = list.top;
  for (int row = 1; row <= windowHeight && shown != list.none(); ++row, ++shown) {
    if (shown == entry) {
      list.cursorRow = row;
      return;
    }
  }
}

void CursorOnFoundEntry(FileList& list, EntryRef entry) {
  list.cursor = entry;
  list.top = entry;
  list.cursorRow = 1;
  while (list.cursorRow <= kEntriesAboveFound && list.hasPrev(list.top)) {
    --list.top;
    ++list.cursorRow;
  }
}

}  // namespace pyx
