#pragma once

#include <ctime>
#include <optional>

#include "platform/DosDate.h"

namespace pyx::host {

// A host moment in local time.
DateTime localDateTime(std::time_t when);

// The DOS stamp of a file modified at `when`, in local time, clamped to the
// packable years.
DosStamp stampFromHostTime(std::time_t when);

// The host moment of any local date and time, as mktime reads it (fields out
// of range roll over); -1 when the system cannot tell it.
std::time_t hostTimeOfLocal(const DateTime& moment);

// The host moment of a local date and time; nothing when it is not a real
// moment that a DOS stamp can hold.
std::optional<std::time_t> hostTimeFromLocal(const DateTime& moment);

}  // namespace pyx::host
