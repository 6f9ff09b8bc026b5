#pragma once

#include <cstdint>

namespace pyx {

// What a name holds, as the file system tells one file from another: the
// same device and inode, with the same size and modification time, is the
// same file, unchanged as far as a look at it can tell.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // nanoseconds since the epoch

  bool operator==(const FileIdentity&) const = default;
};

}  // namespace pyx
