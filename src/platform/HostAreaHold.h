#pragma once

#include "platform/Platform.h"

namespace pyx::host {

// Holds an open host directory with a shared flock on a descriptor of its own.
// Whether another process holds it already is asked first with an exclusive
// lock, which only succeeds where nobody else holds the directory, and which
// then turns into the shared one.
Platform::AreaHolding holdHostDirectory(int dirFd);

}  // namespace pyx::host
