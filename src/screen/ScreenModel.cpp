/*
 * Holds the screen as a grid of characters with attributes and applies output to it the way a
 * terminal would. write handles the control bytes and passes the rest to put, which stores a cell
 * and advances the cursor, calling lineFeed at the row's end. Row and column count from 1 and stay
 * inside the grid.
 */
#include "screen/ScreenModel.h"

#include <algorithm>

namespace pyx {

ScreenModel::ScreenModel() { cells_.fill(Cell{}); }

void ScreenModel::setForeground(std::uint8_t colour) {
  // Keeps the background in bits 4 to 6 and takes the colour from bits 0 to 3 and blinking from
  // bit 7.
  attribute_ =
      static_cast<std::uint8_t>((attribute_ & 0x70u) | (colour & 0x0Fu) | (colour & 0x80u));
}

void ScreenModel::setBackground(std::uint8_t colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0Fu) | ((colour & 0x07u) << 4));
}

void ScreenModel::clearScreen() {
  for (int row = 1; row <= kRows; ++row) blankRow(row);
  row_ = 1;
  column_ = 1;
}

void ScreenModel::clearToEndOfLine() {
  for (int column = column_; column <= kColumns; ++column) {
    cells_[index(row_, column)] = Cell{' ', attribute_};
  }
}

void ScreenModel::moveTo(int row, int column) {
  // A target outside the grid is ignored, and the cursor stays where it was.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  row_ = row;
  column_ = column;
}

void ScreenModel::write(std::string_view text) {
  for (const char ch : text) write(ch);
}

void ScreenModel::write(char ch) {
  switch (static_cast<std::uint8_t>(ch)) {
    case 7:
      ++bells_;
      break;
    case 8:
      if (column_ > 1) --column_;
      break;
    case 9:
      for (int i = 0; i < 4; ++i) put(' ');
      break;
    case 10:
      // A line feed also returns to column 1, so it starts a new row without a CR.
      column_ = 1;
      lineFeed();
      break;
    case 13:
      column_ = 1;
      break;
    default:
      put(static_cast<std::uint8_t>(ch));
  }
}

void ScreenModel::put(std::uint8_t ch) {
  cells_[index(row_, column_)] = Cell{ch, attribute_};
  // Wraps as soon as the last column is filled; on the bottom row this scrolls the screen.
  if (++column_ > kColumns) {
    column_ = 1;
    lineFeed();
  }
}

void ScreenModel::lineFeed() {
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // The ranges overlap, but copying forward to an earlier place is allowed.
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  blankRow(kRows);
}

void ScreenModel::blankRow(int row) {
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1)), kColumns,
              Cell{' ', attribute_});
}

std::string ScreenModel::rowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(cell(row, column).ch);
  }
  return text;
}

std::string ScreenModel::toString() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = rowText(row);
    // For a blank row the search returns npos; adding 1 wraps to 0, and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace pyx
