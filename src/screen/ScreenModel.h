#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/Layout.h"

namespace pyx {

// The 80 x 25 text screen of the local console: a CP437 byte and an attribute
// per cell (bits 0-3 foreground, 4-6 background, 7 blink), the cursor and the
// current attribute, with the PC's writing rules: wrap after column 80, scroll
// at row 25, BS, LF, CR, TAB as four blanks, BEL.
class ScreenModel {
 public:
  static constexpr int kRows = layout::kRows;
  static constexpr int kColumns = layout::kColumns;
  static constexpr std::uint8_t kStartAttribute = 0x07;  // light grey on black

  struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attribute = kStartAttribute;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  ScreenModel();

  void setForeground(std::uint8_t colour);  // colour & 15, blink from bit 7
  void setBackground(std::uint8_t colour);  // colour & 7, blink cleared
  void clearScreen();
  void clearToEndOfLine();
  void moveTo(int row, int column);  // ignored outside the screen
  void write(std::string_view text);
  void write(char ch);

  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  std::uint8_t attribute() const { return attribute_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  // How many BEL characters were written; the display sounds each once.
  unsigned bells() const { return bells_; }

  // A row's characters as bytes (80 of them).
  std::string rowText(int row) const;
  // The whole screen, one line per row with trailing blanks dropped, for test
  // failures to show what the screen holds.
  std::string toString() const;

 private:
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
  }
  void put(std::uint8_t ch);
  void lineFeed();
  void blankRow(int row);

  std::array<Cell, std::size_t{kRows} * kColumns> cells_{};
  std::uint8_t attribute_ = kStartAttribute;
  int row_ = 1;
  int column_ = 1;
  unsigned bells_ = 0;
};

}  // namespace pyx
