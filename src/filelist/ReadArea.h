#pragma once

#include <functional>
#include <string_view>

#include "model/FileList.h"
#include "model/SkipList.h"
#include "platform/Platform.h"

namespace pyx {

// What a load found besides the list: the screen shows a missing directory or
// an unreadable list as an area without files or without a list, and a batch
// run over the areas tells them apart.
struct AreaRead {
  bool directoryFound = true;   // false: the area's directory does not exist
  bool listUnreadable = false;  // FILES.BBS exists but could not be opened or read whole
};

// What a load tells a caller that wants the area as it comes in: each
// FILES.BBS line beside the file entry made of it, and each directory file
// that became an orphan.
struct LoadWatch {
  std::function<void(std::string_view line, const FileEntry& entry)> fileLine;
  std::function<void(const FoundFile& file)> orphan;
};

// Whether a load erases what writes and copies that were killed left in the
// area: scratch lists (FILES.PYX) and copies' scratch files whose writer no
// longer holds their lock. A load that may change the area does (the list
// screen's, --adopt-diz's); one that only reads it (--report) leaves them,
// and shows a scratch list as the orphan it is.
enum class Leftovers { Keep, Erase };

// Builds `list` for list.areaPath, any directory, which it opens as
// list.directory: every FILES.BBS line that the skip list lets through, in
// file order, then every unlisted ordinary file of the directory, in directory
// order. The list must be empty; cursor, top and the marks are left to the
// caller; `modified` is cleared and both stacks are emptied. `onReadingList` is
// called once FILES.BBS has been opened, before its lines are read (the screen
// tells the sysop there). Afterwards the list is empty exactly when the area
// gave no entry at all. `watch` hears of the lines and orphans as they are
// read.
//
// Lines are read whole and kept as read. A listed name finds its file
// whatever the case of either, the file spelt exactly as the upper-cased name
// first, else the first spelling in directory order; that file is no orphan.
// A line whose first character only a lower-case name begins with is a file
// line when its first word is, in any case and never as a pattern, the name
// of a file of the directory other than the list files.
AreaRead readArea(Platform& platform, const SkipList& skipList, FileList& list,
                  const std::function<void()>& onReadingList = {}, const LoadWatch& watch = {},
                  Leftovers leftovers = Leftovers::Keep);

// What came of taking in lines another program added at the end of FILES.BBS.
struct TakenIn {
  // A line lists a file that an entry of this session lists anew: nothing
  // was taken in.
  bool clash = false;
  std::size_t entries = 0;  // the entries the lines gave (the skip list drops some)
};

// Takes lines that another program added at the end of FILES.BBS (`added`:
// whole lines, each with its line end) into the list as a load reads lines:
// the skip list drops what it drops, and every listed name is looked up in
// the directory as it is now. They come after the last entry that FILES.BBS
// held as PYX last saw it (FileEntry::inListSeen; at the head where the list
// holds none), and so before what followed a Ctrl-Z; an orphan whose file a line lists leaves the
// list with its block (FileList::releaseEntry), as the line lists it now. Where a line lists a file
// that an entry made in this session lists too (an orphan adopted, a text line made an entry, a
// name changed), nothing is taken in (clash): the list would list the file twice. The view is the
// caller's to place again.
TakenIn takeInAddedLines(Platform& platform, const SkipList& skipList, FileList& list,
                         std::string_view added);

}  // namespace pyx
