/*
 * Converts between host seconds and local calendar fields, clamping or refusing what a DOS stamp
 * cannot hold.
 */
#include "platform/HostTime.h"

namespace pyx::host {

DateTime localDateTime(std::time_t when) {
  std::tm tm{};
  if (localtime_r(&when, &tm) == nullptr) {
    // Only a moment beyond the range of int years fails; it is far past 2107.
    return when < 0 ? DateTime{1980, 1, 1, 0, 0, 0} : DateTime{2107, 12, 31, 23, 59, 58};
  }
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DosStamp stampFromHostTime(std::time_t when) {
  return packStamp(clampToDosRange(localDateTime(when)));
}

std::time_t hostTimeOfLocal(const DateTime& moment) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  tm.tm_year = moment.year - 1900;
  tm.tm_mon = moment.month - 1;
  tm.tm_mday = moment.day;
  tm.tm_hour = moment.hour;
  tm.tm_min = moment.minute;
  tm.tm_sec = moment.second;
  // A negative value lets mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::optional<std::time_t> hostTimeFromLocal(const DateTime& moment) {
  if (!isRealDosMoment(moment)) return std::nullopt;
  const std::time_t when = hostTimeOfLocal(moment);
  // -1 is also the second before 1970, but DOS moments start in 1980.
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  return when;
}

}  // namespace pyx::host
