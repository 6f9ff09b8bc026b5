#pragma once

#include <string>

namespace pyx {

class Platform;

// Whether a directory can serve as an area: it holds an ordinary file, or it
// exists without any and an empty FILES.BBS can be made in it (which then
// stays, so that the area can be loaded). A path that does not end in a
// separator would put that FILES.BBS beside the directory instead of in it:
// there nothing is created and the answer is no.
//
// With `makeEmptyList` false nothing is ever created: an existing directory
// without any ordinary file is then usable as it is (a run that only reads
// areas must leave them as they are).
bool isUsableAreaDirectory(Platform& platform, const std::string& path, bool makeEmptyList = true);

}  // namespace pyx
