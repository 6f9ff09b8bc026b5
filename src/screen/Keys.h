#pragma once

#include <cstdint>
#include <optional>

namespace pyx {

// One keystroke as the PC keyboard reports it: a character code, or 0 with the
// scan code of a key that has no character (cursor keys, Alt combinations).
struct Keystroke {
  std::uint8_t charCode = 0;
  std::uint8_t scanCode = 0;

  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// Scan codes of the keys PYX knows.
namespace scan {
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
}  // namespace scan

// Character codes of the keys PYX names.
namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>((letter | 0x20) - 'a' + 1);
}
}  // namespace key

// The scan code the PC keyboard gives Alt with this letter (either case).
std::optional<std::uint8_t> altScanCode(char letter);
// The letter (upper case) whose Alt key gives this scan code.
std::optional<char> altLetter(std::uint8_t scanCode);

// The digit of the numeric keypad that a cursor key stands for: Home 7, Up 8,
// PgUp 9, Left 4, Right 6, End 1, Down 2, PgDn 3. Nothing for other keys.
std::optional<char> keypadDigit(std::uint8_t scanCode);

constexpr Keystroke extendedKey(std::uint8_t scanCode) { return Keystroke{0, scanCode}; }
constexpr Keystroke charKey(std::uint8_t code) { return Keystroke{code, 0}; }
constexpr bool isExtended(const Keystroke& key) { return key.charCode == 0; }

}  // namespace pyx
