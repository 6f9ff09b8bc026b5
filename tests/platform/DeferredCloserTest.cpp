// Erased files are held open until released, then closed; none is ever
// leaked.
#include "platform/DeferredCloser.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace pyx::host {
namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

std::vector<int> openSome(int n) {
  std::vector<int> fds;
  fds.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) fds.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  return fds;
}

TEST(DeferredCloser, HeldUntilReleasedThenClosed) {
  DeferredCloser closer;
  const std::vector<int> fds = openSome(3);
  for (const int fd : fds) closer.hold(fd);
  for (const int fd : fds) EXPECT_TRUE(isOpen(fd)) << "held until the release";
  closer.release();
  for (const int fd : fds) EXPECT_FALSE(isOpen(fd));
}

TEST(DeferredCloser, ManyHeldAreLetGoOnTheWay) {
  DeferredCloser closer;
  const std::vector<int> fds = openSome(64);
  for (const int fd : fds) closer.hold(fd);
  for (const int fd : fds) {
    EXPECT_FALSE(isOpen(fd)) << "a long run of erases does not run out of descriptors";
  }
}

TEST(DeferredCloser, WhatIsLeftIsClosedWhenTheCloserGoes) {
  std::vector<int> held;
  {
    DeferredCloser closer;
    held = openSome(2);
    for (const int fd : held) closer.hold(fd);
  }
  for (const int fd : held) EXPECT_FALSE(isOpen(fd));
}

}  // namespace
}  // namespace pyx::host
