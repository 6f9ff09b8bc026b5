/*
 * Shares one descriptor among a directory's copies, closing it with the last, and builds host
 * paths for names.
 */
#include "platform/Directory.h"

#include <unistd.h>

#include <utility>

#include "platform/Cp437.h"
#include "platform/HostPath.h"

namespace pyx {

Directory::Handle::~Handle() { ::close(fd); }

Directory::Directory(int descriptor, std::string path, std::string hostPath)
    : handle_(std::make_shared<Handle>(descriptor)),
      path_(std::move(path)),
      hostPath_(std::move(hostPath)) {}

std::string Directory::hostPathOf(std::string_view cp437Name) const {
  return host::joinHost(hostPath_, cp437NameToUtf8(cp437Name));
}

// The flag lives in the shared handle, so asking through one copy counts for all.
bool Directory::firstSweep() const {
  if (!handle_ || handle_->swept) return false;
  handle_->swept = true;
  return true;
}

}  // namespace pyx
