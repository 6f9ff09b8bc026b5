#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileFailure.h"
#include "platform/LinuxPlatform.h"

namespace pyx::testing {

// The real Linux platform on real temporary directories, with what a test
// machine cannot make real (the free space, the clock, a full disk, a second
// file system) put under the test's control:
//
//   setFreeSpace(bytes)      every freeSpace() answers `bytes` (nothing: the
//                            real statvfs figure again);
//   setClock(moment)         now() answers `moment` (nothing: the real clock);
//   failWritesAfter(bytes)   every file createFile() opens from then on takes
//                            `bytes` bytes and then fails its write with ENOSPC,
//                            as a full disk does (the bytes before reach the
//                            file, and close tells the failure); nothing: files
//                            write normally again;
//   failCopies(reason)       copyFile(), and so a move across file systems,
//                            fails with `reason` and touches nothing (nothing:
//                            real copies);
//   failCopiesAfter(bytes)   copyFile(), and so a move across file systems,
//                            runs the platform's real copy on a disk that has
//                            `bytes` bytes left for copies: a copy that fits
//                            takes its share; one that does not writes what
//                            fits and then fails with ENOSPC, as a disk that
//                            fills during the copy (partialCopies() names the
//                            scratch file it had written then), and its bytes
//                            are free again once the copy is removed (nothing:
//                            real copies);
//   moveAcrossFileSystems(on) every move between two directories finds them
//                            on two file systems (the rename says EXDEV), so
//                            that it copies and erases as across disks, on a
//                            machine that has one file system;
//   wrapInputFiles(wrap)     every file openFile() opens is handed to `wrap`,
//                            which may watch what is read of it (nothing: the
//                            files as they are).
//
// Everything else (paths, searches, dates, renames) is LinuxPlatform itself.
class TestPlatform : public LinuxPlatform {
 public:
  explicit TestPlatform(DriveMap drives = {}, Options options = {})
      : LinuxPlatform(std::move(drives), options) {}

  void setFreeSpace(std::optional<std::int64_t> bytes) { freeSpace_ = bytes; }
  void setClock(std::optional<DateTime> moment) { clock_ = moment; }
  void failWritesAfter(std::optional<std::int64_t> bytes) { writeBudget_ = bytes; }
  void failCopies(std::optional<std::string> reason = std::string(std::strerror(ENOSPC))) {
    copyFailure_ = std::move(reason);
  }
  void moveAcrossFileSystems(bool across) { across_ = across; }

  std::optional<std::int64_t> freeSpace(const Directory& directory) override {
    if (freeSpace_) return freeSpace_;
    return LinuxPlatform::freeSpace(directory);
  }

  DateTime now() override { return clock_ ? *clock_ : LinuxPlatform::now(); }

  using InputWrap = std::function<std::unique_ptr<InputFile>(std::unique_ptr<InputFile>)>;
  void wrapInputFiles(InputWrap wrap) { inputWrap_ = std::move(wrap); }
  std::unique_ptr<InputFile> openFile(const Directory& directory, std::string_view name) override {
    auto file = LinuxPlatform::openFile(directory, name);
    if (!file || !inputWrap_) return file;
    return inputWrap_(std::move(file));
  }

  OrFailure<std::unique_ptr<OutputFile>> createFile(const Directory& directory,
                                                    std::string_view name) override {
    auto file = LinuxPlatform::createFile(directory, name);
    if (!file || !writeBudget_) return file;
    return std::unique_ptr<OutputFile>(std::make_unique<FullDiskFile>(
        std::move(*file), *writeBudget_, directory.hostPathOf(name)));
  }

  void failCopiesAfter(std::optional<std::int64_t> bytes) { copyBudget_ = bytes; }
  // The host paths of the scratch files that copies failed by
  // failCopiesAfter had written when the disk filled.
  const std::vector<std::string>& partialCopies() const { return partialCopies_; }

  std::optional<FileFailure> copyFile(const Directory& from, std::string_view name,
                                      const Directory& to) override {
    // Named as the platform names a copy's failure.
    if (copyFailure_)
      return FileFailure{"copy " + std::string(name) + " to", to.hostPathOf(name), *copyFailure_};
    return LinuxPlatform::copyFile(from, name, to);
  }

 protected:
  int copyData(int in, int out) override {
    if (!copyBudget_) return LinuxPlatform::copyData(in, out);
    return fillUntilFull(in, out);
  }
  int renameBetween(int fromDir, const std::string& from, int toDir,
                    const std::string& to) override {
    if (across_ && fromDir != toDir) return EXDEV;
    return LinuxPlatform::renameBetween(fromDir, from, toDir, to);
  }

 private:
  // Passes writes through until the budget is spent, then fails as a full
  // disk: the bytes that fit are written, and close tells the failure.
  class FullDiskFile : public OutputFile {
   public:
    FullDiskFile(std::unique_ptr<OutputFile> inner, std::int64_t budget, std::string path)
        : inner_(std::move(inner)), left_(budget), path_(std::move(path)) {}

    void write(std::string_view bytes) override {
      if (failure_) return;
      const auto fits = static_cast<std::size_t>(std::max<std::int64_t>(left_, 0));
      if (bytes.size() <= fits) {
        inner_->write(bytes);
        left_ -= static_cast<std::int64_t>(bytes.size());
        return;
      }
      inner_->write(bytes.substr(0, fits));
      left_ = 0;
      failure_ = FileFailure{"write", path_, std::strerror(ENOSPC)};
    }
    std::optional<FileFailure> close() override {
      auto closed = inner_->close();
      return failure_ ? failure_ : closed;
    }

   private:
    std::unique_ptr<OutputFile> inner_;
    std::int64_t left_;
    std::string path_;
    std::optional<FileFailure> failure_;
  };

  // Writes what the disk still takes; a file that does not fit fails there.
  int fillUntilFull(int in, int out) {
    std::array<char, 4096> buffer{};
    std::int64_t written = 0;
    for (;;) {
      const ssize_t got = ::read(in, buffer.data(), buffer.size());
      if (got < 0) return errno;
      if (got == 0) break;
      const std::int64_t fits = std::min<std::int64_t>(*copyBudget_ - written, got);
      if (fits > 0 && ::write(out, buffer.data(), static_cast<std::size_t>(fits)) != fits) {
        return errno;
      }
      written += fits;
      if (fits < got) {
        notePartialCopy(out);
        return ENOSPC;
      }
    }
    *copyBudget_ -= written;
    return 0;
  }

  void notePartialCopy(int fd) {
    std::array<char, 4096> link{};
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(fdPath.c_str(), link.data(), link.size() - 1);
    if (length > 0) partialCopies_.emplace_back(link.data(), static_cast<std::size_t>(length));
  }

  std::optional<std::int64_t> freeSpace_;
  std::optional<DateTime> clock_;
  std::optional<std::int64_t> writeBudget_;
  std::optional<std::string> copyFailure_;
  std::optional<std::int64_t> copyBudget_;
  std::vector<std::string> partialCopies_;
  InputWrap inputWrap_;
  bool across_ = false;
};

}  // namespace pyx::testing
