#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace pyx::host {

// A file being written through a host file descriptor. Writes are gathered in
// a buffer and the disk starts writing them while more come; close writes the
// rest, syncs the file to the disk and closes it. The first failure, named by
// the host path given, is kept for close to tell; writes after it are dropped.
// A lock its creator took on the file (flock) outlasts the close, held on a
// second descriptor until the object goes: a scratch list stays its writer's
// until it is installed.
class HostOutputFile : public OutputFile {
 public:
  HostOutputFile(int fd, std::string hostPath);
  ~HostOutputFile() override;
  HostOutputFile(const HostOutputFile&) = delete;
  HostOutputFile& operator=(const HostOutputFile&) = delete;

  void write(std::string_view bytes) override;
  std::optional<FileFailure> close() override;

 private:
  void flush();
  void startWriteback();
  void fail(const char* operation, int error);

  int fd_;
  int lockFd_;
  std::string hostPath_;
  std::optional<FileFailure> failure_;
  std::string buffer_;
  off_t written_ = 0;         // bytes handed to the file so far
  off_t writebackStart_ = 0;  // where the stretch not yet sent to the disk begins
};

}  // namespace pyx::host
