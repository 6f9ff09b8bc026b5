#pragma once

#include <cstdint>

namespace pyx {

// A file's last-write moment packed as DOS keeps it: the high 16 bits hold the
// date (bits 15-9 year - 1980, 8-5 month, 4-0 day), the low 16 bits the time
// (bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2).
using DosStamp = std::uint32_t;

struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Packs a moment; fields outside the packable ranges are the caller's concern
// (see clampToDosRange).
DosStamp packStamp(const DateTime& moment);
DateTime unpackStamp(DosStamp stamp);

// Years before 1980 become 1 January 1980 00:00:00, years after 2107 the last
// packable moment, 31 December 2107 23:59:58.
DateTime clampToDosRange(const DateTime& moment);

// Whether the fields name a real moment that a DOS stamp can hold.
bool isRealDosMoment(const DateTime& moment);

}  // namespace pyx
