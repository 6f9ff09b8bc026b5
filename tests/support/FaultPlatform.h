#pragma once

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileError.h"
#include "support/TestPlatform.h"

namespace pyx::testing {

// The test platform with one call made to fail: every call that changes the
// disk or reads a file (creating, writing and closing a file, erasing,
// renaming, linking, syncing a directory, copying, moving, opening a file to
// read) is counted, and the one numbered `failAt` (from 1) fails as the
// system would with `error` (no space, an I/O error, permission refused),
// having changed nothing. calls() tells how many were made, so that a test can
// fail each call of an operation in turn until one run makes no call to fail.
class FaultPlatform : public TestPlatform {
 public:
  using TestPlatform::TestPlatform;

  void failCall(std::optional<int> failAt, int error = ENOSPC) {
    failAt_ = failAt;
    error_ = error;
    calls_ = 0;
  }
  // As a file system without hard links (FAT, some network shares): every
  // link is refused, and no call counted for it.
  void withoutLinks() { links_ = false; }
  int calls() const { return calls_; }
  bool failed() const { return failAt_ && calls_ >= *failAt_; }

  std::unique_ptr<OutputFile> createFile(std::string_view path) override {
    if (fails()) {
      errno = error_;
      return nullptr;
    }
    auto file = TestPlatform::createFile(path);
    if (!file) return nullptr;
    return std::make_unique<FaultyFile>(*this, std::move(file), describePath(path));
  }
  void eraseFile(std::string_view path) override {
    if (fails()) throw FatalFileError("erase", describePath(path), reason());
    TestPlatform::eraseFile(path);
  }
  void renameFile(std::string_view from, std::string_view to) override {
    if (fails()) throw FatalFileError("rename", describePath(from), reason());
    TestPlatform::renameFile(from, to);
  }
  bool linkFile(std::string_view from, std::string_view to) override {
    if (!links_ || fails()) return false;
    return TestPlatform::linkFile(from, to);
  }
  void syncDirectory(std::string_view directory) override {
    if (fails()) throw FatalFileError("sync", describePath(directory), reason());
    TestPlatform::syncDirectory(directory);
  }
  std::optional<std::string> copyFile(std::string_view from, std::string_view to) override {
    if (fails()) return reason();
    return TestPlatform::copyFile(from, to);
  }
  std::optional<std::string> moveFile(std::string_view from, std::string_view to) override {
    if (fails()) return reason();
    return TestPlatform::moveFile(from, to);
  }
  std::unique_ptr<InputFile> openFile(std::string_view path) override {
    if (fails()) return nullptr;
    return TestPlatform::openFile(path);
  }

 private:
  // Counts the call; true when it is the one to fail.
  bool fails() { return ++calls_ == failAt_; }
  std::string reason() const { return std::strerror(error_); }

  class FaultyFile final : public OutputFile {
   public:
    FaultyFile(FaultPlatform& platform, std::unique_ptr<OutputFile> inner, std::string path)
        : platform_(platform), inner_(std::move(inner)), path_(std::move(path)) {}
    void write(std::string_view bytes) override {
      if (platform_.fails()) throw FatalFileError("write", path_, platform_.reason());
      inner_->write(bytes);
    }
    void close() override {
      if (platform_.fails()) throw FatalFileError("close", path_, platform_.reason());
      inner_->close();
    }

   private:
    FaultPlatform& platform_;
    std::unique_ptr<OutputFile> inner_;
    std::string path_;
  };

  std::optional<int> failAt_;
  bool links_ = true;
  int error_ = ENOSPC;
  int calls_ = 0;
};

}  // namespace pyx::testing
