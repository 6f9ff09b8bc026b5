#pragma once

namespace pyx {

struct Context;

// ^X: the cursor entry takes the whole description of the entry before it;
// nothing happens on the first entry.
void CopyPreviousDescription(Context& ctx);

}  // namespace pyx
