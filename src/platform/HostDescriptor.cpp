/*
 * Closes owned descriptors and opens directory streams that own theirs.
 */
#include "platform/HostDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace pyx::host {

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void Descriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

DirStream openListing(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  // After success closedir closes fd; only a failed fdopendir leaves it to be closed here.
  if (dir == nullptr) ::close(fd);
  return DirStream(dir);
}

}  // namespace pyx::host
