#include "screen/Keys.h"

#include <string_view>

namespace pyx {

std::optional<std::uint8_t> altScanCode(char letter) {
  // The PC keyboard's letter rows, each with the scan code of its first key.
  struct Row {
    std::string_view letters;
    std::uint8_t first;
  };
  static constexpr Row kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  const char lower = static_cast<char>(letter | 0x20);
  for (const auto& row : kRows) {
    if (const auto at = row.letters.find(lower); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first + at);
    }
  }
  return std::nullopt;
}

}  // namespace pyx
