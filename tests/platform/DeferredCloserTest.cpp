// Erased files are held open until released, then closed; none is ever
// leaked.
#include "platform/DeferredCloser.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PlatformFixture.h"

namespace pyx::host {
namespace {

// F_GETFD reads only the descriptor's flags and fails once the number is closed. A later open may
// reuse the number, so each test opens its files before any can be closed.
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

// The descriptors this process holds.
int openDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator()));
}

// Erases, copies over and moves over files held open for the closer leave the
// directories as the plain version, closing each file at once, would: the
// same names with the same contents after every step, while the space of
// what went is still held; once released, no descriptor is left.
class HeldFiles : public ::pyx::testing::PlatformTest {};

TEST_F(HeldFiles, LeaveTheDirectoriesAsClosingAtOnceWould) {
  std::mt19937 random(3);
  const std::vector<std::string> names{"A.ZIP", "B.ZIP", "C.ZIP"};
  std::map<std::string, std::string> area;  // what the plain version leaves
  std::map<std::string, std::string> other;
  const auto put = [&](const std::string& directory, const std::string& name,
                       std::map<std::string, std::string>& model) {
    const std::string bytes(random() % 100'000, static_cast<char>('a' + random() % 26));
    fixture::writeBytes(root() / directory / name, bytes);
    model[name] = bytes;
  };
  const auto contentsOf = [&](const std::string& directory) {
    std::map<std::string, std::string> found;
    if (!std::filesystem::exists(root() / directory)) return found;
    for (const std::string& name : ::pyx::testing::hostNames(root() / directory)) {
      found[name] = fixture::readBytes(root() / directory / name);
    }
    return found;
  };
  dir("area");
  dir("other");
  const Directory from = open("C:\\AREA\\");
  const Directory to = open("C:\\OTHER\\");
  // The name cache's own descriptor is made by the first lookup.
  EXPECT_FALSE(platform.exists(from, "NONE"));
  const int before = openDescriptors();
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const std::string& name = names[random() % names.size()];
    switch (random() % 4) {
      case 0:
        put("area", name, area);
        break;
      case 1:
        if (!area.contains(name)) break;
        ASSERT_EQ(platform.eraseFile(from, name), std::nullopt);
        area.erase(name);
        break;
      case 2:
        if (!area.contains(name)) break;
        ASSERT_EQ(platform.copyFile(from, name, to), std::nullopt);
        other[name] = area[name];
        break;
      default:
        if (!area.contains(name)) break;
        ASSERT_EQ(platform.moveFile(from, name, to), std::nullopt);
        other[name] = area[name];
        area.erase(name);
        break;
    }
    ASSERT_EQ(contentsOf("area"), area);
    ASSERT_EQ(contentsOf("other"), other);
    if (random() % 8 == 0) {
      platform.releaseErased();
      ASSERT_EQ(openDescriptors(), before);
    }
  }
  platform.releaseErased();
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace pyx::host
