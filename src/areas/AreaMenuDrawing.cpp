/*
 * Draws the area menu as a grid of cells, with a window of its rows on screen. areaCell gives an
 * item's menu row and column, and firstRow_ turns that menu row into a screen row. Marking an item
 * scrolls it into view first; when the window moves, its items are drawn again before the marker
 * goes in.
 */
#include <algorithm>

#include "areas/AreaMenu.h"
#include "areas/AreaMenuLayout.h"
#include "screen/BottomLine.h"
#include "screen/ListView.h"
#include "screen/Palette.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::uint8_t kNameColour = colour::kLightRed;
constexpr std::uint8_t kTextColour = colour::kWhite;

}  // namespace

AreaMenu::AreaMenu(const AreaMenuParts& parts) : parts_(parts) {
  bringIntoView(parts_.areas.selectedIndex);
}

std::size_t AreaMenu::columns() const {
  // At least 1, because the layout divides by it.
  return static_cast<std::size_t>(std::max(parts_.settings.columns, 1));
}

// The menu fills the rows of the list window, however many the screen has.
std::size_t AreaMenu::windowRows() const {
  return static_cast<std::size_t>(parts_.console.layout().windowHeight());
}

int AreaMenu::screenRow(std::size_t item) const {
  const std::size_t menuRow = areaCell(item, columns(), parts_.settings.columnWidth).menuRow;
  // With firstRow_ at 4, menu row 6 is screen row 3. The result is a row of the window only for an
  // item that is visible.
  return static_cast<int>(menuRow - firstRow_ + 1);
}

bool AreaMenu::visible(std::size_t item) const {
  const std::size_t menuRow = areaCell(item, columns(), parts_.settings.columnWidth).menuRow;
  return menuRow >= firstRow_ && menuRow < firstRow_ + windowRows();
}

bool AreaMenu::bringIntoView(std::size_t item) {
  const std::size_t menuRow = areaCell(item, columns(), parts_.settings.columnWidth).menuRow;
  const std::size_t first = windowFirstRow(
      firstRow_, menuRow, menuRowCount(parts_.areas.count(), columns()), windowRows());
  const bool moved = first != firstRow_;
  firstRow_ = first;
  return moved;
}

void AreaMenu::DrawAreaItem(std::size_t item) {
  Console& console = parts_.console;
  const int column = areaCell(item, columns(), parts_.settings.columnWidth).column;
  const int row = screenRow(item);
  // The item in column 1 clears the whole row, so a row has to be drawn from left to right.
  if (column == 1) {
    console.GotoXY(row, 1);
    console.ClrEol();
  }
  console.GotoXY(row, column);
  console.TextColor(kNameColour);
  // A long name runs on into the next cells, where the next item of the row
  // overwrites it; it stops at the edge of the screen rather than wrap.
  const std::string text = " " + displayName(parts_.areas.areas[item - 1].path);
  // At column 61 of 80 this leaves 20 characters, the blank of the marker cell included.
  const int cellsToEdge = console.layout().columns - column + 1;
  console.PutText(clip(text, static_cast<std::size_t>(cellsToEdge)));
  console.TextColor(kTextColour);
}

void AreaMenu::DrawMenu() {
  DrawAllAreaItems();
  MarkAreaItem(parts_.areas.selectedIndex);
}

void AreaMenu::DrawAllAreaItems() {
  // With 4 columns, 10 window rows and firstRow_ at 3, the items run from 9 to 48, or to the last
  // area if that comes sooner.
  const std::size_t first = (firstRow_ - 1) * columns() + 1;
  const std::size_t last =
      std::min(parts_.areas.count(), (firstRow_ - 1 + windowRows()) * columns());
  for (std::size_t item = first; item <= last; ++item) DrawAreaItem(item);
}

void AreaMenu::MarkAreaItem(std::size_t item) {
  Console& console = parts_.console;
  // The redraw puts a blank in the marker cells, so the marker has to follow it.
  if (bringIntoView(item)) DrawAllAreaItems();
  ShowBottomLine(console, parts_.areas.current().path);
  PutMarker(item, '>');
}

void AreaMenu::UnmarkAreaItem(std::size_t item) {
  if (visible(item)) {
    PutMarker(item, ' ');
  } else {
    ParkCursor(parts_.console);
  }
}

void AreaMenu::PutMarker(std::size_t item, char marker) {
  Console& console = parts_.console;
  console.GotoXY(screenRow(item), areaCell(item, columns(), parts_.settings.columnWidth).column);
  console.PutChar(marker);
  ParkCursor(console);
}

void AreaMenu::DrawAtNewSize() {
  DrawTitleBar(parts_.console);
  bringIntoView(parts_.areas.selectedIndex);
  DrawAllAreaItems();
  // MarkAreaItem would write the area's path over the bottom row.
  PutMarker(parts_.areas.selectedIndex, '>');
}

}  // namespace pyx
