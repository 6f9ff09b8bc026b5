#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/FileEntry.h"
#include "platform/Platform.h"
#include "screen/Console.h"

// The rows the transfer commands show while they ask and work: the size line
// and the centred rows.
namespace pyx {

// "FOO.ZIP is 117K bytes in size!   There are 20480K bytes free on drive D."
// Free space that cannot be told shows as 0. A line that would pass column 80
// (a long name beside the free space of a large disk) closes the gap after
// the "!" to one blank and then shows the larger figures in M, then in G, so
// that the drive letter stays on the row.
std::string sizeLineText(const FileEntry& entry, std::optional<std::int64_t> freeBytes, char drive);

// The size line of `entry` for a transfer into targetDir, on `row` in black on
// cyan across the whole row, leaving white on black. The drive is targetDir's
// first character, upper-cased; the free space is that of targetDir's file
// system.
void ShowSizeLine(Console& console, Platform& platform, const FileEntry& entry,
                  std::string_view targetDir, int row);

// The rows a transfer writes over the area menu, whose items stay on rows 1
// to 20: the size line (first on the bar's row, while the room is tested,
// then here) and the four centred rows below it.
inline constexpr int kSizeLineRow = 21;
inline constexpr int kFirstCentredRow = 22;

// Clears the row and writes the text centred on it: from column
// 40 - length div 2, or from column 1 for a text of 80 characters or more,
// which is cut where the row ends.
void CentreLine(Console& console, int row, std::string_view text);

// CentreLine on rows 22 to 25, one text each.
void ShowCentredRows(Console& console, const std::array<std::string_view, 4>& texts);

}  // namespace pyx
