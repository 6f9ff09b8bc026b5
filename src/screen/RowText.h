#pragma once

#include <string>
#include <string_view>

namespace pyx {

// What to write from `column` so that `text` stays between there and
// `lastColumn` on one row: a TAB becomes the four blanks the screen makes of
// it, the other bytes that would move the cursor (BEL, BS, LF, CR) a blank each,
// and whatever would pass `lastColumn` is cut. `column` moves past the text.
std::string fitToRow(std::string_view text, int& column, int lastColumn);

}  // namespace pyx
