#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileError.h"
#include "platform/LinuxPlatform.h"

namespace pyx::fuzz {

// The real platform for reading, with every change to the disk refused: the
// fuzzer's bytes can name any host path, and nothing outside its own
// directory may be written because of them.
class ReadOnlyPlatform final : public LinuxPlatform {
 public:
  ReadOnlyPlatform() : LinuxPlatform(DriveMap{}) {}
  std::unique_ptr<OutputFile> createFile(std::string_view) override { return nullptr; }
  void eraseFile(std::string_view path) override { refuse("erase", path); }
  void renameFile(std::string_view from, std::string_view) override { refuse("rename", from); }
  bool linkFile(std::string_view, std::string_view) override { return false; }
  std::optional<std::string> copyFile(std::string_view, std::string_view) override {
    return "refused";
  }
  std::optional<std::string> moveFile(std::string_view, std::string_view) override {
    return "refused";
  }
  bool setFileDate(std::string_view, DosStamp) override { return false; }

 private:
  [[noreturn]] static void refuse(const char* operation, std::string_view path) {
    throw FatalFileError(operation, std::string(path), "refused");
  }
};

}  // namespace pyx::fuzz
