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

// What row 25 says before a failure that kept a file from being transferred.
constexpr std::string_view notDoneText(TransferMode mode) {
  return mode == TransferMode::Copy ? "Not copied" : "Not moved";
}

// The texts of the commands that differ between a copy and a move.
struct TransferTexts {
  std::string_view question;      // C and M
  std::string_view massSelect;    // $ and #, while the menu opens
  std::string_view massQuestion;  // $ and #
  std::string_view noRoomEnd;     // the end of the no-room message
};

inline constexpr TransferTexts kCopyTexts{
    "Proceed with COPY? (Y/N) ", "Select area to MASS COPY to...", "Proceed with MASS COPY? (Y/N) ",
    " to complete the copy!"};
inline constexpr TransferTexts kMoveTexts{
    "Proceed with MOVE? (Y/N) ", "Select area to MASS MOVE to...", "Proceed with MASS MOVE? (Y/N) ",
    " to complete the move!"};

constexpr const TransferTexts& transferTexts(TransferMode mode) {
  return mode == TransferMode::Copy ? kCopyTexts : kMoveTexts;
}

}  // namespace pyx
