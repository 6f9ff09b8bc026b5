#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/FileEntry.h"
#include "platform/Platform.h"
#include "screen/Console.h"
#include "screen/Layout.h"

// The rows the transfer commands show while they ask and work: the size line
// and the centred rows, the lowest five rows of the screen (21 to 25 of 25).
namespace pyx {

// "FOO.ZIP is 117K bytes in size!   There are 20480K bytes free on drive D."
// Free space that cannot be told shows as 0. A line that would pass the row's
// `width` (a long name beside the free space of a large disk) closes the gap
// after the "!" to one blank and then shows the larger figures in M, then in
// G, so that the drive letter stays on the row.
std::string sizeLineText(const FileEntry& entry, std::optional<std::int64_t> freeBytes, char drive,
                         int width = kStandardLayout.columns);

// The size line of `entry` for a transfer into targetDir, on `row` in black on
// cyan across the whole row, leaving white on black. The drive is the first
// character of targetDir's path, upper-cased; the free space is that of
// targetDir's file system.
void ShowSizeLine(Console& console, Platform& platform, const FileEntry& entry,
                  const Directory& targetDir, int row);

// The rows a transfer writes over the area menu, whose items stay above
// them: the size line (first on the bar's row, while the room is tested, then
// four rows above the bottom row) and the four centred rows below it, the
// last of them the bottom row.
constexpr int sizeLineRow(const Layout& layout) { return layout.bottomRow() - 4; }
constexpr int firstCentredRow(const Layout& layout) { return layout.bottomRow() - 3; }

// Clears the row and writes the text centred on it: from column
// 40 - length div 2 on 80 columns (half the row's width less half the
// length), or from column 1 for a text as wide as the row or wider, which is
// cut where the row ends.
void CentreLine(Console& console, int row, std::string_view text);

// CentreLine on the four centred rows, one text each.
void ShowCentredRows(Console& console, const std::array<std::string_view, 4>& texts);

}  // namespace pyx
