#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filelist/ListReplacement.h"
#include "filelist/ListText.h"
#include "model/FileList.h"
#include "model/SkipList.h"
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
  Changed,           // another program changed FILES.BBS otherwise than by adding lines at its
                     // end (or added a line for a file this session lists too): nothing is
                     // written, and `found` is the list as it is now
  WrittenChangedMeanwhile,  // the list is in place, the killed files erased, but another
                            // program changed the old list while it was installed: what it
                            // left is the backup
};

// Why a write was refused: the list could not be read when the area was
// loaded.
inline constexpr std::string_view kListUnreadable = "it could not be read when the area was loaded";

struct ListWriteResult {
  ListWrite outcome = ListWrite::Written;
  // The step that failed: none for Written, AlreadyThere, Refused and the
  // changes.
  std::optional<FileFailure> failure;
  std::string refusal;  // Refused: why (kListUnreadable, kListIsLink, ...)
  // A killed entry's file that was left where it is because its name leaves
  // the area (the first such one); the write itself went through.
  std::optional<std::string> notErased;
  // The entries that lines another program added gave the list on the way.
  std::size_t linesTakenIn = 0;
  // Changed: FILES.BBS as it was found, for a write that is to go over it.
  ListSeen found;

  // Whether the area's list is now the one in memory.
  bool written() const {
    return outcome != ListWrite::Refused && outcome != ListWrite::NotWritten &&
           outcome != ListWrite::Changed;
  }
};

// Writes every entry of the list but the orphans and the lines that continue
// their descriptions (ListText) as the list of its directory (list.directory,
// opened by the load; replaceList), and then erases the files of the killed
// entries. The area keeps its old list or gets its new one, never neither: a
// failure says which step failed, and only an area left without its list
// throws (AreaLeftBetweenStates). A list loaded from a FILES.BBS that could
// not be read is never written over it. `modified` is left to the caller.
//
// Nothing another program did to FILES.BBS since list.seen is lost: lines it
// added at the end are taken into the list as the load reads lines
// (takeInAddedLines, with `skipList`) and written with it; any other change
// is not written over (Changed) unless list.seen is set to what was found
// first. Afterwards list.seen is the list as the write left it, with the
// digest of the text handed on (ListText::digest) where that is what was
// written, else without one, which settleWrittenList makes.
ListWriteResult writeListFile(Platform& platform, const SkipList& skipList, FileList& list);
// The same, with the list's text, of which some blocks may have been made
// already (ListText::makeFirstBlock).
ListWriteResult writeListFile(Platform& platform, const SkipList& skipList, FileList& list,
                              ListText& text);

// What a write leaves for the moment the sysop reads the screen, so as not to
// keep the sysop waiting for it: the entries written marked as FILES.BBS's
// lines (FileEntry::inListSeen); the digest of the list it wrote
// (list.seen), where the write had none, made from the list in memory, which
// is what it wrote; the rows of the list's own files, where they show as
// orphans, given their new sizes and dates. Nothing where no write left it
// (list.seen.settled); the list must not have changed since the write.
// Returns whether a row changed, for the screen to show it.
bool settleWrittenList(Platform& platform, FileList& list);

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
