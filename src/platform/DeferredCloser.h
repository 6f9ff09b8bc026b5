#pragma once

#include <vector>

namespace pyx::host {

// Holds the descriptors of erased and replaced files and closes them when
// released. Erasing a large file gives its blocks back to the file system when
// its last descriptor closes, which program_bench's first W at 100,000 files
// shows the sysop would wait for (CONTRIBUTING.md, "Speed mechanisms"). So an
// erase holds the file open across its unlink and hands the descriptor here;
// the command loop releases what is held once the screen is shown, and the
// closing comes after the drawing the sysop waits for instead of before it.
// Whatever is left is closed when the closer goes.
class DeferredCloser {
 public:
  DeferredCloser() = default;
  ~DeferredCloser();
  DeferredCloser(const DeferredCloser&) = delete;
  DeferredCloser& operator=(const DeferredCloser&) = delete;

  // Keeps `fd` until the next release; a command that erases many files
  // releases along the way rather than run out of descriptors.
  void hold(int fd);
  // Closes every descriptor held so far.
  void release();

 private:
  static constexpr std::size_t kMostHeld = 64;

  std::vector<int> held_;
};

}  // namespace pyx::host
