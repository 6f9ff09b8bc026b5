#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"

#include "screen/Console.h"
#include "screen/Layout.h"
#include "screen/RedrawOnResize.h"

namespace pyx {

// Clears the bottom row and writes `text` from column 1. The text stops one
// column short of the row's end (column 79 of 80), since writing the last
// column of the last row would scroll the whole screen, and bytes that would
// move the cursor are drawn as blanks. The cursor is left after the text.
void ShowBottomLine(Console& console, std::string_view text);

// A file failure's message (failureMessage) in the columns the bottom row of
// `layout` has (79 of 80).
std::string bottomLineMessage(std::string_view outcome, const FileFailure& failure,
                              const Layout& layout);

// How many columns of text the bottom row of `layout` shows (79 of 80).
std::size_t bottomLineWidth(const Layout& layout);

// `before`, the name and `after` as one row of `width` columns holds them: a
// name that would push the end of the text (a field, a question's "(Y/N)? ",
// a reason) past the row is shortened in its middle, down to a few
// characters of each end.
std::string withNameFitted(std::string_view before, std::string_view name, std::string_view after,
                           std::size_t width);

// The one form of a refusal, where a command will not act on a file, within
// `width` columns (withNameFitted):
//   Cannot rename \..\VV: its name leaves the area
// the verb, the file's name, and the reason (platform/FileFailure.h gives
// those of the file system, filelist/ListedName.h those of a list's lines).
std::string refusalMessage(std::string_view verb, std::string_view name, std::string_view reason,
                           std::size_t width);

// A directory followed by a file name, within `width` columns: the directory
// is shortened in its middle first, then, if that is not enough, the name.
std::string pathWithName(std::string_view directory, std::string_view name, std::size_t width);

// Clears the bottom row, leaving the cursor in its column 1.
void ClearBottomLine(Console& console);

// A question on the bottom row (ShowBottomLine) for as long as it lives: when
// the screen changes its size meanwhile, the screen beneath is drawn again and
// the question over it, the cursor after it.
class BottomLineQuestion {
 public:
  BottomLineQuestion(Console& console, std::string_view question);

 private:
  std::string question_;
  RedrawOnResize shown_;
};

// Asks a question on the bottom row (BottomLineQuestion) and waits for its
// answer, Y or N (AskYesNo), which is echoed after it.
char AskOnBottomLine(Console& console, std::string_view question);

// Writes a message on the bottom row (ShowBottomLine) that stays there until
// the next key: the command loop then leaves the row alone on its next pass
// instead of repainting the area path over it (Console::messageLeft).
void LeaveMessage(Console& console, std::string_view message);

}  // namespace pyx
