#pragma once

namespace pyx {

// The terminal an outside program is given: its standard input, and its
// standard output and error.
struct TerminalDescriptors {
  int input = 0;
  int output = 1;
};

}  // namespace pyx
