#pragma once

#include <string_view>

namespace pyx {

struct Context;

// The Alt keys of the viewers. They act only on the local console and on an
// entry whose file is in the directory (Present or Orphan): Alt-V and Alt-L
// show the file's text over the whole screen (TextRows, ShowPagedView), read
// only as far as it is shown, and Esc or Q brings the list back as it was;
// Alt-F and Alt-Z still only show the message of the archive shell SHEZ and
// of the picture viewer VPIC on a cleared screen and draw the list again.

void ViewFile(Context& ctx);       // Alt-V
void ForceShezView(Context& ctx);  // Alt-F
void ForceListView(Context& ctx);  // Alt-L
void VpicView(Context& ctx);       // Alt-Z

}  // namespace pyx
