#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pyx {

// A directory opened once, when an area is loaded or a transfer's target is
// chosen: every operation on a name in it goes through this handle. A name is
// then looked up in that directory alone and can reach nothing outside it,
// whatever it holds, and the handle still names the same directory when the
// directory is renamed meanwhile. Copies share the one open descriptor, which
// the last of them closes. A Directory made by its default constructor is
// none: it holds no name, and every operation in it fails.
class Directory {
 public:
  Directory() = default;
  // Takes over `descriptor`, an open directory.
  Directory(int descriptor, std::string path, std::string hostPath);

  bool isOpen() const { return handle_ != nullptr; }
  // The text it was opened by, as PYX holds it: for display.
  const std::string& path() const { return path_; }
  // The host directory, as a message names it for the sysop.
  const std::string& hostPath() const { return hostPath_; }
  // The host path a CP437 name in it stands for, as a message names it.
  std::string hostPathOf(std::string_view cp437Name) const;

  // For the platform alone: the open descriptor (-1 for none).
  int descriptor() const { return handle_ ? handle_->fd : -1; }
  // For the platform alone: true the first time it is asked, so that the
  // leftovers of copies killed half way are swept once per directory chosen,
  // not once per file copied into it.
  bool firstSweep() const;

 private:
  struct Handle {
    explicit Handle(int descriptor) : fd(descriptor) {}
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int fd;
    bool swept = false;
  };
  std::shared_ptr<Handle> handle_;
  std::string path_;
  std::string hostPath_;
};

// What a name holds, as the file system tells one file from another: the
// same device and inode, with the same size and modification time, is the
// same file, unchanged. A name's own entry counts, a link's and not what it
// points to.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // nanoseconds since the epoch

  bool operator==(const FileIdentity&) const = default;
};

}  // namespace pyx
