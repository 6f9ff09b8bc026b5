#include "platform/LinuxPlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"
#include "platform/FileFailure.h"
#include "platform/FileNames.h"
#include "platform/HostAreaHold.h"
#include "platform/HostCopy.h"
#include "platform/HostInputFile.h"
#include "platform/HostOutputFile.h"
#include "platform/HostPath.h"
#include "platform/HostRename.h"
#include "platform/HostTime.h"
#include "platform/PathText.h"
#include "platform/SetupFiles.h"
#include "platform/SortByName.h"

namespace pyx {

namespace {

using host::copyHostFile;
using host::HostInputFile;
using host::HostOutputFile;
using host::hostTimeFromLocal;
using host::joinHost;
using host::kSameFileReason;
using host::localDateTime;
using host::PathResolver;
using host::PathText;
using host::splitPathText;
using host::stampFromHostTime;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string errnoText(int error) { return std::strerror(error); }

FileFailure failed(std::string operation, std::string path, int error) {
  return {std::move(operation), std::move(path), errnoText(error)};
}

// The last component of a host path: a file's name as the directory holds it.
std::string_view hostNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The operation of two names as a failure tells it: "rename FILES.PYX to",
// followed by the target's path.
std::string fromTo(std::string_view verb, std::string_view fromHostPath) {
  return std::string(verb) + " " + std::string(hostNameOf(fromHostPath)) + " to";
}

bool isHiddenName(std::string_view hostName) {
  return !hostName.empty() && hostName.front() == '.';
}

bool isHostDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A regular file (a link counts as what it points to) that is not hidden,
// found as `name`, its host name read as CP437.
std::optional<FoundFile> ordinaryFile(int dirFd, const char* path, std::string_view hostName,
                                      std::string name) {
  if (isHiddenName(hostName)) return std::nullopt;
  struct stat st {};
  if (::fstatat(dirFd, path, &st, 0) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FoundFile{std::move(name), static_cast<std::int64_t>(st.st_size),
                   stampFromHostTime(st.st_mtim.tv_sec)};
}

// The directory entry as a file a search for the pattern finds: not hidden,
// its CP437 name matching, and an ordinary file.
std::optional<FoundFile> matchingFile(DIR* dir, const dirent& entry, std::string_view pattern) {
  const std::string_view hostName = entry.d_name;
  if (isHiddenName(hostName)) return std::nullopt;
  std::string name = utf8NameToCp437(hostName);
  if (!matchesDosPattern(pattern, name)) return std::nullopt;
  return ordinaryFile(dirfd(dir), entry.d_name, hostName, std::move(name));
}

// A search pattern as the directory searched and the pattern of names in it
// (empty when the pattern ends in a separator).
std::pair<PathText, std::string> splitPattern(std::string_view pattern) {
  PathText path = splitPathText(pattern);
  std::string name;
  if (!path.components.empty() && !path.endsWithSeparator) {
    name = std::move(path.components.back());
    path.components.pop_back();
  }
  return {std::move(path), std::move(name)};
}

// Every ordinary file of the directory whose CP437 name matches the pattern,
// by name byte by byte. The read sees every name, so it also fills the names
// kept for case-blind lookups when they are not kept yet.
std::vector<FoundFile> filesMatching(host::HostNameCache& names, const std::string& directory,
                                     std::string_view pattern) {
  std::vector<FoundFile> files;
  auto listing = names.startListing(directory);
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return files;
  while (const dirent* entry = readdir(dir.get())) {
    if (listing) listing->add(entry->d_name);
    if (auto found = matchingFile(dir.get(), *entry, pattern)) files.push_back(std::move(*found));
  }
  if (listing) names.keep(directory, std::move(*listing));
  sortByName(files);
  return files;
}

// A path that must name something that exists, as a host path.
std::optional<std::string> existingHostPath(PathResolver& paths, std::string_view text) {
  const auto host = paths.resolve(text);
  if (!host || !host->complete()) return std::nullopt;
  return host->foundPath();
}

// Where a file of this path lives or is to be made: its directory must exist;
// the name is the one already there in any case, or the given one in UTF-8.
struct Target {
  std::string directory;
  std::string name;
  bool existed = false;
  std::string path() const { return joinHost(directory, name); }
};

std::optional<Target> targetOf(PathResolver& paths, std::string_view text) {
  PathText path = splitPathText(text);
  if (path.components.empty() || path.endsWithSeparator) return std::nullopt;
  const std::string name = std::move(path.components.back());
  path.components.pop_back();
  const auto host = paths.resolve(path);
  if (!host || !host->complete()) return std::nullopt;
  Target target;
  target.directory = host->foundPath();
  if (!isHostDirectory(target.directory)) return std::nullopt;
  if (auto existing = paths.findEntry(target.directory, name)) {
    target.name = std::move(*existing);
    target.existed = true;
  } else {
    target.name = cp437NameToUtf8(name);
  }
  return target;
}

// A file about to be erased or replaced, held open across the change so that
// its blocks go back to the file system when the closer lets it go.
int openToHold(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
}

bool isRegularHostFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// After a rename: the entry's new place on the disk. A directory that cannot
// be synced loses nothing the rename has not already done.
void syncHostDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The target of a rename: where the name found in another case is the
// source's own entry, the rename changes the spelling to the one given.
std::string renameTargetPath(const Target& target, const std::string& source,
                             std::string_view text) {
  if (target.existed && target.path() == source) {
    const auto given = splitPathText(text).components.back();
    return joinHost(target.directory, cp437NameToUtf8(given));
  }
  return target.path();
}

// The nearest directory that exists at or above the path; a drive's own
// directory is as far up as a drive path goes.
std::optional<std::string> nearestDirectory(PathResolver& paths, std::string_view text) {
  auto host = paths.resolve(text);
  if (!host) return std::nullopt;
  for (;;) {
    const std::string path = host->foundPath();
    if (isHostDirectory(path)) return path;
    if (host->found.empty()) return std::nullopt;
    host->found.pop_back();
  }
}

std::optional<dev_t> deviceOf(PathResolver& paths, std::string_view text) {
  const auto directory = nearestDirectory(paths, text);
  struct stat st {};
  if (!directory || ::stat(directory->c_str(), &st) != 0) return std::nullopt;
  return st.st_dev;
}

// A path as an error report names it: the host path, as the sysop would look
// it up, where the drive is mapped; the text as PYX holds it otherwise.
std::string hostLabel(PathResolver& paths, std::string_view text) {
  const auto host = paths.resolve(text);
  return host ? host->fullPath() : std::string(text);
}

FileFailure renameFailed(PathResolver& paths, std::string_view from, std::string_view to,
                         int error) {
  return failed(fromTo("rename", hostLabel(paths, from)), hostLabel(paths, to), error);
}

// An ordinary file opened for reading: its descriptor, or the errno of why
// it cannot be read.
struct Opened {
  int fd = -1;
  int error = 0;
};

Opened openForReading(PathResolver& paths, std::string_view path) {
  const PathText parts = splitPathText(path);
  if (parts.components.empty()) return {-1, ENOENT};
  if (parts.endsWithSeparator) return {-1, EISDIR};
  const auto host = paths.resolve(parts);
  if (!host || !host->complete() || isHiddenName(host->found.back())) return {-1, ENOENT};
  // Non-blocking, so that a named pipe is refused instead of waited on.
  const int fd = ::open(host->foundPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {-1, errno};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return {-1, error};
  }
  return {fd, 0};
}

}  // namespace

LinuxPlatform::LinuxPlatform(DriveMap drives) : paths_(std::move(drives)) {}

SearchResult LinuxPlatform::findFiles(std::string_view pattern) {
  const auto [path, name] = splitPattern(pattern);
  const auto host = paths_.resolve(path);
  if (!host || !host->complete()) return {SearchStatus::PathNotFound, {}};
  const std::string directory = host->foundPath();
  if (!isHostDirectory(directory)) return {SearchStatus::PathNotFound, {}};

  SearchResult result;
  if (hasWildcards(name)) {
    result.files = filesMatching(paths_.names(), directory, name);
  } else if (!name.empty()) {
    if (const auto hostName = paths_.findEntry(directory, name)) {
      if (auto found = ordinaryFile(AT_FDCWD, joinHost(directory, *hostName).c_str(), *hostName,
                                    utf8NameToCp437(*hostName))) {
        result.files.push_back(std::move(*found));
      }
    }
  }
  result.status = result.files.empty() ? SearchStatus::NoMatch : SearchStatus::Found;
  return result;
}

std::optional<FoundFile> LinuxPlatform::findFirst(std::string_view pattern) {
  SearchResult result = findFiles(pattern);
  if (result.files.empty()) return std::nullopt;
  return std::move(result.files.front());
}

SearchStatus LinuxPlatform::findAny(std::string_view pattern) {
  const auto [path, name] = splitPattern(pattern);
  if (!hasWildcards(name)) return findFiles(pattern).status;
  const auto host = paths_.resolve(path);
  if (!host || !host->complete()) return SearchStatus::PathNotFound;
  const std::string directory = host->foundPath();
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return isHostDirectory(directory) ? SearchStatus::NoMatch : SearchStatus::PathNotFound;
  while (const dirent* entry = readdir(dir.get())) {
    if (matchingFile(dir.get(), *entry, name)) return SearchStatus::Found;
  }
  return SearchStatus::NoMatch;
}

bool LinuxPlatform::exists(std::string_view path) {
  const PathText parts = splitPathText(path);
  if (parts.components.empty() || parts.endsWithSeparator) return false;
  const auto host = paths_.resolve(parts);
  if (!host || !host->complete()) return false;
  const std::string& hostName = host->found.back();
  return ordinaryFile(AT_FDCWD, host->foundPath().c_str(), hostName, utf8NameToCp437(hostName))
      .has_value();
}

bool LinuxPlatform::isDirectory(std::string_view path) {
  const auto host = existingHostPath(paths_, path);
  return host && isHostDirectory(*host);
}

std::optional<FileIdentity> LinuxPlatform::identify(std::string_view path) {
  const PathText parts = splitPathText(path);
  if (parts.components.empty() || parts.endsWithSeparator) return std::nullopt;
  const auto host = paths_.resolve(parts);
  if (!host || !host->complete() || isHiddenName(host->found.back())) return std::nullopt;
  struct stat st {};
  if (::stat(host->foundPath().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{
      static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
      static_cast<std::int64_t>(st.st_size),
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool LinuxPlatform::nameInUse(std::string_view path) {
  return existingHostPath(paths_, path).has_value();
}

OrFailure<std::string> LinuxPlatform::readFile(std::string_view path) {
  const Opened opened = openForReading(paths_, path);
  if (opened.fd < 0) return failed("read", hostLabel(paths_, path), opened.error);
  HostInputFile file(opened.fd);
  std::string contents;
  std::array<char, std::size_t{64} * 1024> buffer{};
  for (;;) {
    const auto got = file.read(buffer);
    if (!got) {
      const int error = errno;
      return failed("read", hostLabel(paths_, path), error);
    }
    if (*got == 0) return contents;
    contents.append(buffer.data(), *got);
  }
}

std::unique_ptr<InputFile> LinuxPlatform::openFile(std::string_view path) {
  const Opened opened = openForReading(paths_, path);
  if (opened.fd < 0) return nullptr;
  return std::make_unique<HostInputFile>(opened.fd);
}

OrFailure<std::unique_ptr<OutputFile>> LinuxPlatform::createFile(std::string_view path) {
  const auto target = targetOf(paths_, path);
  if (!target) return failed("create", hostLabel(paths_, path), ENOENT);
  // Non-blocking, so that a pipe under the name is refused instead of waited
  // on; only a regular file is written.
  const int fd =
      ::open(target->path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    const int error = errno;
    return failed("create", target->path(), error);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed("create", target->path(), S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  return std::unique_ptr<OutputFile>(std::make_unique<HostOutputFile>(fd, target->path()));
}

std::optional<FileFailure> LinuxPlatform::eraseFile(std::string_view path) {
  const auto host = existingHostPath(paths_, path);
  if (!host) return failed("erase", hostLabel(paths_, path), ENOENT);
  // Held open across the unlink, the file gives its blocks back when the
  // closer lets it go, not while the sysop waits.
  const int held = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (::unlink(host->c_str()) != 0) {
    const int error = errno;
    if (held >= 0) ::close(held);
    return failed("erase", *host, error);
  }
  if (held >= 0) closer_.hold(held);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::renameFile(std::string_view from, std::string_view to) {
  const auto source = existingHostPath(paths_, from);
  if (!source) return renameFailed(paths_, from, to, ENOENT);
  const auto target = targetOf(paths_, to);
  if (!target) return renameFailed(paths_, from, to, ENOENT);
  const std::string targetPath = renameTargetPath(*target, *source, to);
  if (::rename(source->c_str(), targetPath.c_str()) != 0) {
    return renameFailed(paths_, from, to, errno);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::tryRenameFile(std::string_view from,
                                                        std::string_view to) {
  // The host would take a NUL as the end of the name and rename to another.
  if (from.find('\0') != std::string_view::npos || to.find('\0') != std::string_view::npos) {
    return renameFailed(paths_, from, to, EINVAL);
  }
  if (!exists(from)) return renameFailed(paths_, from, to, ENOENT);
  const auto source = existingHostPath(paths_, from);
  const auto target = targetOf(paths_, to);
  if (!source || !target) return renameFailed(paths_, from, to, ENOENT);
  const std::string targetPath = renameTargetPath(*target, *source, to);
  if (target->existed && targetPath == target->path()) {
    return renameFailed(paths_, from, to, EEXIST);
  }
  if (const int error = host::renameWithoutReplacing(*source, targetPath); error != 0) {
    return renameFailed(paths_, from, to, error);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::linkFile(std::string_view from, std::string_view to) {
  const auto source = existingHostPath(paths_, from);
  const auto target = targetOf(paths_, to);
  const auto linkFailed = [&](int error) {
    return failed(fromTo("link", hostLabel(paths_, from)), hostLabel(paths_, to), error);
  };
  if (!source || !target) return linkFailed(ENOENT);
  if (target->existed) return linkFailed(EEXIST);
  if (::link(source->c_str(), target->path().c_str()) != 0) return linkFailed(errno);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::copyFile(std::string_view from, std::string_view to) {
  const auto copyFailed = [&](std::string reason) {
    return FileFailure{fromTo("copy", hostLabel(paths_, from)), hostLabel(paths_, to),
                       std::move(reason)};
  };
  const auto source = existingHostPath(paths_, from);
  if (!source) return copyFailed(errnoText(ENOENT));
  const auto target = targetOf(paths_, to);
  if (!target) return copyFailed(errnoText(ENOENT));
  // A replaced target gives its blocks back when the closer lets it go, as
  // an erased file does, not while the sysop waits.
  const int replaced = target->existed ? openToHold(target->path()) : -1;
  auto reason = copyHostFile(*source, target->path());
  if (replaced >= 0) closer_.hold(replaced);
  if (reason) return copyFailed(std::move(*reason));
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::moveFile(std::string_view from, std::string_view to) {
  const auto moveFailed = [&](std::string reason) {
    return FileFailure{fromTo("move", hostLabel(paths_, from)), hostLabel(paths_, to),
                       std::move(reason)};
  };
  const auto source = existingHostPath(paths_, from);
  if (!source) return moveFailed(errnoText(ENOENT));
  if (!isRegularHostFile(*source)) return moveFailed(errnoText(EINVAL));
  const auto target = targetOf(paths_, to);
  if (!target) return moveFailed(errnoText(ENOENT));
  const std::string targetPath = target->path();
  if (target->existed) {
    if (sameFile(targetPath, *source)) return moveFailed(kSameFileReason);
    if (!isRegularHostFile(targetPath)) return moveFailed(host::kNotAFileReason);
  }
  // On one file system, whatever the drive letters, the move is a rename:
  // the file is at one place or the other at every moment, with its date.
  const int replaced = target->existed ? openToHold(targetPath) : -1;
  const int renameError = ::rename(source->c_str(), targetPath.c_str()) == 0 ? 0 : errno;
  if (replaced >= 0) closer_.hold(replaced);
  if (renameError == 0) {
    syncHostDirectory(target->directory);
    return std::nullopt;
  }
  if (renameError != EXDEV) return moveFailed(errnoText(renameError));
  // Across file systems the source goes only once its copy is complete and
  // synced in place.
  if (auto failure = copyFile(from, to)) return moveFailed(std::move(failure->reason));
  const int held = openToHold(*source);
  if (::unlink(source->c_str()) != 0) {
    // The file stays where it was; a copy that replaced nothing is taken
    // back, so that the file is in one place.
    const int error = errno;
    if (held >= 0) ::close(held);
    if (!target->existed) ::unlink(targetPath.c_str());
    return failed("erase", *source, error);
  }
  if (held >= 0) closer_.hold(held);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::setFileDate(std::string_view path, DosStamp stamp) {
  // Only an ordinary file: a directory or a pipe that took its name is not
  // re-dated.
  const auto host = exists(path) ? existingHostPath(paths_, path) : std::nullopt;
  if (!host) return failed("set the date of", hostLabel(paths_, path), ENOENT);
  const auto when = hostTimeFromLocal(unpackStamp(stamp));
  if (!when) return failed("set the date of", *host, EINVAL);
  // The access time is left as it is: only the last-write moment changes.
  const std::array<timespec, 2> times{timespec{0, UTIME_OMIT}, timespec{*when, 0}};
  if (::utimensat(AT_FDCWD, host->c_str(), times.data(), 0) != 0) {
    const int error = errno;
    return failed("set the date of", *host, error);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::syncDirectory(std::string_view directory) {
  // A directory that is gone or cannot be opened has nothing of this
  // program's to flush.
  const auto host = existingHostPath(paths_, directory);
  if (!host) return std::nullopt;
  const int fd = ::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const int error = (::fsync(fd) != 0 && errno != EINVAL) ? errno : 0;
  ::close(fd);
  if (error != 0) return failed("sync", *host, error);
  return std::nullopt;
}

std::optional<std::int64_t> LinuxPlatform::freeSpace(std::string_view path) {
  const auto directory = nearestDirectory(paths_, path);
  struct statvfs fs {};
  if (!directory || ::statvfs(directory->c_str(), &fs) != 0) return std::nullopt;
  const auto available = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(available, kMax));
}

bool LinuxPlatform::sameDrive(std::string_view a, std::string_view b) {
  const PathText pa = splitPathText(a);
  const PathText pb = splitPathText(b);
  if (pa.root == PathText::Root::Drive && pb.root == PathText::Root::Drive) {
    return pa.drive == pb.drive;
  }
  const auto da = deviceOf(paths_, a);
  const auto db = deviceOf(paths_, b);
  return da && db && *da == *db;
}

DateTime LinuxPlatform::now() { return localDateTime(std::time(nullptr)); }

Platform::AreaHolding LinuxPlatform::holdArea(std::string_view directory) {
  const auto host = existingHostPath(paths_, directory);
  if (!host || !isHostDirectory(*host)) return {};
  return host::holdHostDirectory(*host);
}

std::string LinuxPlatform::programDir() { return programDirectory(); }

std::string LinuxPlatform::describePath(std::string_view path) { return hostLabel(paths_, path); }

std::optional<std::string> LinuxPlatform::hostPathOf(std::string_view path) {
  const auto host = paths_.resolve(path);
  if (!host) return std::nullopt;
  return host->fullPath();
}

}  // namespace pyx
