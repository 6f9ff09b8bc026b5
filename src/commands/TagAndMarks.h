#pragma once

namespace pyx {

struct Context;

// The blank: flips the tag of the cursor entry, then moves down. Tags are
// never written to FILES.BBS, so `modified` is left alone.
void ToggleTag(Context& ctx);

// F and L: the cursor entry becomes the first or the last mark of the range
// that S and T sort. Nothing is drawn.
void MarkFirst(Context& ctx);
void MarkLast(Context& ctx);

}  // namespace pyx
