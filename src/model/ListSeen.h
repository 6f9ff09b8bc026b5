#pragma once

#include <cstdint>
#include <optional>

#include "platform/Directory.h"

namespace pyx {

// FILES.BBS as PYX last saw it, read at the load or written by a write, so
// that the next write can tell what another program did to it meanwhile:
// nothing, lines added at its end, or anything else.
struct ListSeen {
  enum class Kind : std::uint8_t {
    Unknown,  // never looked at (a list made in memory): whatever is there is another's
    Absent,   // there was no FILES.BBS
    Present,
  };
  Kind kind = Kind::Unknown;
  // The file as a stat tells it, when it was read or written: while a stat
  // still tells the same, it is taken as unchanged without reading it.
  FileIdentity identity;
  std::int64_t size = 0;  // the bytes read or written
  // Their digest (ListDigest); nothing while it is not made yet (a write's
  // is made once the screen is shown, from the list that was written).
  std::optional<std::uint64_t> digest;
  // The bytes end in a line end or a Ctrl-Z, or there are none: a line added
  // after them begins a line of its own.
  bool endsLine = true;

  static ListSeen absent() {
    ListSeen seen;
    seen.kind = Kind::Absent;
    return seen;
  }
};

}  // namespace pyx
