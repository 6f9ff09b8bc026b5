#include "platform/HostCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace pyx::host {

namespace {

// A scratch name no other file has: the prefix and twelve random letters.
std::string scratchName() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kLength = 12;
  std::random_device random;
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  std::string name(kCopyTempPrefix);
  for (int i = 0; i < kLength; ++i) name += kLetters[letter(random)];
  return name;
}

// The copy's own file in the target directory, under a name no search shows,
// locked while it is written; erased again unless it was put in place.
class ScratchCopy {
 public:
  ScratchCopy(BeneathOpener& opener, int dirFd) : dirFd_(dirFd) {
    constexpr int kTries = 8;
    for (int i = 0; i < kTries; ++i) {
      name_ = scratchName();
      fd_ = opener.open(dirFd, name_, O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    created_ = true;
    // Taken at once: a sweep that finds the file unlocked takes it for a
    // killed copy's.
    if (::flock(fd_, LOCK_EX) != 0) error_ = errno;
  }
  ~ScratchCopy() {
    // Erased while still locked: no sweep can take it for a killed copy's.
    if (created_ && !installed_) ::unlinkat(dirFd_, name_.c_str(), 0);
    if (fd_ >= 0) ::close(fd_);
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;

  bool made() const { return error_ == 0; }
  int error() const { return error_; }
  int fd() const { return fd_; }

  // Closes now, so that a failing close is seen; the lock stays, on a second
  // descriptor, until the copy is in place. The errno, or 0.
  int close() {
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    const int fd = fd_;
    fd_ = -1;
    return (::close(fd) != 0 && errno != EINTR) ? errno : 0;
  }

  // Renames the finished copy to its own name; the errno, or 0.
  int install(const std::string& to) {
    if (::renameat(dirFd_, name_.c_str(), dirFd_, to.c_str()) != 0) return errno;
    installed_ = true;
    return 0;
  }

 private:
  int dirFd_;
  std::string name_;
  int fd_ = -1;
  int lockFd_ = -1;
  int error_ = 0;
  bool created_ = false;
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

int copyIntoDirectory(BeneathOpener& opener, int in, const struct stat& source, int dirFd,
                      const std::string& targetName, const CopyData& copyData) {
  ScratchCopy copy(opener, dirFd);
  if (!copy.made()) return copy.error();
  int error = fillCopy(in, copy.fd(), source, copyData);
  const int closeError = copy.close();
  if (error == 0) error = closeError;
  // A name the target's file system cannot hold fails here, with the copy
  // still under its scratch name.
  if (error == 0) error = copy.install(targetName);
  if (error == 0 && ::fsync(dirFd) != 0 && errno != EINVAL) error = errno;
  return error;
}

}  // namespace pyx::host
