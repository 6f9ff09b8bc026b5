#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/Command.h"
#include "screen/Keys.h"

namespace pyx {

// One key of the list view: a character code as the command loop has
// upper-cased it (the cursor keys arrive as their keypad digits), or the scan
// code of an Alt key; the command it runs; and what the help screen says it
// does ("" where the help does not name it). A key whose command the program
// does not have yet does nothing.
struct ListKey {
  Keystroke key;
  Command command = nullptr;
  std::string_view help;
};

// The whole key assignment of the list view, in one place: the command loop
// dispatches by it and the help screen takes its texts from it.
std::span<const ListKey> listKeys();

// The row of a key; null for a key that is no command.
const ListKey* findListKey(Keystroke key);

// How the help screen names a key: "A", "^A", "<SP>", "ALT-V".
std::string keyLabel(Keystroke key);

}  // namespace pyx
