#include "platform/OpenBeneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace pyx::host {

namespace {

long callOpenat2(int dirFd, const char* name, int flags, mode_t mode, std::uint64_t resolve) {
  open_how how{};
  how.flags = static_cast<unsigned int>(flags);
  // The kernel refuses a mode with any open but a creation.
  how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : mode_t{0};
  how.resolve = resolve;
  return ::syscall(SYS_openat2, dirFd, name, &how, sizeof how);
}

}  // namespace

bool isOneComponent(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

int BeneathOpener::open(int dirFd, const std::string& name, int flags, mode_t mode) {
  flags |= O_CLOEXEC;
  // Both ways hold a name to one component of its own directory; openat2 makes
  // the kernel hold it there too.
  if (!isOneComponent(name)) {
    errno = EXDEV;
    return -1;
  }
  if (openat2_) {
    const long fd = callOpenat2(dirFd, name.c_str(), flags, mode,
                                RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_SYMLINKS);
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    openat2_ = false;
  }
  return ::openat(dirFd, name.c_str(), flags | O_NOFOLLOW, mode);
}

int BeneathOpener::openLinkTarget(int dirFd, const std::string& name) {
  if (!isOneComponent(name)) {
    errno = EXDEV;
    return -1;
  }
  constexpr int kFlags = O_PATH | O_CLOEXEC;
  if (openat2_) {
    const long fd = callOpenat2(dirFd, name.c_str(), kFlags, 0, RESOLVE_NO_MAGICLINKS);
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    openat2_ = false;
  }
  // Without openat2 a link into /proc may lead to one of the program's own
  // descriptors; the link rule then judges the file it reached by where that
  // file lies, like any other.
  return ::openat(dirFd, name.c_str(), kFlags);
}

}  // namespace pyx::host
