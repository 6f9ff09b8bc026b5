#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DeferredCloser.h"
#include "platform/DriveMap.h"
#include "platform/OpenBeneath.h"
#include "platform/PathResolver.h"
#include "platform/Platform.h"

namespace pyx {

// The platform services on a Linux host: DOS paths through a drive map, names
// found without regard to case, CP437 names as UTF-8 on disk, every name opened
// through its directory's descriptor (openat2 with RESOLVE_BENEATH where the
// kernel has it). Every method is virtual so that tests can replace what a
// test machine cannot make real (the free space, the clock, a failing disk).
class LinuxPlatform : public Platform {
 public:
  struct Options {
    // false: the fallback of a kernel without openat2, from the start.
    bool openat2 = true;
  };
  explicit LinuxPlatform(DriveMap drives) : LinuxPlatform(std::move(drives), Options{}) {}
  LinuxPlatform(DriveMap drives, Options options);

  OrFailure<Directory> openDirectory(std::string_view path) override;
  void allowReadsUnder(const Directory& directory) override;
  SearchResult findFiles(const Directory& directory, std::string_view pattern) override;
  SearchStatus findAny(const Directory& directory, std::string_view pattern) override;
  std::optional<FoundFile> findFile(const Directory& directory, std::string_view name) override;
  bool nameInUse(const Directory& directory, std::string_view name) override;
  bool isSymbolicLink(const Directory& directory, std::string_view name) override;
  std::optional<FileIdentity> identify(const Directory& directory, std::string_view name) override;
  std::optional<std::string> hostNameOf(const Directory& directory, std::string_view name) override;
  OrFailure<std::string> readFile(const Directory& directory, std::string_view name) override;
  std::unique_ptr<InputFile> openFile(const Directory& directory, std::string_view name) override;
  std::unique_ptr<InputFile> openNamedFile(std::string_view path) override;
  OrFailure<std::unique_ptr<OutputFile>> createFile(const Directory& directory,
                                                    std::string_view name) override;
  std::optional<FileFailure> eraseFile(const Directory& directory, std::string_view name) override;
  std::optional<FileFailure> eraseFileIfSame(const Directory& directory, std::string_view name,
                                             const FileIdentity& expected) override;
  Leftover eraseLeftover(const Directory& directory, std::string_view name) override;
  std::optional<FileFailure> renameFile(const Directory& directory, std::string_view from,
                                        std::string_view to) override;
  std::optional<FileFailure> tryRenameFile(const Directory& directory, std::string_view from,
                                           std::string_view to) override;
  std::optional<FileFailure> linkFile(const Directory& directory, std::string_view from,
                                      std::string_view to) override;
  std::optional<FileFailure> copyFile(const Directory& from, std::string_view name,
                                      const Directory& to) override;
  std::optional<FileFailure> moveFile(const Directory& from, std::string_view name,
                                      const Directory& to) override;
  std::optional<FileFailure> setFileDate(const Directory& directory, std::string_view name,
                                         DosStamp stamp) override;
  std::optional<FileFailure> syncDirectory(const Directory& directory) override;
  void releaseErased() override { closer_.release(); }
  std::optional<std::int64_t> freeSpace(const Directory& directory) override;
  bool sameDrive(const Directory& a, const Directory& b) override;
  bool sameDirectory(const Directory& a, const Directory& b) override;
  DateTime now() override;
  AreaHolding holdArea(const Directory& directory) override;
  std::string programDir() override;
  bool driveMapped(char letter) override;

  // Whether names are opened with openat2 (false once the kernel said ENOSYS,
  // or when the options asked for the fallback).
  bool usesOpenat2() const { return opener_.usesOpenat2(); }

  // From now on no directory's names are kept for case-blind lookups
  // (host::HostNameCache::keepNone): for a run that reads each directory once.
  void keepNoNames() { paths_.names().keepNone(); }

 protected:
  // How a copy's bytes go from the source to the scratch file, both at their
  // start: 0 when every byte is across, else the errno. The kernel's copy;
  // a test's disk that fills during it.
  virtual int copyData(int in, int out);
  // Renames `from` in one directory to `to` in another: 0, or the errno
  // (EXDEV across file systems, where a move copies instead).
  virtual int renameBetween(int fromDir, const std::string& from, int toDir, const std::string& to);

 private:
  // What a name of a directory holds, as the platform sees it.
  struct Entry {
    std::string hostName;
    struct stat own {};  // the name's own entry (lstat)
  };
  std::optional<Entry> entryOf(const Directory& directory, std::string_view name);
  // The first steps of an operation on two names of one directory: what its
  // failures name, and the source; the failure when either name would leave
  // the directory or the source is not there.
  struct TwoNames {
    std::string operation;  // "rename FOO.ZIP to"
    std::string shown;      // the target's host path, as a failure names it
    Entry source;
  };
  OrFailure<TwoNames> twoNames(const Directory& directory, std::string_view verb,
                               std::string_view from, std::string_view to);
  std::optional<FileFailure> erase(const Directory& directory, const Entry& entry);
  // A regular file, or a link that may be read through, opened for reading:
  // the descriptor, or -1 with the reason.
  struct Opened {
    int fd = -1;
    std::string reason;
  };
  Opened openForReading(const Directory& directory, const Entry& entry);
  // Whether the file a descriptor holds lies under a mapped drive or a
  // directory allowReadsUnder named.
  bool mayReadThrough(int targetFd);
  std::optional<FoundFile> ordinaryFile(int dirFd, const std::string& hostName,
                                        const struct stat& own);
  void sweepCopies(const Directory& directory);
  std::optional<FileFailure> copyOpened(const Directory& from, const Entry& source,
                                        const Directory& to, std::string_view name,
                                        const std::string& operation);

  host::PathResolver paths_;
  host::BeneathOpener opener_;
  std::vector<std::string> readableRoots_;  // resolved host directories
  host::DeferredCloser closer_;
};

}  // namespace pyx
