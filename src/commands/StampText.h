#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DosDate.h"

namespace pyx {

// The time of a packed date-time as HH:MM:SS; the seconds are the stored
// two-second count doubled, so an odd second shows as the even one below.
std::string TimeText(DosStamp stamp);

// The moment that a typed date MM/DD/YY and time HH:MM:SS (each cut to 8
// characters, read by position, the separators not looked at) stand for,
// packed. A year 80 to 99 is 19YY, 00 to 79 is 20YY. Nothing when a field is
// not two decimal digits or the fields name no real moment (02/30, 13/01,
// 24:00:00), so that no stamp is made of what was mistyped.
std::optional<DosStamp> StampFromText(std::string_view date, std::string_view time);

}  // namespace pyx
