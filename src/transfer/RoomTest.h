#pragma once

#include <cstdint>
#include <optional>

#include "model/FileEntry.h"
#include "platform/Platform.h"
#include "transfer/TransferMode.h"

namespace pyx {

// What a transfer leaves free on the target's file system beyond its FILES.BBS,
// so that the list can still be rewritten there.
inline constexpr std::int64_t kTransferReserve = 2048;

// The size in bytes of the directory's FILES.BBS; 0 where it has none.
std::int64_t ListFileSize(Platform& platform, const Directory& dir);

// Whether a move from sourceDir into targetDir stays on one drive (the same
// drive letter, or the same file system for host paths): it is then a rename.
bool moveStaysOnDrive(Platform& platform, const Directory& sourceDir, const Directory& targetDir);

// Whether `freeBytes` leave room for a file of `size` bytes beside the reserve
// and the target list of `listSize` bytes: more than enough, not just enough.
// Free space that cannot be told counts as none. Never overflows.
bool hasRoom(std::optional<std::int64_t> freeBytes, std::int64_t listSize, std::int64_t size);

// The room test before each transfer of `entry` from sourceDir into
// targetDir. A move that stays on the drive needs no room.
bool HasRoomFor(Platform& platform, const Directory& sourceDir, const FileEntry& entry,
                const Directory& targetDir, TransferMode mode);

}  // namespace pyx
