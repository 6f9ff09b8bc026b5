/*
 * Packs and unpacks DOS timestamps and checks or limits the moments they can hold.
 */
#include "platform/DosDate.h"

namespace pyx {

namespace {

// The century rule matters within the DOS range: 2000 is a leap year, 2100 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

}  // namespace

DosStamp packStamp(const DateTime& m) {
  // 31 December 1999 gives 19, 12 and 31, packed as 0x279F. In the time below, an odd second is
  // rounded down to the even one.
  const auto date = static_cast<std::uint32_t>(((m.year - 1980) << 9) | (m.month << 5) | m.day);
  const auto time = static_cast<std::uint32_t>((m.hour << 11) | (m.minute << 5) | (m.second / 2));
  return (date << 16) | time;
}

// Nothing is validated: a stamp can yield month 0 or 15, or second 62, which isRealDosMoment
// refuses.
DateTime unpackStamp(DosStamp stamp) {
  const std::uint32_t date = stamp >> 16;
  const std::uint32_t time = stamp & 0xFFFFu;
  DateTime m;
  m.year = 1980 + static_cast<int>((date >> 9) & 0x7Fu);
  m.month = static_cast<int>((date >> 5) & 0x0Fu);
  m.day = static_cast<int>(date & 0x1Fu);
  m.hour = static_cast<int>((time >> 11) & 0x1Fu);
  m.minute = static_cast<int>((time >> 5) & 0x3Fu);
  m.second = static_cast<int>(time & 0x1Fu) * 2;
  return m;
}

DateTime clampToDosRange(const DateTime& moment) {
  if (moment.year < 1980) return DateTime{1980, 1, 1, 0, 0, 0};
  if (moment.year > 2107) return DateTime{2107, 12, 31, 23, 59, 58};
  return moment;
}

bool isRealDosMoment(const DateTime& m) {
  if (m.year < 1980 || m.year > 2107) return false;
  if (m.month < 1 || m.month > 12) return false;
  // The month must have passed its check first, because daysInMonth uses it as an array index.
  if (m.day < 1 || m.day > daysInMonth(m.year, m.month)) return false;
  return m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59 && m.second >= 0 &&
         m.second <= 59;
}

}  // namespace pyx
