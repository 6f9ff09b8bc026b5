#include "platform/HostOutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/FileError.h"

namespace pyx::host {

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// Writes everything, going on after partial writes and interruptions; the
// errno of the failure otherwise.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

}  // namespace

HostOutputFile::HostOutputFile(int fd, std::string pathText)
    : fd_(fd), pathText_(std::move(pathText)) {
  buffer_.reserve(kBufferSize);
}

HostOutputFile::~HostOutputFile() {
  // Only reached unclosed when an error is already on its way; what can be
  // written is written, and nothing more is reported.
  if (fd_ < 0) return;
  (void)writeAll(fd_, buffer_);
  ::close(fd_);
}

void HostOutputFile::flush() {
  const int error = writeAll(fd_, buffer_);
  buffer_.clear();
  if (error != 0) throw FatalFileError("write", pathText_, std::strerror(error));
}

void HostOutputFile::write(std::string_view bytes) {
  if (fd_ < 0) throw FatalFileError("write", pathText_, std::strerror(EBADF));
  if (buffer_.size() + bytes.size() > kBufferSize) {
    flush();
    if (bytes.size() >= kBufferSize) {
      const int error = writeAll(fd_, bytes);
      if (error != 0) throw FatalFileError("write", pathText_, std::strerror(error));
      return;
    }
  }
  buffer_ += bytes;
}

void HostOutputFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  const int writeError = writeAll(fd, buffer_);
  buffer_.clear();
  int closeError = 0;
  // File systems that cannot sync say EINVAL; there is nothing more to flush.
  if (writeError == 0 && ::fsync(fd) != 0 && errno != EINVAL) closeError = errno;
  if (::close(fd) != 0 && closeError == 0 && errno != EINTR) closeError = errno;
  if (writeError != 0) throw FatalFileError("write", pathText_, std::strerror(writeError));
  if (closeError != 0) throw FatalFileError("close", pathText_, std::strerror(closeError));
}

}  // namespace pyx::host
