/*
 * Decides whether a file may go to the target directory by holding the free space there against
 * the reserve, the list and the file's size.
 */
#include "transfer/RoomTest.h"

#include <string>

#include "model/ListFileNames.h"

namespace pyx {

std::int64_t ListFileSize(Platform& platform, const Directory& dir) {
  const auto list = platform.findFile(dir, kListName);
  return list ? list->size : 0;
}

bool moveStaysOnDrive(Platform& platform, const Directory& sourceDir, const Directory& targetDir) {
  return platform.sameDrive(sourceDir, targetDir);
}

bool hasRoom(std::optional<std::int64_t> freeBytes, std::int64_t listSize, std::int64_t size) {
  if (!freeBytes || *freeBytes < kTransferReserve) return false;
  // Subtracting step by step avoids a sum of large sizes that could overflow. With 10000 bytes
  // free and a list of 1000, 6952 remain: a file of 6951 fits, one of 6952 does not.
  const std::int64_t beyondReserve = *freeBytes - kTransferReserve;
  if (listSize >= beyondReserve) return false;
  return beyondReserve - listSize > size;
}

bool HasRoomFor(Platform& platform, const Directory& sourceDir, const FileEntry& entry,
                const Directory& targetDir, TransferMode mode) {
  if (mode == TransferMode::Move && moveStaysOnDrive(platform, sourceDir, targetDir)) return true;
  return hasRoom(platform.freeSpace(targetDir), ListFileSize(platform, targetDir), entry.size);
}

}  // namespace pyx
