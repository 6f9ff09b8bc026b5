#include "areas/BuildAreaTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "areas/UsableDirectory.h"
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
  if (!platform.exists(areaDatPath)) {
    throw StartUpError{std::string(areaDatPath) + " not found!", {std::string(areaDatPath)}};
  }
  AreaTable table;
  std::size_t usable = 0;
  std::vector<std::string> unusable;
  // A file that cannot be read, is too short to hold the record size, or gives
  // a record size of 0 yields no record.
  const auto areaDat = platform.readFile(areaDatPath);
  if (areaDat && areaDat->size() >= kHeaderBytes) {
    const auto low = static_cast<unsigned char>((*areaDat)[kRecordSizeOffset]);
    const auto high = static_cast<unsigned char>((*areaDat)[kRecordSizeOffset + 1]);
    const std::size_t recordSize = low | static_cast<std::size_t>(high) << 8;
    if (recordSize > 0) {
      for (std::size_t start = 0; start + recordSize <= areaDat->size(); start += recordSize) {
        // The whole path, up to the field's 80 characters: a cut path would
        // name another directory.
        const std::string path = recordPath(*areaDat, start, recordSize);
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
  }
  // The paths tell start-up which of their drives, if any, is not mapped.
  if (usable == 0) throw StartUpError{"No areas found!", std::move(unusable)};
  table.selectedIndex = 1;
  return table;
}

}  // namespace pyx
