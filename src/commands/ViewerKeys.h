#pragma once

#include <string_view>

namespace pyx {

struct Context;

// The Alt keys that stood for outside programs: the archive shell SHEZ, the
// viewers LIST and VPIC, and a command shell. None starts anything: each shows
// its one-line message on a cleared screen and draws the list view again at
// once. The four viewer keys act only on the local console and on an entry
// whose file is in the directory (Present or Orphan).

// The six archive extensions side by side, each at a position 3k + 1.
inline constexpr std::string_view kArchiveTypes = "ARCARJLZHPAKZIPZOO";

// Whether the extension is one of kArchiveTypes: its first occurrence must
// begin one of the six, so "A" and "ZO" are archives and "Z" and "RJ" are not.
bool isArchiveExtension(std::string_view extension);

void ViewFile(Context& ctx);       // Alt-V: SHEZ for an archive, LIST for the rest
void ForceShezView(Context& ctx);  // Alt-F
void ForceListView(Context& ctx);  // Alt-L
void VpicView(Context& ctx);       // Alt-Z

}  // namespace pyx
