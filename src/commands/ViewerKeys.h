#pragma once

#include <string_view>

namespace pyx {

struct Context;

// The Alt keys of the viewers. They act only on the local console and on an
// entry whose file is in the directory (Present or Orphan), shown over the
// whole screen (ShowPagedView) until Esc or Q brings the list back as it was.
// Alt-V shows a file whose contents are an archive, whatever its name, as its
// members (ArchiveRows, read in a child process under limits), any other as
// text (TextRows, read only as far as it is shown); Alt-F shows the archive
// alone, saying so on the bottom row when the file is none; Alt-L the text
// alone. A damaged archive, or one too large to read, is said so on the
// bottom row. Alt-Z still only shows the message of the picture viewer VPIC
// on a cleared screen and draws the list again.

void ViewFile(Context& ctx);          // Alt-V
void ForceArchiveView(Context& ctx);  // Alt-F
void ForceListView(Context& ctx);     // Alt-L
void VpicView(Context& ctx);          // Alt-Z

}  // namespace pyx
