#include "platform/HostOutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pyx::host {

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// Every this many bytes the disk is asked to start writing what has been
// written so far, so that the sync at close waits for the last stretch only
// instead of the whole file. A list of 10,000 files is three stretches of
// this size; a long list, made while it is written, has most of its blocks
// on their way to the disk by the time it is closed. program_bench's first
// W at 100,000 files shows what it gives (CONTRIBUTING.md, "Speed
// mechanisms").
constexpr off_t kWritebackStretch = off_t{256} * 1024;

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

HostOutputFile::HostOutputFile(int fd, std::string hostPath)
    : fd_(fd), lockFd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), hostPath_(std::move(hostPath)) {
  buffer_.reserve(kBufferSize);
}

HostOutputFile::~HostOutputFile() {
  // Only reached unclosed when the file is being given up; what can be
  // written is written, and nothing more is reported.
  if (fd_ >= 0) {
    if (!failure_) (void)writeAll(fd_, buffer_);
    ::close(fd_);
  }
  if (lockFd_ >= 0) ::close(lockFd_);
}

void HostOutputFile::fail(const char* operation, int error) {
  if (!failure_) failure_ = FileFailure{operation, hostPath_, std::strerror(error)};
}

void HostOutputFile::flush() {
  const int error = writeAll(fd_, buffer_);
  written_ += static_cast<off_t>(buffer_.size());
  buffer_.clear();
  if (error != 0) {
    fail("write", error);
    return;
  }
  startWriteback();
}

void HostOutputFile::startWriteback() {
  if (written_ - writebackStart_ < kWritebackStretch) return;
  // Only a hint: where the file system cannot take it, the sync at close
  // writes everything as before.
  (void)::sync_file_range(fd_, writebackStart_, written_ - writebackStart_, SYNC_FILE_RANGE_WRITE);
  writebackStart_ = written_;
}

void HostOutputFile::write(std::string_view bytes) {
  if (fd_ < 0) fail("write", EBADF);
  if (failure_) return;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    flush();
    if (failure_) return;
    if (bytes.size() >= kBufferSize) {
      const int error = writeAll(fd_, bytes);
      if (error != 0) {
        fail("write", error);
        return;
      }
      written_ += static_cast<off_t>(bytes.size());
      startWriteback();
      return;
    }
  }
  buffer_ += bytes;
}

std::optional<FileFailure> HostOutputFile::close() {
  if (fd_ < 0) return failure_;
  const int fd = fd_;
  fd_ = -1;
  if (!failure_) {
    if (const int error = writeAll(fd, buffer_); error != 0) fail("write", error);
  }
  buffer_.clear();
  // File systems that cannot sync say EINVAL; there is nothing more to flush.
  if (!failure_ && ::fsync(fd) != 0 && errno != EINVAL) fail("close", errno);
  if (::close(fd) != 0 && errno != EINTR) fail("close", errno);
  return failure_;
}

}  // namespace pyx::host
