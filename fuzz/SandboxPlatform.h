/*
 * Methods that are not overridden here work as in LinuxPlatform, while the overrides answer
 * without calling it and so leave the disk alone. All but one of them answer through refuse(), as
 * an ordinary failure and not an exception, so the code being fuzzed goes down its own error
 * paths. A changing method added to the platform needs an override here too, or the inherited one
 * would reach the disk.
 */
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
  OrFailure<std::unique_ptr<OutputFile>> createFile(const Directory& d,
                                                    std::string_view name) override {
    // The failure becomes the OrFailure result, so the caller never gets an OutputFile to write
    // to.
    return refuse("create", d, name);
  }
  std::optional<FileFailure> eraseFile(const Directory& d, std::string_view name) override {
    return refuse("erase", d, name);
  }
  // Refused whether or not the file is the expected one; the identity is not looked at.
  std::optional<FileFailure> eraseFileIfSame(const Directory& d, std::string_view name,
                                             const FileIdentity& /*expected*/) override {
    return refuse("erase", d, name);
  }
  // This result is no FileFailure, so the answer is that there was no leftover, given without
  // looking even when a file of that name exists.
  Leftover eraseLeftover(const Directory& /*d*/, std::string_view /*name*/) override {
    return Leftover::None;
  }
  std::optional<FileFailure> renameFile(const Directory& d, std::string_view from,
                                        std::string_view /*to*/) override {
    // The failure names the file as it is now, not the name it was to get; the link, copy and move
    // refusals name their source too.
    return refuse("rename", d, from);
  }
  std::optional<FileFailure> tryRenameFile(const Directory& d, std::string_view from,
                                           std::string_view /*to*/) override {
    return refuse("rename", d, from);
  }
  std::optional<FileFailure> linkFile(const Directory& d, std::string_view from,
                                      std::string_view /*to*/) override {
    return refuse("link", d, from);
  }
  std::optional<FileFailure> copyFile(const Directory& from, std::string_view name,
                                      const Directory& /*to*/) override {
    return refuse("copy", from, name);
  }
  std::optional<FileFailure> moveFile(const Directory& from, std::string_view name,
                                      const Directory& /*to*/) override {
    return refuse("move", from, name);
  }
  std::optional<FileFailure> setFileDate(const Directory& d, std::string_view name,
                                         DosStamp /*stamp*/) override {
    return refuse("set the date of", d, name);
  }

 private:
  // Fills the failure in the order operation, host path, reason. The path is built from the
  // directory and the name, so a message still tells which file was meant.
  static FileFailure refuse(const char* operation, const Directory& d, std::string_view name) {
    return {operation, d.hostPathOf(name), "refused"};
  }
};

}  // namespace pyx::fuzz
