#pragma once

#include "model/FileList.h"

namespace pyx {

struct Context;

enum class SortKey {
  Name,   // byte by byte, case-sensitive; a prefix and the empty name first
  Stamp,  // the date and time, oldest first; the 0 of text and offline first
};

// Sorts the entries from `first` to `last` (both in the list, in either
// order) by `key`, stably, ascending from `first` towards `last`: with `last`
// above `first` the range ends in descending order from top to bottom. What
// moves is a file's block (FileBlocks.h), whole, by its file's key, and each
// other text line by the key of no name and no date. The range is widened to
// whole blocks: the block of a file within it comes whole, lines below the
// lower mark included, and lines at its start that continue the description
// of a file above it stay where they are. Only the contents move, each entry
// with its tag; the links stay with their positions, and so every reference
// into the list (the cursor, the window's top, the marks) keeps naming the
// same position. Returns false, leaving the list as it was, when there was no
// memory to sort with.
bool sortEntries(FileList& list, EntryRef first, EntryRef last, SortKey key);

// S and T: sorts the range between the marks and draws the list. Nothing
// without both marks or with both on one entry; otherwise the list is
// modified, even when the range was in order.
void SortRange(Context& ctx, SortKey key);
void SortByName(Context& ctx);
void SortByTime(Context& ctx);

}  // namespace pyx
