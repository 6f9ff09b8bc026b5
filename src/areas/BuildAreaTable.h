#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/AreaTable.h"

namespace pyx {

class Platform;

// AREA.DAT is a file of fixed-size records; the record size is the 16-bit
// little-endian word at file offset 4, and each record holds its area's
// directory in the 80 NUL-padded bytes at record offset 398.
inline constexpr std::size_t kRecordSizeOffset = 4;
inline constexpr std::size_t kAreaPathOffset = 398;
inline constexpr std::size_t kAreaPathField = 80;

// The directory named by the record that starts at `start` and is `recordSize`
// bytes long: the non-NUL bytes of its path field, as far as the record holds
// them. Not yet cut to an area node's length.
std::string recordPath(std::string_view areaDat, std::size_t start, std::size_t recordSize);

// How the table treats the records' directories. The screen's table gives an
// existing directory without files an empty FILES.BBS and leaves out records
// whose directory is not usable; a batch run over the areas changes nothing on
// disk and keeps those records, so that it can tell the sysop about them.
struct AreaTableOptions {
  bool makeEmptyLists = true;
  bool keepUnusable = false;
};

// Reads AREA.DAT once and keeps, in record order, every record whose directory
// is usable: one holding an ordinary file, or an existing one without any, which
// then gains an empty FILES.BBS. Records naming a missing directory are skipped.
// When the file is missing it throws StartUpError "<path> not found!"; when no
// record gives an area, "No areas found!" with the records' paths. On return
// the selection is on the first area. Records kept by `keepUnusable` stay in
// the table in their place, but "No areas found!" still counts only the
// usable ones.
AreaTable buildAreaTable(Platform& platform, std::string_view areaDatPath,
                         const AreaTableOptions& options = {});

}  // namespace pyx
