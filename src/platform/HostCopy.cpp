#include "platform/HostCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace pyx::host {

namespace {

// Closes on every way out of the copy.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close is seen; the errno, or 0.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return (::close(fd) != 0 && errno != EINTR) ? errno : 0;
  }

 private:
  int fd_;
};

int copyContents(int in, int out) {
  std::vector<char> buffer(std::size_t{256} * 1024);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got) - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += static_cast<std::size_t>(put);
    }
  }
}

// Everything after the target is opened: contents, then permissions and the
// date (last, so that the writes do not move it), then the data to the disk.
int fillTarget(int in, int out, const struct stat& source) {
  if (const int error = copyContents(in, out); error != 0) return error;
  if (::fchmod(out, source.st_mode & 07777) != 0) return errno;
  const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
  if (::futimens(out, times.data()) != 0) return errno;
  if (::fsync(out) != 0 && errno != EINVAL) return errno;
  return 0;
}

}  // namespace

std::optional<std::string> copyHostFile(const std::string& from, const std::string& to) {
  const Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) return std::strerror(errno);
  struct stat source {};
  if (::fstat(in.get(), &source) != 0) return std::strerror(errno);
  if (!S_ISREG(source.st_mode)) return std::strerror(EINVAL);
  struct stat existing {};
  if (::stat(to.c_str(), &existing) == 0) {
    if (existing.st_dev == source.st_dev && existing.st_ino == source.st_ino) {
      return std::string(kSameFileReason);
    }
    // A device or a pipe is never a copy's target: a failed copy removes its
    // target, and that must only ever be a file of the copy's own making.
    if (!S_ISREG(existing.st_mode)) return std::string(kNotAFileReason);
  }
  Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (out.get() < 0) return std::strerror(errno);
  struct stat made {};
  if (::fstat(out.get(), &made) != 0 || !S_ISREG(made.st_mode)) {
    return std::string(kNotAFileReason);
  }
  int error = fillTarget(in.get(), out.get(), source);
  const int closeError = out.close();
  if (error == 0) error = closeError;
  if (error != 0) {
    ::unlink(to.c_str());
    return std::strerror(error);
  }
  return std::nullopt;
}

}  // namespace pyx::host
