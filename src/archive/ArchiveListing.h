#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/LimitedChild.h"

namespace pyx {

class InputFile;

enum class ListingStatus {
  Listed,      // `members` holds the archive's members, as far as the limits let
  NotArchive,  // no format the reader knows
  Damaged,     // truncated, corrupt or encrypted; `reason` says which
  TooLarge,    // it takes more memory or time than its reader has; `reason` says which
};

struct ListedMember {
  std::string path;                     // as the archive stores it, up to kMemberPathBytes
  std::optional<std::int64_t> size;     // nothing when the archive does not say
  std::optional<std::time_t> modified;  // likewise
  bool folder = false;
};

struct ArchiveListing {
  ListingStatus status = ListingStatus::Damaged;
  std::vector<ListedMember> members;
  // The archive's description (FILE_ID.DIZ, else DESC.SDI, as readDiz finds
  // it), its member's path and its first bytes; both empty when it has none.
  std::string dizPath;
  std::string diz;
  // The archive holds more members than `members`: the limits stopped there.
  bool cut = false;
  std::string reason;
};

// A member's path is kept to this many bytes.
inline constexpr std::size_t kMemberPathBytes = 1024;

// What one listing may cost. A caller's archive may hold millions of members
// with long names; what comes back stays within the answer a child hands back
// (ChildLimits::answerBytes), its description and all.
struct ListingLimits {
  std::size_t members = 5'000;                      // listed, at most
  std::size_t pathBytes = std::size_t{256} * 1024;  // of the members' paths together
  std::size_t dizBytes = std::size_t{64} * 1024;    // of the description
  std::int64_t expandedBytes = std::int64_t{256} << 20;
  std::chrono::milliseconds time{3000};
};

// The members of the archive in `file` in their order, with its description,
// whatever the file is named. Nothing is extracted: only the description's
// bytes are read, into memory. More members than the limits allow are `cut`.
ArchiveListing listArchive(InputFile& file, const ListingLimits& limits = {});

// listArchive in a child process under `childLimits` (runLimited): an archive
// that needs more than the child may have is TooLarge, at no cost to the
// program.
ArchiveListing listArchiveInChild(InputFile& file, const ListingLimits& limits = {},
                                  const ChildLimits& childLimits = {});

}  // namespace pyx
