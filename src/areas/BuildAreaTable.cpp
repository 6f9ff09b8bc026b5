#include "areas/BuildAreaTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "areas/UsableDirectory.h"
#include "platform/NamedFile.h"
#include "platform/Platform.h"
#include "platform/ProcessExit.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Reading the record-size word needs the first six bytes.
constexpr std::size_t kHeaderBytes = kRecordSizeOffset + 2;

}  // namespace

std::string recordPath(std::string_view areaDat, std::size_t start, std::size_t recordSize) {
  const std::size_t recordEnd = std::min(areaDat.size(), start + recordSize);
  const std::size_t fieldBegin = start + kAreaPathOffset;
  const std::size_t fieldEnd = std::min(recordEnd, fieldBegin + kAreaPathField);
  if (fieldBegin >= fieldEnd) return {};
  return CharsToString(areaDat.data() + fieldBegin, fieldEnd - fieldBegin);
}

AreaTable buildAreaTable(Platform& platform, std::string_view areaDatPath,
                         const AreaTableOptions& options) {
  if (!namedFileExists(platform, areaDatPath)) {
    throw StartUpError{std::string(areaDatPath) + " not found!", {std::string(areaDatPath)}};
  }
  AreaTable table;
  std::size_t usable = 0;
  std::vector<std::string> unusable;
  // Read record by record: a file of any size costs one record in memory. A
  // file that cannot be read, is too short to hold the record size, or gives
  // a record size of 0 yields no record; a trailing part shorter than a
  // record is none either.
  const auto areaDat = platform.openNamedFile(areaDatPath);
  std::array<char, kHeaderBytes> header{};
  if (areaDat && areaDat->readFull(header) == header.size()) {
    const auto low = static_cast<unsigned char>(header[kRecordSizeOffset]);
    const auto high = static_cast<unsigned char>(header[kRecordSizeOffset + 1]);
    const std::size_t recordSize = low | static_cast<std::size_t>(high) << 8;
    std::string record(recordSize, '\0');
    // The header is the first record's start (a record too short to hold a
    // path field holds no path, whatever it is cut to).
    std::size_t held = std::min(header.size(), recordSize);
    std::copy_n(header.begin(), held, record.begin());
    while (recordSize > 0) {
      const auto got = areaDat->readFull(std::span<char>(record).subspan(held));
      if (!got || held + *got < recordSize) break;
      // The whole path, up to the field's 80 characters: a cut path would
      // name another directory.
      const std::string path = recordPath(record, 0, recordSize);
      held = 0;
      if (path.empty()) continue;
      if (isUsableAreaDirectory(platform, path, options.makeEmptyLists)) {
        ++usable;
        table.areas.push_back(AreaNode{path});
      } else {
        if (options.keepUnusable) table.areas.push_back(AreaNode{path});
        unusable.push_back(path);
      }
    }
  }
  // The paths tell start-up which of their drives, if any, is not mapped.
  if (usable == 0) throw StartUpError{"No areas found!", std::move(unusable)};
  table.selectedIndex = 1;
  return table;
}

}  // namespace pyx
