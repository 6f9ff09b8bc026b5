#include "transfer/RoomTest.h"

#include <string>

namespace pyx {

std::int64_t ListFileSize(Platform& platform, std::string_view dir) {
  const auto list = platform.findFirst(std::string(dir) + "FILES.BBS");
  return list ? list->size : 0;
}

bool moveStaysOnDrive(Platform& platform, std::string_view sourceDir, std::string_view targetDir) {
  return platform.sameDrive(sourceDir, targetDir);
}

bool hasRoom(std::optional<std::int64_t> freeBytes, std::int64_t listSize, std::int64_t size) {
  if (!freeBytes || *freeBytes < kTransferReserve) return false;
  const std::int64_t beyondReserve = *freeBytes - kTransferReserve;
  if (listSize >= beyondReserve) return false;
  return beyondReserve - listSize > size;
}

bool HasRoomFor(Platform& platform, std::string_view sourceDir, const FileEntry& entry,
                std::string_view targetDir, TransferMode mode) {
  if (mode == TransferMode::Move && moveStaysOnDrive(platform, sourceDir, targetDir)) return true;
  return hasRoom(platform.freeSpace(targetDir), ListFileSize(platform, targetDir), entry.size);
}

}  // namespace pyx
