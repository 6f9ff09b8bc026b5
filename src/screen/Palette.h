#pragma once

#include <cstdint>

// The PC's colour numbers as the console takes them: 0 to 15 for the
// foreground, 0 to 7 for the background, plus 128 for a blinking foreground.
namespace pyx::colour {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kMagenta = 5;
inline constexpr std::uint8_t kBrown = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;

inline constexpr std::uint8_t kBlink = 128;
inline constexpr std::uint8_t kBlinkingRed = kBlink | kRed;
inline constexpr std::uint8_t kBlinkingWhite = kBlink | kWhite;

}  // namespace pyx::colour
