#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The marker's moves in the area menu: the digit keys of the numeric keypad
// (the cursor keys arrive as the digits they stand for, keypadDigit).
namespace pyx {

// Whether the key is one of the eight moves.
bool isMoveKey(char key);

// The item a move lands on from item `selected` among `count` items laid out
// in `columns` columns; nothing when the move does not apply from there.
std::optional<std::size_t> moveTarget(char key, std::size_t selected, std::size_t count,
                                      std::size_t columns);

}  // namespace pyx
