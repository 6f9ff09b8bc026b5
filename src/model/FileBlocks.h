#pragma once

#include <iterator>
#include <string_view>

#include "model/FileEntry.h"

// A file's block: its entry and the lines below it that continue its
// description. Real lists write a long description on several lines, each
// after the first led by blanks to a column, or a TAB, and often a `|` or a
// `+`; a command that moves the file moves its block, so that no line ends up
// describing another file. The block is found where it stands, from the
// lines themselves: what an edit, a sort or a pop puts below a file's line
// continues its description when it has that form.
namespace pyx {

// Whether a text line has the form that continues a description, where it
// follows a file's line or another such line: it begins with a blank or a TAB
// and holds some character that is neither. A blank line ends a block.
bool continuesDescription(std::string_view textLine);

// Whether the entry is a text line of that form.
inline bool continuesDescription(const FileEntry& entry) {
  return entry.status == EntryStatus::Text && continuesDescription(entry.description());
}

// The end of the block that begins at `first`: past a file entry (of any
// status) and the text lines after it that continue its description; a text
// line is a block of one. `first` must not be `end`.
template <typename Iterator>
Iterator blockEnd(Iterator first, Iterator end) {
  const bool fileEntry = first->status != EntryStatus::Text;
  ++first;
  if (!fileEntry) return first;
  while (first != end && continuesDescription(*first)) ++first;
  return first;
}

// The first entry of the block that holds `entry`: the file entry above it
// when `entry` continues that file's description, else `entry` itself. The
// lines between are walked, so this costs the length of a description.
template <typename Iterator>
Iterator blockStart(Iterator entry, Iterator begin) {
  Iterator start = entry;
  while (continuesDescription(*start)) {
    if (start == begin) return entry;
    --start;
  }
  return start->status == EntryStatus::Text ? entry : start;
}

}  // namespace pyx
