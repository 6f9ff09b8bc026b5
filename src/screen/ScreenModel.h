#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Layout.h"

namespace pyx {

// The text screen of the local console, 80 x 25 or larger: a CP437 byte and an
// attribute per cell (bits 0-3 foreground, 4-6 background, 7 blink), the cursor
// and the current attribute, with the PC's writing rules: wrap after the last
// column, scroll at the last row, BS, LF, CR, TAB as four blanks, BEL.
class ScreenModel {
 public:
  static constexpr std::uint8_t kStartAttribute = 0x07;  // light grey on black

  struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attribute = kStartAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  explicit ScreenModel(Layout size = kStandardLayout);

  // Changes the screen's size as a terminal that is resized would show the
  // program's rows: the window's rows stay where they are from the top, the
  // bar and the bottom row stay the last two rows, and each keeps its text
  // from column 1. A row made wider continues in the colours of its last
  // cell; the bottom row's last column stays blank; the cursor moves with its
  // row. Whatever no longer fits is gone.
  void resize(Layout size);

  void setForeground(std::uint8_t colour);  // colour & 15, blink from bit 7
  void setBackground(std::uint8_t colour);  // colour & 7, blink cleared
  void clearScreen();
  void clearToEndOfLine();
  void moveTo(int row, int column);  // ignored outside the screen
  void write(std::string_view text);
  void write(char ch);

  const Layout& size() const { return size_; }
  int rows() const { return size_.rows; }
  int columns() const { return size_.columns; }
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  std::uint8_t attribute() const { return attribute_; }
  void setAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  // How many BEL characters were written; the display sounds each once.
  unsigned bells() const { return bells_; }

  // A row's characters as bytes (as many as the screen has columns).
  std::string rowText(int row) const;
  // The whole screen, one line per row with trailing blanks dropped, for test
  // failures to show what the screen holds.
  std::string toString() const;

  friend bool operator==(const ScreenModel&, const ScreenModel&) = default;

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(size_.columns) +
           static_cast<std::size_t>(column - 1);
  }
  void put(std::uint8_t ch);
  void lineFeed();
  void blankRow(int row);

  Layout size_;
  std::vector<Cell> cells_;
  std::uint8_t attribute_ = kStartAttribute;
  int row_ = 1;
  int column_ = 1;
  unsigned bells_ = 0;
};

}  // namespace pyx
