#pragma once

namespace pyx {

// An area directory held open by this process for as long as it lives: an
// advisory lock (flock) on the directory, shared with every other PYX that
// holds the same area, which the system lets go when the process ends however
// it ends. No file is made for it, so a crash leaves nothing behind.
class AreaHold {
 public:
  virtual ~AreaHold() = default;
};

}  // namespace pyx
