#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pyx::host {

// Holds the descriptors of erased files and closes them later, on a thread of
// its own. Erasing a large file gives its blocks back to the file system when
// its last descriptor closes, which takes milliseconds for a list of 100,000
// files and far longer for an archive of a gigabyte, and competes with the
// syncs of a write still going on. So an erase holds the file open across its
// unlink and hands the descriptor here; the command loop releases what is held
// once the screen is shown, and the closing happens while the sysop reads it.
// The thread touches nothing but the descriptors it is given; whatever is left
// is closed when the closer goes.
class DeferredCloser {
 public:
  DeferredCloser() = default;
  ~DeferredCloser();
  DeferredCloser(const DeferredCloser&) = delete;
  DeferredCloser& operator=(const DeferredCloser&) = delete;

  // Keeps `fd` until the next release; a command that erases many files
  // releases along the way rather than run out of descriptors.
  void hold(int fd);
  // Closes every descriptor held so far, on the closer's thread.
  void release();

 private:
  void run(const std::stop_token& stop);

  static constexpr std::size_t kMostHeld = 64;

  std::vector<int> held_;
  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::vector<int> closing_;  // handed to the thread, guarded by mutex_
  std::jthread worker_;       // started with the first release
};

}  // namespace pyx::host
