#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/FileList.h"
#include "screen/Console.h"

// The list window (rows 1 to the window's height), the bar below it and the
// cursor's movement through the loaded list, on the console's layout. Only
// these operations move `top`, `cursor` and `cursorRow`.
namespace pyx {

void DrawFrame(Console& console);
// The title bar on the bar row in black on cyan, leaving white on black current.
// The title runs on in cyan to the row's last column but one, as it does on
// 80 columns.
void DrawTitleBar(Console& console);
void DrawTitleBar(Console& console, int row);
void RedrawScreen(Console& console, FileList& list);
// Draws the window from `top`, blanking its rows below the final entry. A
// window that has become shorter than the cursor's row (the screen is smaller
// now) first scrolls so that the cursor entry stays on its last row.
void DrawList(Console& console, FileList& list);
// One entry on one row: the name, size and date columns, then as much of the
// description as the row has room for; nothing passes the row's last column.
void DrawEntry(Console& console, const FileEntry& entry, int row);
void ShowCursorMark(Console& console, const FileList& list);
void HideCursorMark(Console& console, const FileList& list);
void ParkCursor(Console& console);
std::string DateText(DosStamp stamp);

// A name as the name column shows it, 12 characters: blank-filled, or, for a
// longer name, its first 11 and a '~'. The cursor row's bottom line shows
// such a name whole (pathLineText).
std::string nameColumnText(std::string_view name);
bool nameFitsColumn(std::string_view name);

// Where the cursor stands: how far from the head, and on which screen row.
struct CursorPlace {
  std::size_t index = 0;
  int row = 1;
};
CursorPlace cursorPlace(const FileList& list);

// Puts the cursor on the entry `place.index` steps from the head, on screen
// row `place.row`, and draws the list. A place the list no longer has (it is
// shorter, or the row would put the window's top before the head) falls back
// to the first entry on row 1.
void ShowListAt(Console& console, FileList& list, CursorPlace place = {});

void TopOfList(Console& console, FileList& list);
void LineUp(Console& console, FileList& list);
void PageUp(Console& console, FileList& list);
void BottomOfList(Console& console, FileList& list);
void LineDown(Console& console, FileList& list);
void PageDown(Console& console, FileList& list);

}  // namespace pyx
