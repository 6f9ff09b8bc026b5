/*
 * Holds the screen as one array of cells, row after row, and applies written bytes to it. Text
 * goes through write, which acts on the control bytes, then put, which stores a cell and wraps,
 * then lineFeed, which moves down or scrolls. Rows and columns count from 1, and moving, writing
 * and resizing leave the cursor inside the screen; put relies on this, as it indexes the array
 * unchecked.
 */
#include "screen/ScreenModel.h"

#include <algorithm>

namespace pyx {

ScreenModel::ScreenModel(Layout size)
    : size_(size),
      cells_(static_cast<std::size_t>(size.rows) * static_cast<std::size_t>(size.columns)) {}

void ScreenModel::resize(Layout size) {
  if (size == size_) return;
  const Layout from = size_;
  // The row of the old screen that each row of the new one shows; 0 for none.
  const auto shownRow = [&](int row) {
    // The last two rows are tested first, since on a smaller screen their numbers also fall within
    // the old window. Going from 25 rows to 30, row 30 shows old row 25, row 29 shows 24, and rows
    // 24 to 28 start blank.
    if (row == size.bottomRow()) return from.bottomRow();
    if (row == size.barRow()) return from.barRow();
    return row <= from.windowHeight() ? row : 0;
  };
  std::vector<Cell> cells(static_cast<std::size_t>(size.rows) *
                          static_cast<std::size_t>(size.columns));
  const int kept = std::min(from.columns, size.columns);
  for (int row = 1; row <= size.rows; ++row) {
    const int old = shownRow(row);
    if (old == 0) continue;
    const auto source = cells_.begin() + static_cast<std::ptrdiff_t>(index(old, 1));
    // Computed by hand because index() still counts with the old width; size_ must change last,
    // after the old cells and rows have been used.
    const auto target = cells.begin() + static_cast<std::ptrdiff_t>(row - 1) * size.columns;
    std::copy_n(source, kept, target);
    const Cell widened{' ', source[from.columns - 1].attribute};
    std::fill(target + kept, target + size.columns, widened);
  }
  // The text that reached the last column of a wider bottom row would now
  // stand where nothing is ever written.
  Cell& corner = cells.back();
  if (size.columns < from.columns) corner.ch = ' ';

  if (row_ == from.bottomRow()) {
    row_ = size.bottomRow();
  } else if (row_ == from.barRow()) {
    row_ = size.barRow();
  } else {
    row_ = std::min(row_, size.windowHeight());
  }
  column_ = std::min(column_, size.columns);
  cells_ = std::move(cells);
  size_ = size;
}

void ScreenModel::setForeground(std::uint8_t colour) {
  // Keeps the background alone, so a colour without bit 7 also ends blinking. Colour 132 on
  // attribute 0x17 gives 0x94.
  attribute_ =
      static_cast<std::uint8_t>((attribute_ & 0x70u) | (colour & 0x0Fu) | (colour & 0x80u));
}

void ScreenModel::setBackground(std::uint8_t colour) {
  // Blink goes with the old background bits: 0x94 with background 3 becomes 0x34. For blinking
  // text, set the foreground after the background.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0Fu) | ((colour & 0x07u) << 4));
}

void ScreenModel::clearScreen() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute_});
  row_ = 1;
  column_ = 1;
}

void ScreenModel::clearToEndOfLine() {
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row_, column_));
  std::fill(first, first + (size_.columns - column_ + 1), Cell{' ', attribute_});
}

void ScreenModel::moveTo(int row, int column) {
  if (row < 1 || row > size_.rows || column < 1 || column > size_.columns) return;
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
      // Moves back without erasing and stops at column 1.
      if (column_ > 1) --column_;
      break;
    case 9:
      for (int i = 0; i < 4; ++i) put(' ');
      break;
    case 10:
      // A line feed also returns to column 1, so "\r\n" and "\n" end up in the same place.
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
  // The wrap comes at once, not with the next character: writing the last cell of the last row
  // scrolls the whole screen.
  if (++column_ > size_.columns) {
    column_ = 1;
    lineFeed();
  }
}

void ScreenModel::lineFeed() {
  if (row_ < size_.rows) {
    ++row_;
    return;
  }
  // The cursor stays on the last row, which is blanked in the current colours, not those of the
  // row that moved up.
  std::copy(cells_.begin() + size_.columns, cells_.end(), cells_.begin());
  blankRow(size_.rows);
}

void ScreenModel::blankRow(int row) {
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1)), size_.columns,
              Cell{' ', attribute_});
}

std::string ScreenModel::rowText(int row) const {
  std::string text(static_cast<std::size_t>(size_.columns), ' ');
  for (int column = 1; column <= size_.columns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(cell(row, column).ch);
  }
  return text;
}

std::string ScreenModel::toString() const {
  std::string out;
  for (int row = 1; row <= size_.rows; ++row) {
    std::string line = rowText(row);
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace pyx
