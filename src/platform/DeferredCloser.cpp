/*
 * Collects descriptors and closes them in batches on a worker thread. held_ has no lock, so hold
 * and release must be called from one thread; only closing_ is shared, under mutex_.
 */
#include "platform/DeferredCloser.h"

#include <unistd.h>

namespace pyx::host {

DeferredCloser::~DeferredCloser() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  // With the worker joined, or never started, both lists can be read without the lock.
  for (const int fd : closing_) ::close(fd);
  for (const int fd : held_) ::close(fd);
}

void DeferredCloser::hold(int fd) {
  held_.push_back(fd);
  if (held_.size() >= kMostHeld) release();
}

void DeferredCloser::release() {
  if (held_.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    closing_.insert(closing_.end(), held_.begin(), held_.end());
  }
  held_.clear();
  if (!worker_.joinable()) {
    worker_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
  }
  ready_.notify_one();
}

void DeferredCloser::run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, stop, [&] { return !closing_.empty(); });
    if (closing_.empty()) return;  // asked to stop with nothing left
    std::vector<int> batch;
    batch.swap(closing_);
    // Closing happens unlocked, so a release meanwhile need not wait for slow closes.
    lock.unlock();
    for (const int fd : batch) ::close(fd);
    lock.lock();
  }
}

}  // namespace pyx::host
