#include "screen/ListEdits.h"

#include <iterator>

namespace pyx {

namespace {

// A found entry is shown with this many entries above it where the list has
// them.
constexpr int kEntriesAboveFound = 9;

}  // namespace

void cursorOnEntryBefore(FileList& list, EntryRef entry) {
  // Just before the cursor this leaves the top where it was, or makes the
  // entry the top when the cursor was.
  EntryRef top = entry;
  int row = 1;
  for (; row < list.cursorRow && list.hasPrev(top); ++row) --top;
  list.cursor = entry;
  list.top = top;
  list.cursorRow = row;
}

void cursorOnWalkEntry(FileList& list, EntryRef entry, int windowHeight) {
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

void cursorOnFoundEntry(FileList& list, EntryRef entry) {
  list.cursor = entry;
  list.top = entry;
  list.cursorRow = 1;
  while (list.cursorRow <= kEntriesAboveFound && list.hasPrev(list.top)) {
    --list.top;
    ++list.cursorRow;
  }
}

}  // namespace pyx
