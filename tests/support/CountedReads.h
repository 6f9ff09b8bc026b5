#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/LinuxPlatform.h"

namespace pyx::testing {

// The real platform counting what is read of the files named by whole paths
// (AREA.DAT, PYX-SKIP.LST): the bytes in all, and the most asked for at once,
// which is what a reader holds of a file at a time.
class CountedReads final : public LinuxPlatform {
 public:
  using LinuxPlatform::LinuxPlatform;

  std::unique_ptr<InputFile> openNamedFile(std::string_view path) override {
    auto inner = LinuxPlatform::openNamedFile(path);
    if (!inner) return nullptr;
    return std::make_unique<Counted>(std::move(inner), *this);
  }

  std::size_t bytesRead = 0;
  std::size_t mostAskedFor = 0;

 private:
  class Counted final : public InputFile {
   public:
    Counted(std::unique_ptr<InputFile> inner, CountedReads& counts)
        : inner_(std::move(inner)), counts_(counts) {}
    std::optional<std::size_t> read(std::span<char> buffer) override {
      counts_.mostAskedFor = std::max(counts_.mostAskedFor, buffer.size());
      const auto got = inner_->read(buffer);
      if (got) counts_.bytesRead += *got;
      return got;
    }

   private:
    std::unique_ptr<InputFile> inner_;
    CountedReads& counts_;
  };
};

}  // namespace pyx::testing
