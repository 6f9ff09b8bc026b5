#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "filelist/ListReplacement.h"

namespace pyx {

class Platform;

// Hands on a list's bytes in order, a block at a time: puts the next block in
// `block` (in the room of whatever string it holds) and answers true; false,
// with `block` empty, once every byte is handed on. ListText::next is one.
using ListBytes = std::function<bool(std::string& block)>;

// The bytes of a text made whole beforehand, handed on as one block.
ListBytes oneBlock(std::string text);

// Makes the bytes the area's list in `directory` (ending in a separator):
// every list PYX writes (W, --adopt-diz, a transfer's target list) is
// replaced here, by the same steps:
//   0. compare the bytes with the list there: where it holds them already,
//      nothing is written and the list and its backup, the list before the
//      last change, stay as they are (AlreadyThere);
//   1. create the scratch list afresh (FILES.PYX, in the area's spelling);
//   2. write the bytes to it, those compared first without making them again;
//   3. sync and close it;
//   4. install it (CommitListFile): the old list becomes the backup.
// A failure before the install erases the scratch list again and leaves the
// area as it was (AsItWas), as does an install that could not go through; once
// the new list is in place only the directory's sync can fail (NotSynced). An
// area left without its list throws AreaLeftBetweenStates (CommitListFile).
ListReplacement replaceList(Platform& platform, std::string_view directory, const ListBytes& bytes);

}  // namespace pyx
