#pragma once

#include "platform/Platform.h"

namespace pyx::host {

// A file being read through a host file descriptor, which it closes.
class HostInputFile : public InputFile {
 public:
  explicit HostInputFile(int fd) : fd_(fd) {}
  ~HostInputFile() override;
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  std::optional<std::size_t> read(std::span<char> buffer) override;
  std::optional<std::int64_t> seek(std::int64_t offset, SeekFrom from) override;

 private:
  int fd_;
};

}  // namespace pyx::host
