/*
 * Copies the text byte by byte, adding one character for each column it advances.
 */
#include "screen/RowText.h"

#include <cstdint>

namespace pyx {

std::string fitToRow(std::string_view text, int& column, int lastColumn) {
  std::string out;
  for (const char ch : text) {
    if (column > lastColumn) break;
    switch (static_cast<std::uint8_t>(ch)) {
      case 9:
        for (int i = 0; i < 4 && column <= lastColumn; ++i, ++column) out += ' ';
        // The loop has already counted the TAB's columns. From column 78 with a limit of 80 it
        // yields three blanks.
        continue;
      case 7:
      case 8:
      case 10:
      case 13:
        out += ' ';
        break;
      default:
        out += ch;
    }
    ++column;
  }
  return out;
}

}  // namespace pyx
