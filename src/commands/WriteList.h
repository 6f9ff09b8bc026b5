#pragma once

namespace pyx {

struct Context;

// The W command: asks on row 25, then writes the list as the area's FILES.BBS
// (writeListFile) and erases the files of the killed entries. When the scratch
// file cannot be created nothing on disk changes. Unless the answer was N,
// `modified` is cleared.
void WriteList(Context& ctx);

}  // namespace pyx
