#pragma once

#include "model/FileList.h"

namespace pyx {

// The list view's part of taking the cursor entry out of the list and of
// putting an entry back next to the cursor, and of moving it to an entry that
// a search found: where the cursor, the window's top and the cursor row go.
// The entries are relinked by the caller (EntryStack's push and pop, a new
// blank line), before or after these as each says; nothing is drawn.

// Moves the cursor off the cursor entry, which the caller then takes out: to
// the entry before when it is the last (the window shifts by one entry when
// it is scrolled, else the cursor goes up a row), otherwise to the entry after
// it. The sort marks on it are cleared. Returns the entry to take out. The list
// must hold more than one entry.
EntryRef StepOffCursorEntry(FileList& list);

// After the caller has linked `entry` into the list just before the cursor
// entry: it becomes the cursor, on the same row (and the window's top when the
// cursor was the top).
void CursorOnEntryBefore(FileList& list, EntryRef entry);

// Puts the cursor on `entry` for a walk over the list that shows screens of
// its own (a mass transfer), leaving the window's top where it is: the cursor
// row is the entry's row when the window shows it, else the window's last
// row, so that taking the entry out (StepOffCursorEntry) keeps the row in the
// window. The walk ends by placing the cursor in the window again
// (ShowListAt); nothing is drawn.
void CursorOnWalkEntry(FileList& list, EntryRef entry);

// Puts the cursor on `entry`, found further down the list, with up to nine
// entries above it in the window: on row 10, or on its own row when it is
// among the first nine entries of the list.
void CursorOnFoundEntry(FileList& list, EntryRef entry);

}  // namespace pyx
