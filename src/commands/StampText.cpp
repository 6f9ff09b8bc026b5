#include "commands/StampText.h"

#include <array>
#include <cstddef>

namespace pyx {

namespace {

constexpr std::size_t kFieldText = 8;  // "MM/DD/YY" and "HH:MM:SS"

std::string twoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The three two-digit fields at positions 1, 4 and 7 of a date or time text.
std::optional<std::array<int, 3>> threeFields(std::string_view text) {
  text = text.substr(0, kFieldText);
  if (text.size() < kFieldText) return std::nullopt;
  std::array<int, 3> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const char high = text[i * 3];
    const char low = text[i * 3 + 1];
    if (!isDigit(high) || !isDigit(low)) return std::nullopt;
    fields[i] = (high - '0') * 10 + (low - '0');
  }
  return fields;
}

// Two digits name a year of the packable range 1980 to 2079.
int yearOf(int twoDigitYear) {
  return twoDigitYear >= 80 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

}  // namespace

std::string TimeText(DosStamp stamp) {
  const DateTime time = unpackStamp(stamp);
  return twoDigits(time.hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second);
}

std::optional<DosStamp> StampFromText(std::string_view date, std::string_view time) {
  const auto mdy = threeFields(date);
  const auto hms = threeFields(time);
  if (!mdy || !hms) return std::nullopt;
  const DateTime moment{yearOf((*mdy)[2]), (*mdy)[0], (*mdy)[1], (*hms)[0], (*hms)[1], (*hms)[2]};
  if (!isRealDosMoment(moment)) return std::nullopt;
  return packStamp(moment);
}

}  // namespace pyx
