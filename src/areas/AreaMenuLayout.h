#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where the area menu puts each area. Items are numbered from 1 and laid out
// row by row in `columns` cells of `columnWidth` characters. A menu with more
// rows than the screen has item rows (the rows of the list window, 23 on 25
// rows) is shown through a window of that many rows that scrolls: menu rows
// keep their numbers, and the window's first row says which of them is on
// screen row 1.
namespace pyx {

// The name an area is shown by: its path without the trailing separator, from
// after the last '\' or '/' ("C:\BBS\UPLOADS\" shows as UPLOADS, "D:\" as D:).
std::string displayName(std::string_view path);

struct AreaCell {
  std::size_t menuRow = 1;  // 1 for the first row of items, before any scrolling
  int column = 1;           // the marker cell; the name follows it
};

AreaCell areaCell(std::size_t item, std::size_t columns, int columnWidth);

// How many menu rows `count` items fill.
std::size_t menuRowCount(std::size_t count, std::size_t columns);

// The first row of a window of `windowRows` rows after the least scrolling
// that brings `menuRow` on screen, never leaving screen rows unused below the
// last menu row.
std::size_t windowFirstRow(std::size_t firstRow, std::size_t menuRow, std::size_t rowCount,
                           std::size_t windowRows);

}  // namespace pyx
