// Erased files are held open until released, then closed on the closer's
// thread; none is ever leaked.
#include "platform/DeferredCloser.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace pyx::host {
namespace {

// F_GETFD reads only the descriptor's flags and fails once the number is closed. A later open may
// reuse the number, so each test opens its files before any can be closed.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// Closing happens on another thread, so this polls instead of checking once: up to 500 rounds with
// 2 ms pauses, about a second, ending early when none is open.
bool closesSoon(const std::vector<int>& fds) {
  for (int i = 0; i < 500; ++i) {
    bool anyOpen = false;
    for (const int fd : fds) anyOpen = anyOpen || isOpen(fd);
    if (!anyOpen) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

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
  // The pause gives the closer's thread time to run; without it the check could pass merely
  // because nothing had happened yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (const int fd : fds) EXPECT_TRUE(isOpen(fd)) << "held until the release";
  closer.release();
  EXPECT_TRUE(closesSoon(fds));
}

TEST(DeferredCloser, ManyHeldAreLetGoOnTheWay) {
  DeferredCloser closer;
  const std::vector<int> fds = openSome(64);
  for (const int fd : fds) closer.hold(fd);
  // No release() is called here, so the closer has to let go of all 64 by itself.
  EXPECT_TRUE(closesSoon(fds)) << "a long run of erases does not run out of descriptors";
}

TEST(DeferredCloser, WhatIsLeftIsClosedWhenTheCloserGoes) {
  std::vector<int> held;
  std::vector<int> released;
  {
    // The inner scope ends the closer before the checks. They do not poll, so the destructor must
    // have finished closing both the released descriptors and those held after the release.
    DeferredCloser closer;
    held = openSome(2);
    released = openSome(2);
    for (const int fd : released) closer.hold(fd);
    closer.release();
    for (const int fd : held) closer.hold(fd);
  }
  for (const int fd : held) EXPECT_FALSE(isOpen(fd));
  for (const int fd : released) EXPECT_FALSE(isOpen(fd));
}

}  // namespace
}  // namespace pyx::host
