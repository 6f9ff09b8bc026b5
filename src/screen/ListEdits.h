#pragma once

#include "model/FileList.h"

namespace pyx {

// The list view's part of putting an entry back next to the cursor, of a
// walk over the list, and of moving the cursor to an entry that a search
// found: where the cursor, the window's top and the cursor row go. The
// entries are relinked by the caller (EntryStack's pop, a new blank line)
// before these; nothing is drawn. Taking the cursor entry out is the list's
// own (FileList::pushCursorEntry).

// After the caller has linked `entry` into the list above the cursor entry
// (just before it, or before the file whose block holds it): it becomes the
// cursor, on the same row where the list has entries enough above it, and
// the window's top moves with it.
void cursorOnEntryBefore(FileList& list, EntryRef entry);

// Puts the cursor on `entry` for a walk over the list that shows screens of
// its own (a mass transfer), leaving the window's top where it is: the cursor
// row is the entry's row when the window (of `windowHeight` rows) shows it,
// else the window's last row, so that taking the entry out
// (FileList::pushCursorEntry) keeps the row in the window. The walk ends by
// placing the cursor in the window again (ShowListAt); nothing is drawn.
void cursorOnWalkEntry(FileList& list, EntryRef entry, int windowHeight);

// Puts the cursor on `entry`, found further down the list, with up to nine
// entries above it in the window: on row 10, or on its own row when it is
// among the first nine entries of the list.
void cursorOnFoundEntry(FileList& list, EntryRef entry);

}  // namespace pyx
