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

// How the ANSI modes spell the characters of a text: CP437 bytes, as BBS
// terminals expect them, or their UTF-8 spelling for terminals that read
// UTF-8 ("--utf8"). Escape sequences are the same bytes either way.
enum class AnsiCharset : std::uint8_t {
  Cp437,
  Utf8,
};

}  // namespace pyx
