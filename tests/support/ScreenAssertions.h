#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "screen/ScreenModel.h"

// Reading the screen model in tests: texts and attributes of rows or parts of
// rows, attribute runs and the cells that differ between two screens.
namespace pyx::testing {

// The attribute a cell gets from TextColor(foreground) and
// TextBackground(background): blink from bit 7 of the foreground.
constexpr std::uint8_t Attr(std::uint8_t foreground, std::uint8_t background = 0) {
  return static_cast<std::uint8_t>((foreground & 0x8Fu) | ((background & 0x07u) << 4));
}

// A whole row's characters as bytes, trailing blanks dropped.
std::string TrimmedRow(const ScreenModel& screen, int row);

// Characters of columns first..last of a row, as bytes.
std::string RowText(const ScreenModel& screen, int row, int first = 1, int last = 80);

// Attributes of columns first..last of a row.
std::vector<std::uint8_t> RowAttributes(const ScreenModel& screen, int row, int first = 1,
                                        int last = 80);

// A stretch of a row whose cells share one attribute.
struct AttributeRun {
  int first = 1;
  int last = 80;
  std::uint8_t attribute = 0;
  friend bool operator==(const AttributeRun&, const AttributeRun&) = default;
};
std::ostream& operator<<(std::ostream& out, const AttributeRun& run);

// The row's attributes as maximal runs, left to right.
std::vector<AttributeRun> AttributeRuns(const ScreenModel& screen, int row);

struct CellPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellPosition& position);

// Every cell whose character or attribute differs, row by row; on screens of
// two sizes, also every cell that only one of them has.
std::vector<CellPosition> DifferingCells(const ScreenModel& before, const ScreenModel& after);

// Every cell that looks different on the two screens: another character, or
// other colours (a blank by its background alone, which is all of it that
// shows); on screens of two sizes, also every cell that only one has.
std::vector<CellPosition> DifferingLook(const ScreenModel& before, const ScreenModel& after);

// Whether columns first..last of a row are all blanks.
bool RowIsBlank(const ScreenModel& screen, int row, int first = 1, int last = 80);

}  // namespace pyx::testing
