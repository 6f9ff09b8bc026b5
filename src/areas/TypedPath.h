#pragma once

#include <string>
#include <string_view>

namespace pyx {

class Platform;

// The text of a directory the sysop typed (-P, TAB), as PYX holds it:
// upper-cased, as a typed path is, but for each component whose upper-cased
// spelling would find another entry than the spelling typed (of two
// directories "files" and "FILES", "files" finds the first and "FILES" the
// second), which keeps the spelling typed: the directory typed wins where it
// exists. "/x/files" is "/X/files" there, "/X/FILES" where only one of them
// exists. Separators stay as typed; the text keeps its length.
std::string typedDirectoryText(Platform& platform, std::string_view typed);

}  // namespace pyx
