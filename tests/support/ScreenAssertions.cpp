/*
 * Reduces a screen to strings, lists and flags that a test can compare, with rows and columns
 * counted from 1. The two functions that compare screens share one walk over the cells and differ
 * only in the equality they hand to it. The stream operators give runs and positions a readable
 * form in failure messages.
 */
#include "support/ScreenAssertions.h"

#include <algorithm>

namespace pyx::testing {

std::string TrimmedRow(const ScreenModel& screen, int row) {
  std::string text = screen.rowText(row);
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string RowText(const ScreenModel& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += static_cast<char>(screen.cell(row, column).ch);
  }
  return text;
}

std::vector<std::uint8_t> RowAttributes(const ScreenModel& screen, int row, int first, int last) {
  std::vector<std::uint8_t> attributes;
  for (int column = first; column <= last; ++column) {
    attributes.push_back(screen.cell(row, column).attribute);
  }
  return attributes;
}

std::ostream& operator<<(std::ostream& out, const AttributeRun& run) {
  // Without the cast the attribute would be streamed as a character, not as a number.
  return out << "{" << run.first << "-" << run.last << ": " << static_cast<int>(run.attribute)
             << "}";
}

std::vector<AttributeRun> AttributeRuns(const ScreenModel& screen, int row) {
  std::vector<AttributeRun> runs;
  for (int column = 1; column <= screen.columns(); ++column) {
    const std::uint8_t attribute = screen.cell(row, column).attribute;
    if (!runs.empty() && runs.back().attribute == attribute) {
      runs.back().last = column;
    } else {
      runs.push_back({column, column, attribute});
    }
  }
  return runs;
}

std::ostream& operator<<(std::ostream& out, const CellPosition& position) {
  return out << "(" << position.row << "," << position.column << ")";
}

namespace {

template <typename Same>
std::vector<CellPosition> cellsWhere(const ScreenModel& before, const ScreenModel& after,
                                     Same same) {
  std::vector<CellPosition> cells;
  for (int row = 1; row <= std::max(before.rows(), after.rows()); ++row) {
    for (int column = 1; column <= std::max(before.columns(), after.columns()); ++column) {
      const bool inBoth = row <= std::min(before.rows(), after.rows()) &&
                          column <= std::min(before.columns(), after.columns());
      // same runs only for cells that both screens have, so neither is read outside its size: with
      // 25 rows against 24, all of row 25 is listed.
      if (!inBoth || !same(before.cell(row, column), after.cell(row, column))) {
        cells.push_back({row, column});
      }
    }
  }
  return cells;
}

}  // namespace

std::vector<CellPosition> DifferingCells(const ScreenModel& before, const ScreenModel& after) {
  return cellsWhere(before, after,
                    [](const ScreenModel::Cell& a, const ScreenModel::Cell& b) { return a == b; });
}

std::vector<CellPosition> DifferingLook(const ScreenModel& before, const ScreenModel& after) {
  return cellsWhere(before, after, [](const ScreenModel::Cell& a, const ScreenModel::Cell& b) {
    // 0x70 keeps the background bits alone: blanks with 0x07 and 0x0F look alike, while 0x07 and
    // 0x17 differ. The mask can come from a alone, since unequal characters already fail the test
    // below.
    const unsigned shown = a.ch == ' ' ? 0x70u : 0xFFu;
    return a.ch == b.ch && (a.attribute & shown) == (b.attribute & shown);
  });
}

bool RowIsBlank(const ScreenModel& screen, int row, int first, int last) {
  for (int column = first; column <= last; ++column) {
    if (screen.cell(row, column).ch != ' ') return false;
  }
  return true;
}

}  // namespace pyx::testing
