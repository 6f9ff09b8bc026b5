#pragma once

#include <optional>
#include <string>

#include "filelist/ListText.h"
#include "model/FileList.h"
#include "platform/FileFailure.h"
#include "platform/Platform.h"

namespace pyx {

// What writeListFile did.
enum class ListWrite {
  Written,           // the list is the area's list, the killed files erased
  AlreadyThere,      // FILES.BBS held the list already: it and its backup are as they were,
                     // the killed files erased
  Refused,           // the list could not be read when the area was loaded: nothing is written
  NotWritten,        // a step failed, and the area is as it was
  WrittenNotSynced,  // the list is in place, but the directory could not be synced after it;
                     // the killed entries wait on the kill stack
  WrittenNotErased,  // the list is in place, but a killed file could not be erased; its entry
                     // and those not yet handled wait on the kill stack
};

struct ListWriteResult {
  ListWrite outcome = ListWrite::Written;
  // The step that failed: none for Written, AlreadyThere and Refused.
  std::optional<FileFailure> failure;

  // Whether the area's list is now the one in memory.
  bool written() const { return outcome != ListWrite::Refused && outcome != ListWrite::NotWritten; }
};

// Writes every entry of the list but the orphans and the lines that continue
// their descriptions (ListText) as the list of list.areaPath, any directory
// (replaceList), and then erases the files of the killed entries. The area
// keeps its old list or gets its new one, never neither: a failure says which
// step failed, and only an area left without its list throws
// (AreaLeftBetweenStates). A list loaded from a FILES.BBS that could not be
// read is never written over it. `modified` is left to the caller.
ListWriteResult writeListFile(Platform& platform, FileList& list);
// The same, with the list's text, of which some blocks may have been made
// already (ListText::makeFirstBlock).
ListWriteResult writeListFile(Platform& platform, FileList& list, ListText& text);

// Empties the kill stack, erasing the file of each entry that names one in the
// area directory, unless the list still names it or it is one of the area's
// list files. An erase that fails is answered, leaving its entry and those not
// yet handled on the stack.
std::optional<FileFailure> DeleteKilledFiles(Platform& platform, FileList& list);

// Whether some entry of the list has exactly the entry's name (same bytes,
// same case).
bool NameInList(const FileList& list, const FileEntry& entry);

}  // namespace pyx
