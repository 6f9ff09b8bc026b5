#pragma once

#include <string>

namespace pyx {

class Platform;

// Whether a directory can serve as an area: it holds an ordinary file, or it
// exists without any and an empty FILES.BBS can be made in it (which then
// stays, so that the area can be loaded). A path that does not end in a
// separator would put that FILES.BBS beside the directory instead of in it:
// there nothing is created and the answer is no.
bool isUsableAreaDirectory(Platform& platform, const std::string& path);

}  // namespace pyx
