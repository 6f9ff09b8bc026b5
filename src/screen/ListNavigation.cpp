#include "screen/ListView.h"

#include <iterator>

namespace pyx {

namespace {

// The window holds as many entries as it has rows (23 on 25 rows); a page
// moves by one less (Layout::pageStep: 22), so that one entry stays in sight.
int windowOf(const Console& console) { return console.layout().windowHeight(); }

bool fitsWindow(const Console& console, const FileList& list) {
  return list.entryCount() <= static_cast<std::size_t>(windowOf(console));
}

void ShowAllFromHead(Console& console, FileList& list, EntryRef cursor, int cursorRow) {
  list.cursor = cursor;
  list.top = list.head();
  list.cursorRow = cursorRow;
  DrawList(console, list);
}

}  // namespace

void TopOfList(Console& console, FileList& list) {
  if (list.empty()) return;
  ShowAllFromHead(console, list, list.head(), 1);
}

void LineUp(Console& console, FileList& list) {
  if (list.empty() || !list.hasPrev(list.cursor)) return;
  if (list.cursorRow > 1) {
    // The old mark is erased using the current cursor and row, so this must come before both
    // change.
    HideCursorMark(console, list);
    --list.cursorRow;
    --list.cursor;
    ShowCursorMark(console, list);
    return;
  }
  --list.cursor;
  list.top = list.cursor;
  DrawList(console, list);
}

void LineDown(Console& console, FileList& list) {
  if (list.empty() || !list.hasNext(list.cursor)) return;
  if (list.cursorRow < windowOf(console)) {
    HideCursorMark(console, list);
    ++list.cursorRow;
    ++list.cursor;
    ShowCursorMark(console, list);
    return;
  }
  ++list.cursor;
  ++list.top;
  DrawList(console, list);
}

void PageUp(Console& console, FileList& list) {
  if (list.empty()) return;
  if (fitsWindow(console, list)) {
    ShowAllFromHead(console, list, list.head(), 1);
    return;
  }
  const int step = console.layout().pageStep();
  int k = 1;
  while (k <= step && list.hasPrev(list.top)) {
    ++k;
    --list.top;
  }
  while (k > 1 && list.hasPrev(list.cursor)) {
    --k;
    --list.cursor;
  }
  // The cursor always has at least as many predecessors as the top, so it
  // follows the top all the way and keeps its row.
  list.cursorRow -= k - 1;
  DrawList(console, list);
}

void PageDown(Console& console, FileList& list) {
  if (list.empty()) return;
  if (fitsWindow(console, list)) {
    ShowAllFromHead(console, list, list.last(), static_cast<int>(list.entryCount()));
    return;
  }
  const int step = console.layout().pageStep();
  int k = 1;
  while (k <= step && list.hasNext(list.top)) {
    ++k;
    ++list.top;
  }
  while (k > 1 && list.hasNext(list.cursor)) {
    --k;
    ++list.cursor;
  }
  // Steps the cursor could not follow, having reached the final entry, bring
  // it up the window.
  list.cursorRow -= k - 1;
  DrawList(console, list);
}

void BottomOfList(Console& console, FileList& list) {
  if (list.empty()) return;
  if (fitsWindow(console, list)) {
    ShowAllFromHead(console, list, list.last(), static_cast<int>(list.entryCount()));
    return;
  }
  const int window = windowOf(console);
  list.cursor = list.last();
  list.top = std::prev(list.cursor, window - 1);
  list.cursorRow = window;
  DrawList(console, list);
}

CursorPlace cursorPlace(const FileList& list) {
  if (list.empty() || list.cursor == list.entries.end()) return {};
  const Entries::const_iterator cursor = list.cursor;
  return {static_cast<std::size_t>(std::distance(list.entries.begin(), cursor)), list.cursorRow};
}

void ShowListAt(Console& console, FileList& list, CursorPlace place) {
  const auto row = static_cast<std::size_t>(place.row);
  if (place.index >= list.entryCount() || row < 1 || row - 1 > place.index ||
      place.row > windowOf(console)) {
    place = {};
  }
  list.cursor = std::next(list.head(), static_cast<std::ptrdiff_t>(place.index));
  list.top = std::prev(list.cursor, place.row - 1);
  list.cursorRow = place.row;
  DrawList(console, list);
}

}  // namespace pyx
