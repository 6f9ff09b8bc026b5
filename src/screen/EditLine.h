#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/FileList.h"
#include "screen/Console.h"

namespace pyx {

// The colour typed text takes again after the editor has shown a mode name:
// white while the list's cursor entry is a text line or no list is loaded,
// cyan otherwise.
std::uint8_t editorTextColour(const FileList& list);

// Draws a field's initial text on the bottom row as the editor's window shows
// it, from column c + 1: one column per character, a control character that
// would move the cursor as a blank, nothing past the row's last column.
// Callers draw the initial text with it so that the editor's cursor stands on
// the character it edits.
void ShowEditText(Console& console, std::string_view text, int c);

// Edits one line in place on the bottom row, the field starting at column
// c + 1, and returns the text when Enter is pressed. The caller has drawn the
// prompt and the initial text. The window is as wide as the row less one
// column (79 on 80), whatever the text's limit; when the screen changes its
// size meanwhile, the field follows the bottom row with a window of the new
// width.
std::string EditLine(Console& console, std::string_view initial, std::size_t maxLength, int c,
                     std::uint8_t textColour);

}  // namespace pyx
