#pragma once

namespace pyx {

struct Context;

// How the question of W ended.
enum class WriteOutcome {
  Declined,  // answered N: nothing written, `modified` as it was
  Written,   // the list is the area's FILES.BBS, the killed files erased
  Failed,    // the disk refused: a message says why, the list and `modified` are as they were
};

// Asks on the bottom row, then writes the list as the area's FILES.BBS
// (writeListFile) and erases the files of the killed entries. A failure of the
// disk (a full disk, an I/O error, a refused rename) leaves the area with its
// old list or its new one, and the sysop's work in memory, and says on the bottom row
// what failed, where and why, until the next key.
WriteOutcome AskAndWriteList(Context& ctx);

// The W command: AskAndWriteList.
void WriteList(Context& ctx);

// Whether the sysop's changes are safe to leave behind: nothing is modified,
// or W was declined (the changes are dropped) or written. Quitting and
// changing the area ask this, and stay when a write failed.
bool OfferToWrite(Context& ctx);

}  // namespace pyx
