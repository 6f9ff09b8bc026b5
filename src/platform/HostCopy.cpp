#include "platform/HostCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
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

 private:
  int fd_;
};

// The copy's own file in the target directory, under a name no search shows;
// removed again unless it was put in place.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(const std::string& directory)
      : path_(directory + "/" + kCopyTempPrefix + "XXXXXX") {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) error_ = errno;
  }
  ~TemporaryCopy() {
    if (fd_ >= 0) ::close(fd_);
    if (made() && !installed_) ::unlink(path_.c_str());
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool made() const { return error_ == 0; }
  int error() const { return error_; }
  int fd() const { return fd_; }

  // Closes now, so that a failing close is seen; the errno, or 0.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return (::close(fd) != 0 && errno != EINTR) ? errno : 0;
  }

  // Renames the finished copy to its own name; the errno, or 0.
  int install(const std::string& to) {
    if (::rename(path_.c_str(), to.c_str()) != 0) return errno;
    installed_ = true;
    return 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  bool installed_ = false;
};

// copy_file_range failures that only say the kernel cannot copy between these
// two files (other file systems, an older kernel, a file system without the
// call): reads and writes can still copy the same bytes.
bool readsCanGoOn(int error) {
  switch (error) {
    case EXDEV:
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
    case EBADF:
    case EPERM:
    case ETXTBSY:
      return true;
    default:
      return false;
  }
}

// From the descriptors' present offsets to the end of the source.
int copyByReads(int in, int out) {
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

// A file system that cannot hold permissions (FAT) refuses to set them; the
// copy is no less complete for that.
bool permissionsUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP; }

// Everything after the temporary file is made: contents, then permissions
// and the date (last, so that the writes do not move it), then the data to
// the disk. Set-user and set-group bits are not carried: the copy belongs to
// whoever runs PYX, not to the source's owner.
int fillCopy(int in, int out, const struct stat& source, const CopyData& copyData) {
  if (const int error = copyData(in, out); error != 0) return error;
  if (::fchmod(out, source.st_mode & 0777) != 0 && !permissionsUnsupported(errno)) return errno;
  const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
  if (::futimens(out, times.data()) != 0) return errno;
  // File systems that cannot sync say EINVAL; there is nothing more to flush.
  if (::fsync(out) != 0 && errno != EINVAL) return errno;
  return 0;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int syncDirectory(const std::string& directory) {
  const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return errno;
  return (::fsync(dir.get()) != 0 && errno != EINVAL) ? errno : 0;
}

}  // namespace

int copyFileData(int in, int out) {
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (;;) {
    const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
    if (copied > 0) continue;
    if (copied == 0) break;
    if (errno == EINTR) continue;
    if (!readsCanGoOn(errno)) return errno;
    break;
  }
  // A file whose size the kernel cannot tell (a pseudo-file) ends the kernel's
  // copy at once; reading says where it really ends.
  return copyByReads(in, out);
}

std::optional<std::string> copyHostFile(const std::string& from, const std::string& to,
                                        const CopyData& copyData) {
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
    // A directory, device or pipe under the target's name stays as it is.
    if (!S_ISREG(existing.st_mode)) return std::string(kNotAFileReason);
  }
  const std::string directory = directoryOf(to);
  TemporaryCopy copy(directory);
  if (!copy.made()) return std::strerror(copy.error());
  int error = fillCopy(in.get(), copy.fd(), source, copyData);
  const int closeError = copy.close();
  if (error == 0) error = closeError;
  // A name the target's file system cannot hold fails here, with the copy
  // still under its temporary name.
  if (error == 0) error = copy.install(to);
  if (error == 0) error = syncDirectory(directory);
  if (error != 0) return std::strerror(error);
  return std::nullopt;
}

}  // namespace pyx::host
