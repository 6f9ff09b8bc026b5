#pragma once

namespace pyx {

struct Context;

class Console;
class FileList;

// Edits the cursor entry's description (or text line) on the bottom row: up to 79
// characters for a text line, 141 for a description, stored cut to 144.
void EditEntryText(Console& console, FileList& list);

// E: edits the cursor entry's description or text line on the bottom row, with the
// editor's keys on the bar, and draws the row again. Nothing on an orphan,
// which has no line to hold a description; any other entry leaves the list
// modified, changed or not.
void EditDescription(Context& ctx);

// I: a blank text line (one blank) above the cursor entry, which takes the
// cursor's row; the entries below move down one row.
void InsertBlank(Context& ctx);

// ^X: the cursor entry takes the whole description of the entry before it;
// nothing happens on the first entry.
void CopyPreviousDescription(Context& ctx);

}  // namespace pyx
