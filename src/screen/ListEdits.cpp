#include "screen/ListEdits.h"

#include <iterator>

namespace pyx {

EntryRef StepOffCursorEntry(FileList& list) {
  const EntryRef entry = list.cursor;
  if (!list.hasNext(entry)) {
    list.cursor = std::prev(entry);
    if (list.hasPrev(list.top)) {
      --list.top;
    } else {
      --list.cursorRow;
    }
  } else {
    list.cursor = std::next(entry);
    if (list.top == entry) list.top = list.cursor;
  }
  if (list.markFirst == entry) list.markFirst = list.none();
  if (list.markLast == entry) list.markLast = list.none();
  return entry;
}

void CursorOnEntryBefore(FileList& list, EntryRef entry) {
  if (list.top == std::next(entry)) list.top = entry;
  list.cursor = entry;
}

}  // namespace pyx
