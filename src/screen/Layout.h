#pragma once

// Where things are on a screen of `rows` x `columns`: the list window (or the
// area menu's items) from row 1 down to the row above the bar, the bar on the
// last row but one, and the bottom row below it for the area path,
// questions, typed text and messages. After drawing, the cursor is parked at
// the end of the bar.
//
// An ANSI terminal is always 80 x 25 (kStandardLayout); the local screen is as
// large as the terminal it is shown on. The console carries the layout of its
// screen (Console::layout), and every rule about rows and columns reads it
// there.
namespace pyx {

struct Layout {
  int rows = 25;
  int columns = 80;

  // The list window: rows 1 to windowHeight().
  constexpr int windowHeight() const { return rows - 2; }
  constexpr int barRow() const { return rows - 1; }
  constexpr int bottomRow() const { return rows; }
  // A page moves the window by its height less one, so that one entry stays in
  // sight.
  constexpr int pageStep() const { return windowHeight() - 1; }
  constexpr int parkRow() const { return barRow(); }
  constexpr int parkColumn() const { return columns; }
  // The last column a drawing may fill on `row`: writing the last column of
  // the bottom row would scroll the whole screen up.
  constexpr int lastColumnOf(int row) const { return row == bottomRow() ? columns - 1 : columns; }
  // Whether a screen of this size shows every cell of `other`.
  constexpr bool holds(const Layout& other) const {
    return rows >= other.rows && columns >= other.columns;
  }

  friend constexpr bool operator==(const Layout&, const Layout&) = default;
};

// The 80 x 25 screen of the ANSI terminals, the smallest the local screen can
// be, and the one the help screens are laid out on.
inline constexpr Layout kStandardLayout{25, 80};

}  // namespace pyx
