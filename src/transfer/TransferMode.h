#pragma once

#include <string_view>

namespace pyx {

// What a transfer does with the file in the other area: leaves the source in
// place (copy) or takes it away (move).
enum class TransferMode : char { Copy = 'C', Move = 'M' };

// "copy" or "move", for the texts that name the transfer.
constexpr std::string_view transferVerb(TransferMode mode) {
  return mode == TransferMode::Copy ? "copy" : "move";
}

}  // namespace pyx
