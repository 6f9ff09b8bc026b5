#pragma once

#include <string>
#include <string_view>

#include "platform/FileFailure.h"

#include "screen/Console.h"
#include "screen/Layout.h"

namespace pyx {

// Clears row 25 and writes `text` from column 1. The text stops at column 79,
// since writing column 80 of the last row would scroll the whole screen, and
// bytes that would move the cursor are drawn as blanks. The cursor is left
// after the text.
void ShowBottomLine(Console& console, std::string_view text);

// A file failure's message (failureMessage) in the columns row 25 has.
std::string bottomLineMessage(std::string_view outcome, const FileFailure& failure);

// Clears row 25, leaving the cursor in its column 1.
void ClearBottomLine(Console& console);

// Asks a question on row 25 (ShowBottomLine) and waits for its answer, Y or N
// (AskYesNo), which is echoed after it.
char AskOnBottomLine(Console& console, std::string_view question);

// Writes a message on row 25 (ShowBottomLine) that stays there until the next
// key: the command loop then leaves row 25 alone on its next pass instead of
// repainting the area path over it (Console::messageLeft).
void LeaveMessage(Console& console, std::string_view message);

}  // namespace pyx
