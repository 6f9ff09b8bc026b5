#pragma once

namespace pyx {

struct Context;

// D: sets the last-write moment of the cursor entry's file to the clock's
// (C), to a typed date and time (S), or leaves it (A), and shows the new date
// in the row. Only a Present entry has a file to re-date. FILES.BBS holds no
// dates, so `modified` is left alone. A typed text that names no real moment,
// and a file whose date cannot be set, get a message and change nothing.
void ChangeFileDate(Context& ctx);

}  // namespace pyx
