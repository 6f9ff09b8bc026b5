/*
 * Translates between keys and scan codes by searching two small constant tables. altScanCode and
 * altLetter read the same letter rows in opposite directions, so they stay each other's inverse
 * when a row changes.
 */
#include "screen/Keys.h"

#include <string_view>

namespace pyx {

namespace {

// The PC keyboard's letter rows, each with the scan code of its first key.
struct LetterRow {
  std::string_view letters;
  std::uint8_t first;
};
constexpr LetterRow kLetterRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

struct KeypadKey {
  std::uint8_t scanCode;
  char digit;
};
constexpr KeypadKey kKeypad[] = {
    {scan::kHome, '7'},  {scan::kUp, '8'},  {scan::kPgUp, '9'}, {scan::kLeft, '4'},
    {scan::kRight, '6'}, {scan::kEnd, '1'}, {scan::kDown, '2'}, {scan::kPgDn, '3'},
};

}  // namespace

std::optional<std::uint8_t> altScanCode(char letter) {
  // Clearing bit 0x20 makes the letter upper case: 's' becomes 'S', at index 1 of the row from 30,
  // which gives 31.
  const char upper = static_cast<char>(letter & ~0x20);
  for (const auto& row : kLetterRows) {
    if (const auto at = row.letters.find(upper); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first + at);
    }
  }
  return std::nullopt;
}

std::optional<char> altLetter(std::uint8_t scanCode) {
  for (const auto& row : kLetterRows) {
    // Codes between the rows, such as 26 to 29, belong to no letter.
    if (scanCode >= row.first && scanCode < row.first + row.letters.size()) {
      return row.letters[scanCode - row.first];
    }
  }
  return std::nullopt;
}

std::optional<char> keypadDigit(std::uint8_t scanCode) {
  for (const auto& key : kKeypad) {
    if (key.scanCode == scanCode) return key.digit;
  }
  return std::nullopt;
}

}  // namespace pyx
