#pragma once

#include <string>
#include <string_view>

#include "model/FileList.h"
#include "screen/Console.h"

// The list window (rows 1-23), the bar (row 24) and the cursor's movement
// through the loaded list. Only these operations move `top`, `cursor` and
// `cursorRow`.
namespace pyx {

void DrawFrame(Console& console);
// The title bar on row 24 in black on cyan, leaving white on black current.
void DrawTitleBar(Console& console);
void RedrawScreen(Console& console, FileList& list);
void DrawList(Console& console, FileList& list);
void DrawEntry(Console& console, const FileEntry& entry, int row);
void ShowCursorMark(Console& console, const FileList& list);
void HideCursorMark(Console& console, const FileList& list);
void ParkCursor(Console& console);
std::string DateText(DosStamp stamp);

// The last column a drawing may fill on `row`: writing column 80 of row 25
// would scroll the whole screen up.
int LastColumnOf(int row);

// What to write from `column` so that `text` stays between there and
// `lastColumn` on one row: a TAB becomes the four blanks the screen makes of
// it, the other bytes that would move the cursor (BEL, BS, LF, CR) a blank each,
// and whatever would pass `lastColumn` is cut. `column` moves past the text.
std::string FitToRow(std::string_view text, int& column, int lastColumn);

void TopOfList(Console& console, FileList& list);
void LineUp(Console& console, FileList& list);
void PageUp(Console& console, FileList& list);
void BottomOfList(Console& console, FileList& list);
void LineDown(Console& console, FileList& list);
void PageDown(Console& console, FileList& list);

}  // namespace pyx
