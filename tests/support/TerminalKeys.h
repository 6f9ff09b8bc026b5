#pragma once

#include <string>
#include <string_view>

namespace pyx::testing {

// The bytes a UTF-8 xterm sends for keys written in key notation (see
// screen/KeyNotation.h), so that pseudo-terminal tests say "<down><c-x>w":
// a character as itself (from 128 on, the UTF-8 spelling of its CP437
// character; 255 is the no-break space), Enter as CR, the cursor and editing
// keys as their CSI sequences, Alt with a letter as ESC and the letter. An
// <esc> followed at once by another key would read as Alt with that key: type
// it on its own.
std::string terminalBytes(std::string_view keys);

}  // namespace pyx::testing
