#include "platform/HostAreaHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace pyx::host {

namespace {

// Another PYX asking the same question holds its exclusive lock only for
// that moment; a shared lock waits for it a little, never for long.
constexpr int kTries = 50;
constexpr auto kBetweenTries = std::chrono::milliseconds(1);

class HostAreaHold final : public AreaHold {
 public:
  explicit HostAreaHold(int fd) : fd_(fd) {}
  ~HostAreaHold() override { ::close(fd_); }
  HostAreaHold(const HostAreaHold&) = delete;
  HostAreaHold& operator=(const HostAreaHold&) = delete;

 private:
  int fd_;
};

// The lock taken (0), or the errno of why not: EWOULDBLOCK where another
// process holds one that stands in its way.
int lock(int fd, int operation) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool lockShared(int fd) {
  for (int i = 0; i < kTries; ++i) {
    const int error = lock(fd, LOCK_SH);
    if (error == 0) return true;
    if (error != EWOULDBLOCK) return false;
    std::this_thread::sleep_for(kBetweenTries);
  }
  return false;
}

}  // namespace

Platform::AreaHolding holdHostDirectory(int dirFd) {
  // A descriptor of the hold's own, so that its lock is its own; close-on-exec,
  // so that a shell started from PYX does not hold the area on.
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  Platform::AreaHolding holding;
  // An exclusive lock is had only where no other process holds the
  // directory; it then becomes a shared one, which the next PYX's exclusive
  // lock finds.
  // A file system without locks (some network shares) tells of nobody.
  holding.othersHold = lock(fd, LOCK_EX) == EWOULDBLOCK;
  if (lockShared(fd)) {
    holding.hold = std::make_unique<HostAreaHold>(fd);
  } else {
    ::close(fd);
  }
  return holding;
}

}  // namespace pyx::host
