#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filelist/ListReplacement.h"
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
  Refused,           // nothing is written: the list could not be read when the area was loaded,
                     // or may not be replaced now (`refusal` says why)
  NotWritten,        // a step failed, and the area is as it was
  WrittenNotSynced,  // the list is in place, but the directory could not be synced after it;
                     // the killed entries wait on the kill stack
  WrittenNotErased,  // the list is in place, but a killed file could not be erased; its entry
                     // and those not yet handled wait on the kill stack
};

// Why a write was refused: the list could not be read when the area was
// loaded.
inline constexpr std::string_view kListUnreadable = "it could not be read when the area was loaded";

struct ListWriteResult {
  ListWrite outcome = ListWrite::Written;
  // The step that failed: none for Written, AlreadyThere and Refused.
  std::optional<FileFailure> failure;
  std::string refusal;  // Refused: why (kListUnreadable, kListIsLink, ...)
  // A killed entry's file that was left where it is because its name leaves
  // the area (the first such one); the write itself went through.
  std::optional<std::string> notErased;

  // Whether the area's list is now the one in memory.
  bool written() const { return outcome != ListWrite::Refused && outcome != ListWrite::NotWritten; }
};

// Writes every entry of the list but the orphans and the lines that continue
// their descriptions (ListText) as the list of its directory (list.directory,
// opened by the load; replaceList), and then erases the files of the killed
// entries. The area keeps its old list or gets its new one, never neither: a
// failure says which step failed, and only an area left without its list
// throws (AreaLeftBetweenStates). A list loaded from a FILES.BBS that could
// not be read is never written over it. `modified` is left to the caller.
ListWriteResult writeListFile(Platform& platform, FileList& list);
// The same, with the list's text, of which some blocks may have been made
// already (ListText::makeFirstBlock).
ListWriteResult writeListFile(Platform& platform, FileList& list, ListText& text);

// The file a Present or Orphan entry stands for, as K takes it out of the
// list: where the entry's name holds the file the entry shows (the same size
// and date), that file as it is now; none for any other entry, and none where
// the name holds something else by now.
std::optional<FileIdentity> killedFileOf(Platform& platform, const Directory& directory,
                                         const FileEntry& entry);

// Empties the kill stack, erasing the file of each entry that had one when it
// was killed (EntryStack::fileOf), while the name in the area directory still
// holds that very file, unless the list still names it or it is one of the
// area's list files. An erase that fails is answered, leaving its entry and
// those not yet handled on the stack. `notErased` gets the first killed name
// that leaves the area, whose file is left alone.
std::optional<FileFailure> DeleteKilledFiles(Platform& platform, FileList& list,
                                             std::optional<std::string>* notErased = nullptr);

// Whether some entry of the list has exactly the entry's name (same bytes,
// same case).
bool NameInList(const FileList& list, const FileEntry& entry);

}  // namespace pyx
