/*
 * Reads and repositions an open host file by direct system calls, turning their failures into
 * empty optionals and closing the descriptor on destruction.
 */
#include "platform/HostInputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace pyx::host {

HostInputFile::~HostInputFile() { ::close(fd_); }

std::optional<std::size_t> HostInputFile::read(std::span<char> buffer) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal that interrupts the read before any byte arrives is no failure, so the loop tries
    // again.
    if (errno != EINTR) return std::nullopt;
  }
}

std::optional<std::int64_t> HostInputFile::seek(std::int64_t offset, SeekFrom from) {
  int whence = SEEK_SET;
  if (from == SeekFrom::Here) whence = SEEK_CUR;
  if (from == SeekFrom::End) whence = SEEK_END;
  const off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (position < 0) return std::nullopt;
  return static_cast<std::int64_t>(position);
}

}  // namespace pyx::host
