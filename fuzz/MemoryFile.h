#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Platform.h"

namespace pyx::fuzz {

// The fuzzer's bytes as a file being read, positioned as a disk file is.
class MemoryFile final : public InputFile {
 public:
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::size_t> read(std::span<char> buffer) override {
    const std::size_t n = std::min(buffer.size(), bytes_.size() - position_);
    std::memcpy(buffer.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

  std::optional<std::int64_t> seek(std::int64_t offset, SeekFrom from) override {
    std::int64_t base = 0;
    if (from == SeekFrom::Here) base = static_cast<std::int64_t>(position_);
    if (from == SeekFrom::End) base = static_cast<std::int64_t>(bytes_.size());
    const std::int64_t target = base + offset;
    if (target < 0) return std::nullopt;
    // Past the end reads nothing, as on a disk.
    position_ = std::min(static_cast<std::size_t>(target), bytes_.size());
    return target;
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace pyx::fuzz
