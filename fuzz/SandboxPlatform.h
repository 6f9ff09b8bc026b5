#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"
#include "platform/LinuxPlatform.h"

namespace pyx::fuzz {

// The real platform for reading, with every change to the disk refused: the
// fuzzer's bytes can name any host path, and nothing outside its own
// directory may be written because of them.
class ReadOnlyPlatform final : public LinuxPlatform {
 public:
  ReadOnlyPlatform() : LinuxPlatform(DriveMap{}) {}
  OrFailure<std::unique_ptr<OutputFile>> createFile(std::string_view path) override {
    return refuse("create", path);
  }
  std::optional<FileFailure> eraseFile(std::string_view path) override {
    return refuse("erase", path);
  }
  std::optional<FileFailure> renameFile(std::string_view from, std::string_view) override {
    return refuse("rename", from);
  }
  std::optional<FileFailure> linkFile(std::string_view from, std::string_view) override {
    return refuse("link", from);
  }
  std::optional<FileFailure> copyFile(std::string_view from, std::string_view) override {
    return refuse("copy", from);
  }
  std::optional<FileFailure> moveFile(std::string_view from, std::string_view) override {
    return refuse("move", from);
  }
  std::optional<FileFailure> setFileDate(std::string_view path, DosStamp) override {
    return refuse("set the date of", path);
  }

 private:
  static FileFailure refuse(const char* operation, std::string_view path) {
    return {operation, std::string(path), "refused"};
  }
};

}  // namespace pyx::fuzz
