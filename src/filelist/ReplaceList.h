#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "filelist/ListReplacement.h"

namespace pyx {

class Directory;
class Platform;

// Hands on a list's bytes in order, a block at a time: puts the next block in
// `block` (in the room of whatever string it holds) and answers true; false,
// with `block` empty, once every byte is handed on. ListText::next is one.
using ListBytes = std::function<bool(std::string& block)>;

// The bytes of a text made whole beforehand, handed on as one block.
ListBytes oneBlock(std::string text);

// Makes the bytes the list of the area `directory`: every list PYX writes (W,
// --adopt-diz, a transfer's target list) is replaced here, by the same steps:
//   0. refuse a list that is a symbolic link: it would be replaced by a file,
//      or lead a later reader elsewhere (Refused, nothing done);
//   1. compare the bytes with the list there: where it holds them already,
//      nothing is written and the list and its backup, the list before the
//      last change, stay as they are (AlreadyThere);
//   2. refuse while another program holds the scratch list locked, writing
//      it (Refused); erase one a killed write left, and create the scratch
//      list new (FILES.PYX, in the area's spelling), never through a name
//      that is there, locked until the list is installed;
//   3. write the bytes to it, those compared first without making them again;
//   4. sync and close it;
//   5. install it (CommitListFile): the old list becomes the backup.
// A failure before the install erases the scratch list again at once and
// leaves the area as it was (AsItWas), as does an install that could not go
// through; once the new list is in place only the directory's sync can fail
// (NotSynced). An area left without its list throws AreaLeftBetweenStates
// (CommitListFile).
ListReplacement replaceList(Platform& platform, const Directory& directory, const ListBytes& bytes);

// The list of the area, for a replacement that keeps its lines (a transfer's
// target list, --adopt-diz): its bytes, nothing where it has none; or, in
// `stop`, why it is not to be replaced: a list that is a symbolic link
// (Refused), or one that is there but cannot be read (AsItWas), which one
// line must never replace.
struct ListBefore {
  std::optional<std::string> bytes;
  std::optional<ListReplacement> stop;
};
ListBefore readListBefore(Platform& platform, const Directory& directory);

}  // namespace pyx
