/*
 * Decides whether a file fits into the target directory. HasRoomFor lets a move within one drive
 * pass at once; otherwise it hands the free space, the target list's size and the file's size to
 * hasRoom, which does the arithmetic.
 */
#include "transfer/RoomTest.h"

#include <string>

namespace pyx {

std::int64_t ListFileSize(Platform& platform, std::string_view dir) {
  const auto list = platform.findFirst(std::string(dir) + "FILES.BBS");
  return list ? list->size : 0;
}

bool moveStaysOnDrive(Context& ctx, std::string_view targetDir) {
  return ctx.platform.sameDrive(ctx.list.areaPath, targetDir);
}

bool hasRoom(std::optional<std::int64_t> freeBytes, std::int64_t listSize, std::int64_t size) {
  if (!freeBytes || *freeBytes < kTransferReserve) return false;
  // Subtracting step by step avoids a sum that could overflow. With 10,000 bytes free and a list
  // of 1,000, 6,952 remain: a file of 6,951 fits, one of 6,952 does not.
  const std::int64_t beyondReserve = *freeBytes - kTransferReserve;
  if (listSize >= beyondReserve) return false;
  return beyondReserve - listSize > size;
}

bool HasRoomFor(Context& ctx, const FileEntry& entry, std::string_view targetDir,
                TransferMode mode) {
  if (mode == TransferMode::Move && moveStaysOnDrive(ctx, targetDir)) return true;
  return hasRoom(ctx.platform.freeSpace(targetDir), ListFileSize(ctx.platform, targetDir),
                 entry.size);
}

}  // namespace pyx
