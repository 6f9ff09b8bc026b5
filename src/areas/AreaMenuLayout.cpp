/*
 * Works out names and grid positions for the area menu from its arguments alone, with items, rows
 * and columns counted from 1.
 */
#include "areas/AreaMenuLayout.h"

#include <algorithm>

namespace pyx {

std::string displayName(std::string_view path) {
  if (path.empty()) return {};
  // The last character is dropped unchecked, as the path's closing separator: "C:\FILES\GAMES\"
  // gives "GAMES".
  const std::string_view directory = path.substr(0, path.size() - 1);
  const std::size_t separator = directory.find_last_of("\\/");
  if (separator == std::string_view::npos) return std::string(directory);
  return std::string(directory.substr(separator + 1));
}

AreaCell areaCell(std::size_t item, std::size_t columns, int columnWidth) {
  // With 4 columns of width 20, item 6 is at menu row 2, column 21.
  const std::size_t column = (item - 1) % columns;
  return AreaCell{(item - 1) / columns + 1, columnWidth * static_cast<int>(column) + 1};
}

std::size_t menuRowCount(std::size_t count, std::size_t columns) {
  return (count + columns - 1) / columns;
}

std::size_t windowFirstRow(std::size_t firstRow, std::size_t menuRow, std::size_t rowCount,
                           std::size_t windowRows) {
  if (rowCount <= windowRows) return 1;
  std::size_t first = firstRow;
  if (menuRow < first) first = menuRow;
  if (menuRow >= first + windowRows) first = menuRow - windowRows + 1;
  // If the window grows from 10 to 15 of 30 rows, first row 21 becomes 16, which keeps it full.
  return std::clamp<std::size_t>(first, 1, rowCount - windowRows + 1);
}

}  // namespace pyx
