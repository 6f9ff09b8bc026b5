#pragma once

#include <cstdint>

// The PC's colour numbers as the console takes them: 0 to 15 for the
// foreground, 0 to 7 for the background, plus 128 for a blinking foreground.
namespace pyx::colour {

inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t Blue = 1;
inline constexpr std::uint8_t Green = 2;
inline constexpr std::uint8_t Cyan = 3;
inline constexpr std::uint8_t Red = 4;
inline constexpr std::uint8_t Magenta = 5;
inline constexpr std::uint8_t Brown = 6;
inline constexpr std::uint8_t LightGrey = 7;
inline constexpr std::uint8_t DarkGrey = 8;
inline constexpr std::uint8_t LightBlue = 9;
inline constexpr std::uint8_t LightGreen = 10;
inline constexpr std::uint8_t LightCyan = 11;
inline constexpr std::uint8_t LightRed = 12;
inline constexpr std::uint8_t LightMagenta = 13;
inline constexpr std::uint8_t Yellow = 14;
inline constexpr std::uint8_t White = 15;

inline constexpr std::uint8_t kBlink = 128;
inline constexpr std::uint8_t BlinkingRed = kBlink | Red;
inline constexpr std::uint8_t BlinkingWhite = kBlink | White;

}  // namespace pyx::colour
