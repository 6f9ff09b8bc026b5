#pragma once

#include <dirent.h>

#include <memory>

namespace pyx::host {

// A host descriptor closed on every way out of the code that opened it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes the one held and holds `fd` instead.
  void reset(int fd);

 private:
  int fd_;
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirStream = std::unique_ptr<DIR, DirCloser>;

// The names of the directory `dirFd` from its start, through a descriptor of
// its own: one shared with other readers would share their place in the
// directory too. Null when it cannot be read.
DirStream openListing(int dirFd);

}  // namespace pyx::host
