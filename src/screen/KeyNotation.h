#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Keys.h"

namespace pyx {

// Keys written as text, so that tests and tools can say "ab<down><enter>"
// instead of byte lists. Plain characters stand for themselves; in angle
// brackets: enter, esc, tab, bs, space, lt (a '<'), up, down, left, right, home,
// end, pgup, pgdn, ins, del, c-X (Ctrl with a letter), a-X (Alt with a letter),
// and a decimal byte such as <255> or <0,72> (character code, scan code).
std::vector<Keystroke> parseKeys(std::string_view text);

struct KeyNotationError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

}  // namespace pyx
