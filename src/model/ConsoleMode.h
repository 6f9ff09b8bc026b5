#pragma once

#include <cstdint>

namespace pyx {

// Where the screen goes, chosen once at start-up.
enum class ConsoleMode : std::uint8_t {
  Local = 0,       // the local terminal, through the screen model
  Com1 = 1,        // ANSI sequences on the serial device "Com1"
  Com2 = 2,        // ANSI sequences on "Com2"
  AnsiStdout = 3,  // ANSI sequences on the standard output as received
};

}  // namespace pyx
