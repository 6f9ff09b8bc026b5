#pragma once

namespace pyx {

struct Context;

// One command of the list view: works on the shared state, redraws what it
// changes, returns nothing.
using Command = void (*)(Context&);

}  // namespace pyx
