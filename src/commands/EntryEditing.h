#pragma once

namespace pyx {

struct Context;

class Console;
class FileList;

// Edits the cursor entry's description (or text line) on row 25: up to 79
// characters for a text line, 141 for a description, stored cut to 144.
void EditEntryText(Console& console, FileList& list);

// ^X: the cursor entry takes the whole description of the entry before it;
// nothing happens on the first entry.
void CopyPreviousDescription(Context& ctx);

}  // namespace pyx
