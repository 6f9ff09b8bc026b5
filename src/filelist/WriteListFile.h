#pragma once

#include <string>

#include "filelist/ListText.h"
#include "model/FileList.h"
#include "platform/FileError.h"
#include "platform/Platform.h"

namespace pyx {

// The new list is in place, but a killed entry's file could not be erased:
// the list need not be written again, and the entries not yet handled are
// still on the kill stack.
class KilledFileNotErased : public FatalFileError {
 public:
  explicit KilledFileNotErased(const FatalFileError& error) : FatalFileError(error) {}
};

// Writes every entry of the list but the orphans to the scratch file of
// list.areaPath, any directory, installs it as the area's list
// (CommitListFile) and erases the files of the killed entries. Any failure
// throws FatalFileError, naming the operation, the path and the reason, and
// leaves the area with its old list or its new one, never without: a scratch
// file that cannot be created changes nothing, one cut short is erased again.
// A failed erase of a killed file, once the new list is in place, throws
// KilledFileNotErased. A list loaded from a FILES.BBS that could not be read
// is never written over it. `modified` is left to the caller.
void writeListFile(Platform& platform, FileList& list);
// The same, with the list's text, of which some blocks may have been made
// already (ListText::makeFirstBlock).
void writeListFile(Platform& platform, FileList& list, ListText& text);

// Empties the kill stack, erasing the file of each entry that names one in the
// area directory, unless the list still names it or it is the area's list. An
// erase that fails throws, leaving its entry and those not yet handled on the
// stack.
void DeleteKilledFiles(Platform& platform, FileList& list);

// Whether some entry of the list has exactly the entry's name (same bytes,
// same case).
bool NameInList(const FileList& list, const FileEntry& entry);

}  // namespace pyx
