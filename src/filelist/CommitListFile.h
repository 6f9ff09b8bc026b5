#pragma once

#include <string_view>

#include "filelist/ListFiles.h"

namespace pyx {

class Platform;

// Installs the scratch list of `directory` (written and closed by the caller,
// at listFilesOf(...).scratch) as its list, keeping the old list as the
// backup; the backup before that is lost. At every moment the directory holds
// the old list or the new one. Any failure throws FatalFileError.
void CommitListFile(Platform& platform, std::string_view directory);
// The same, with the list files of `directory` already looked up.
void CommitListFile(Platform& platform, std::string_view directory, const ListFiles& files);

}  // namespace pyx
