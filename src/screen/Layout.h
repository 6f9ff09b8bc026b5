#pragma once

// Where things are on the 80 x 25 screen: rows 1 to 23 hold the list (or the
// area menu's items), row 24 the bar, row 25 the area path, questions, typed
// text and messages. After drawing, the cursor is parked at the end of the bar.
namespace pyx::layout {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

inline constexpr int kListRows = 23;  // rows 1 to 23
inline constexpr int kBarRow = 24;
inline constexpr int kBottomRow = 25;

inline constexpr int kParkRow = kBarRow;
inline constexpr int kParkColumn = kColumns;

// The last column a drawing may fill on `row`: writing column 80 of row 25
// would scroll the whole screen up.
constexpr int lastColumnOf(int row) { return row == kBottomRow ? kColumns - 1 : kColumns; }

}  // namespace pyx::layout
