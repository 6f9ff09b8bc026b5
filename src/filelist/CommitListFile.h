#pragma once

#include "filelist/ListFiles.h"
#include "filelist/ListReplacement.h"

namespace pyx {

class Directory;
class Platform;

// Installs the scratch list of the directory (written and closed by the
// caller, as listFilesOf(...).scratch) as its list, keeping the old list as
// the backup; the backup before that is lost. At every moment the directory
// holds the old list or the new one under the list's name, and a failure
// leaves it with the old one (AsItWas; the scratch list is the caller's to
// erase), or with the new one when only the directory's sync failed
// (NotSynced).
//
// Only where the file system has no second names and the old list, moved to
// the backup's name, can neither be replaced by the new one nor moved back, is
// the area left without its list: that throws AreaLeftBetweenStates.
ListReplacement CommitListFile(Platform& platform, const Directory& directory);
// The same, with the list files of the directory already looked up.
ListReplacement CommitListFile(Platform& platform, const Directory& directory,
                               const ListFiles& files);

// Installs the scratch list as the list in place of the one there, without
// moving that one to the backup's name: a write whose new list is in place
// already puts the same list with more lines over it, and the backup stays
// the list before the write. AsItWas where the rename fails, NotSynced where
// only the directory's sync does.
ListReplacement installOverList(Platform& platform, const Directory& directory,
                                const ListFiles& files);

}  // namespace pyx
