#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DeferredCloser.h"
#include "platform/DriveMap.h"
#include "platform/PathResolver.h"
#include "platform/Platform.h"

namespace pyx {

// The platform services on a Linux host: DOS paths through a drive map, names
// found without regard to case, CP437 names as UTF-8 on disk. Every method is
// virtual so that tests can replace what a test machine cannot make real (the
// free space, the clock, a failing disk).
class LinuxPlatform : public Platform {
 public:
  explicit LinuxPlatform(DriveMap drives);

  SearchResult findFiles(std::string_view pattern) override;
  std::optional<FoundFile> findFirst(std::string_view pattern) override;
  SearchStatus findAny(std::string_view pattern) override;
  bool exists(std::string_view path) override;
  bool isDirectory(std::string_view path) override;
  std::optional<FileIdentity> identify(std::string_view path) override;
  bool nameInUse(std::string_view path) override;
  OrFailure<std::string> readFile(std::string_view path) override;
  std::unique_ptr<InputFile> openFile(std::string_view path) override;
  OrFailure<std::unique_ptr<OutputFile>> createFile(std::string_view path) override;
  std::optional<FileFailure> eraseFile(std::string_view path) override;
  std::optional<FileFailure> renameFile(std::string_view from, std::string_view to) override;
  std::optional<FileFailure> tryRenameFile(std::string_view from, std::string_view to) override;
  std::optional<FileFailure> linkFile(std::string_view from, std::string_view to) override;
  std::optional<FileFailure> copyFile(std::string_view from, std::string_view to) override;
  std::optional<FileFailure> moveFile(std::string_view from, std::string_view to) override;
  std::optional<FileFailure> setFileDate(std::string_view path, DosStamp stamp) override;
  std::optional<FileFailure> syncDirectory(std::string_view directory) override;
  void releaseErased() override { closer_.release(); }
  std::optional<std::int64_t> freeSpace(std::string_view path) override;
  bool sameDrive(std::string_view a, std::string_view b) override;
  DateTime now() override;
  AreaHolding holdArea(std::string_view directory) override;
  std::string programDir() override;
  std::string describePath(std::string_view path) override;
  std::optional<std::string> hostPathOf(std::string_view path) override;

 private:
  host::PathResolver paths_;
  // Declared last, so that it goes first and finishes its closes while the
  // rest of the platform is still there.
  host::DeferredCloser closer_;
};

}  // namespace pyx
