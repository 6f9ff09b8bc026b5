#pragma once

#include <stdexcept>

namespace pyx {

// The terminal cannot show the local screen (its type is unknown, or it
// cannot be written).
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace pyx
