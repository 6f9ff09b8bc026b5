#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The marker's moves in the area menu: the digit keys of the numeric keypad,
// and the cursor keys that stand for them.
namespace pyx {

// The digit a cursor key stands for (Home 7, Up 8, PgUp 9, Left 4, Right 6,
// End 1, Down 2, PgDn 3); nothing for any other scan code.
std::optional<char> moveKeyForScan(std::uint8_t scanCode);

// Whether the key is one of the eight moves.
bool isMoveKey(char key);

// The item a move lands on from item `selected` among `count` items laid out
// in `columns` columns; nothing when the move does not apply from there.
std::optional<std::size_t> moveTarget(char key, std::size_t selected, std::size_t count,
                                      std::size_t columns);

}  // namespace pyx
