#pragma once

#include <string>

#include "filelist/FileList.h"
#include "screen/Console.h"

// The list window (rows 1-23), the bar (row 24) and the cursor's movement
// through the loaded list. Only these operations move `top`, `cursor` and
// `cursorRow`.
namespace pyx {

void DrawFrame(Console& console);
void RedrawScreen(Console& console, FileList& list);
void DrawList(Console& console, FileList& list);
void DrawEntry(Console& console, const FileEntry& entry, int row);
void ShowCursorMark(Console& console, const FileList& list);
void HideCursorMark(Console& console, const FileList& list);
void ParkCursor(Console& console);
std::string DateText(DosStamp stamp);

void TopOfList(Console& console, FileList& list);
void LineUp(Console& console, FileList& list);
void PageUp(Console& console, FileList& list);
void BottomOfList(Console& console, FileList& list);
void LineDown(Console& console, FileList& list);
void PageDown(Console& console, FileList& list);

}  // namespace pyx
