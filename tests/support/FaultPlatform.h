#pragma once

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileFailure.h"
#include "support/TestPlatform.h"

namespace pyx::testing {

// The test platform with calls made to fail: every call that changes the disk
// or reads a file (creating, writing and closing a file, erasing, renaming,
// linking, syncing a directory, copying, moving, opening or reading a file in
// an open directory) is
// counted, and the one numbered `failAt` (from 1) fails as the system would
// with `error` (no space, an I/O error, permission refused), having changed
// nothing; failCallsFrom makes every call from that one on fail, as a disk
// that has gone bad stays bad. calls() tells how many were made, so that a
// test can fail each call of an operation in turn until one run makes no call
// to fail.
class FaultPlatform : public TestPlatform {
 public:
  using TestPlatform::TestPlatform;

  void failCall(std::optional<int> failAt, int error = ENOSPC) {
    failAt_ = failAt;
    error_ = error;
    calls_ = 0;
    onward_ = false;
  }
  void failCallsFrom(int failAt, int error = ENOSPC) {
    failCall(failAt, error);
    onward_ = true;
  }
  // As a file system without hard links (FAT, some network shares): every
  // link is refused, and no call counted for it.
  void withoutLinks() { links_ = false; }
  int calls() const { return calls_; }
  bool failed() const { return failAt_ && calls_ >= *failAt_; }

  OrFailure<std::unique_ptr<OutputFile>> createFile(const Directory& directory,
                                                    std::string_view name) override {
    if (fails()) return failure("create", directory.hostPathOf(name));
    auto file = TestPlatform::createFile(directory, name);
    if (!file) return file;
    return std::unique_ptr<OutputFile>(
        std::make_unique<FaultyFile>(*this, std::move(*file), directory.hostPathOf(name)));
  }
  std::optional<FileFailure> eraseFile(const Directory& directory, std::string_view name) override {
    if (fails()) return failure("erase", directory.hostPathOf(name));
    return TestPlatform::eraseFile(directory, name);
  }
  std::optional<FileFailure> eraseFileIfSame(const Directory& directory, std::string_view name,
                                             const FileIdentity& expected) override {
    if (fails()) return failure("erase", directory.hostPathOf(name));
    return TestPlatform::eraseFileIfSame(directory, name, expected);
  }
  std::optional<FileFailure> renameFile(const Directory& directory, std::string_view from,
                                        std::string_view to) override {
    if (fails()) return failure(twoNames("rename", from), directory.hostPathOf(to));
    return TestPlatform::renameFile(directory, from, to);
  }
  std::optional<FileFailure> linkFile(const Directory& directory, std::string_view from,
                                      std::string_view to) override {
    if (!links_) return failure(twoNames("link", from), directory.hostPathOf(to), EPERM);
    if (fails()) return failure(twoNames("link", from), directory.hostPathOf(to));
    return TestPlatform::linkFile(directory, from, to);
  }
  std::optional<FileFailure> syncDirectory(const Directory& directory) override {
    if (fails()) return failure("sync", directory.hostPath());
    return TestPlatform::syncDirectory(directory);
  }
  std::optional<FileFailure> copyFile(const Directory& from, std::string_view name,
                                      const Directory& to) override {
    if (fails()) return failure(twoNames("copy", name), to.hostPathOf(name));
    return TestPlatform::copyFile(from, name, to);
  }
  std::optional<FileFailure> moveFile(const Directory& from, std::string_view name,
                                      const Directory& to) override {
    if (fails()) return failure(twoNames("move", name), to.hostPathOf(name));
    return TestPlatform::moveFile(from, name, to);
  }
  std::unique_ptr<InputFile> openFile(const Directory& directory, std::string_view name) override {
    if (fails()) return nullptr;
    return TestPlatform::openFile(directory, name);
  }
  OrFailure<std::string> readFile(const Directory& directory, std::string_view name) override {
    if (fails()) return failure("read", directory.hostPathOf(name));
    return TestPlatform::readFile(directory, name);
  }

 private:
  // Counts the call; true when it is one to fail.
  bool fails() {
    ++calls_;
    return failAt_ && (onward_ ? calls_ >= *failAt_ : calls_ == *failAt_);
  }
  // As the platform names an operation of two names: "rename FILES.PYX to".
  static std::string twoNames(std::string_view verb, std::string_view from) {
    return std::string(verb) + " " + std::string(from) + " to";
  }
  FileFailure failure(std::string operation, std::string path) {
    return failure(std::move(operation), std::move(path), error_);
  }
  static FileFailure failure(std::string operation, std::string path, int error) {
    return {std::move(operation), std::move(path), std::strerror(error)};
  }

  // Its failure is kept, as the platform's files keep theirs: what is written
  // after it goes nowhere, and close tells it.
  class FaultyFile final : public OutputFile {
   public:
    FaultyFile(FaultPlatform& platform, std::unique_ptr<OutputFile> inner, std::string path)
        : platform_(platform), inner_(std::move(inner)), path_(std::move(path)) {}
    void write(std::string_view bytes) override {
      if (failure_) return;
      if (platform_.fails()) {
        failure_ = failed("write");
        return;
      }
      inner_->write(bytes);
    }
    std::optional<FileFailure> close() override {
      if (!failure_ && platform_.fails()) failure_ = failed("close");
      auto closed = inner_->close();
      return failure_ ? failure_ : closed;
    }

   private:
    FileFailure failed(const char* operation) const {
      return {operation, path_, std::strerror(platform_.error_)};
    }
    FaultPlatform& platform_;
    std::unique_ptr<OutputFile> inner_;
    std::string path_;
    std::optional<FileFailure> failure_;
  };

  std::optional<int> failAt_;
  bool onward_ = false;
  bool links_ = true;
  int error_ = ENOSPC;
  int calls_ = 0;
};

}  // namespace pyx::testing
