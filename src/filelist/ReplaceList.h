#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "filelist/ListLook.h"
#include "filelist/ListReplacement.h"
#include "model/ListSeen.h"

namespace pyx {

class Directory;
class Platform;

// Hands on a list's bytes in order, a block at a time: puts the next block in
// `block` (in the room of whatever string it holds) and answers true; false,
// with `block` empty, once every byte is handed on. ListText::next is one.
using ListBytes = std::function<bool(std::string& block)>;

// The bytes of a text made whole beforehand, handed on as one block.
ListBytes oneBlock(std::string text);

// What the bytes of a list were made from, and how its writer makes them
// again on the list as another program has left it since.
struct ListBasis {
  // In: the list the bytes were made from. Out: the list as the replacement
  // left it: the new list (its digest not made), the one found there already,
  // or where nothing was installed, the one the bytes were last made from.
  ListSeen seen;
  // Makes the bytes again on the list as the look found it (look.now, and
  // look.change against `before`, which addedLines reads): the new bytes, or
  // nothing where the writer cannot go on without asking the sysop.
  std::function<std::optional<ListBytes>(const ListLook& look, const ListSeen& before)> rebuild;
  // Out, where the replacement ends Changed: the list as it was found.
  ListSeen found;
};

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
//   5. look at the list against what the bytes were made from (lookAtList):
//      where another program changed it meanwhile, the writer makes the bytes
//      again on the list as it is (basis.rebuild) and the steps begin again;
//      where it cannot, nothing is installed (Changed);
//   6. install it (CommitListFile): the old list becomes the backup;
//   7. look at the backup, the old list, against what step 5 looked at: a
//      program that had it open may have added lines there since. The bytes
//      are then made again with them, written as in steps 2 to 5 and put in
//      place of the new list, the backup kept as it is; where they cannot be,
//      the new list stays, and the backup holds what the other program left
//      (ChangedMeanwhile).
// A failure before the install erases the scratch list again at once and
// leaves the area as it was (AsItWas), as does an install that could not go
// through; once the new list is in place only the directory's sync can fail
// (NotSynced). An area left without its list throws AreaLeftBetweenStates
// (CommitListFile).
ListReplacement replaceList(Platform& platform, const Directory& directory, const ListBytes& bytes,
                            ListBasis& basis);

// The list of the area, for a replacement that keeps its lines (a transfer's
// target list, --adopt-diz): its bytes, nothing where it has none, and what
// is seen of it; or, in `stop`, why it is not to be replaced: a list that is
// a symbolic link (Refused), or one that is there but cannot be read
// (AsItWas), which one line must never replace.
struct ListBefore {
  std::optional<std::string> bytes;
  ListSeen seen;
  std::optional<ListReplacement> stop;
};
ListBefore readListBefore(Platform& platform, const Directory& directory);

}  // namespace pyx
