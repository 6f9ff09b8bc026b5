#pragma once

#include <string>

namespace pyx::host {

// Renames a name of the directory `dirFd` to a name that nothing holds yet:
// whatever is found under the target name (a file, a directory, a pipe, a
// dangling link) stays and the rename fails with EEXIST. Returns 0 or the
// errno of the failure, with both names as they were.
int renameWithoutReplacing(int dirFd, const std::string& from, const std::string& to);

}  // namespace pyx::host
