/*
 * Collects descriptors and closes them together: on request, when the 64th arrives, or at
 * destruction.
 */
#include "platform/DeferredCloser.h"

#include <unistd.h>

namespace pyx::host {

DeferredCloser::~DeferredCloser() { release(); }

void DeferredCloser::hold(int fd) {
  held_.push_back(fd);
  if (held_.size() >= kMostHeld) release();
}

void DeferredCloser::release() {
  for (const int fd : held_) ::close(fd);
  held_.clear();
}

}  // namespace pyx::host
