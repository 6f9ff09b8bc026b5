#include "platform/HostInputFile.h"

#include <unistd.h>

#include <cerrno>

namespace pyx::host {

HostInputFile::~HostInputFile() { ::close(fd_); }

std::optional<std::size_t> HostInputFile::read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace pyx::host
