#include "platform/LinuxPlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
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
#include "platform/HostDescriptor.h"
#include "platform/HostInputFile.h"
#include "platform/HostOutputFile.h"
#include "platform/HostPath.h"
#include "platform/HostRename.h"
#include "platform/HostTime.h"
#include "platform/PathText.h"
#include "platform/SetupFiles.h"

namespace pyx {

namespace {

using host::HostInputFile;
using host::HostOutputFile;
using host::hostTimeFromLocal;
using host::joinHost;
using host::kSameFileReason;
using host::localDateTime;
using host::openListing;
using host::PathText;
using host::splitPathText;
using host::stampFromHostTime;

std::string errnoText(int error) { return std::strerror(error); }

FileFailure failed(std::string operation, std::string path, int error) {
  return {std::move(operation), std::move(path), errnoText(error)};
}

FileFailure refused(std::string operation, std::string path, std::string_view reason) {
  return {std::move(operation), std::move(path), std::string(reason)};
}

// The operation of two names as a failure tells it: "rename FILES.PYX to",
// followed by the target's path.
std::string fromTo(std::string_view verb, std::string_view fromName) {
  return std::string(verb) + " " + std::string(fromName) + " to";
}

bool isHiddenName(std::string_view hostName) {
  return !hostName.empty() && hostName.front() == '.';
}

std::optional<struct stat> ownStatus(int dirFd, const std::string& hostName) {
  struct stat st {};
  if (::fstatat(dirFd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name PYX is about to create or rename to: the spelling already there in
// another case, else the given one in UTF-8.
std::string targetName(host::PathResolver& paths, int dirFd, std::string_view name) {
  if (auto existing = paths.findEntry(dirFd, name)) return std::move(*existing);
  return cp437NameToUtf8(name);
}

// The access time is left as it is: only the last-write moment changes.
int setModified(int dirFd, const std::string& hostName, std::time_t when) {
  const std::array<timespec, 2> times{timespec{0, UTIME_OMIT}, timespec{when, 0}};
  return ::utimensat(dirFd, hostName.c_str(), times.data(), AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

}  // namespace

LinuxPlatform::LinuxPlatform(DriveMap drives, Options options)
    : paths_(std::move(drives)), opener_(options.openat2) {}

OrFailure<Directory> LinuxPlatform::openDirectory(std::string_view path) {
  const PathText parts = splitPathText(path);
  auto opened = paths_.openDirectory(parts);
  if (opened.fd < 0) return failed("open", std::move(opened.hostPath), opened.error);
  return Directory(opened.fd, std::string(path), std::move(opened.hostPath));
}

void LinuxPlatform::allowReadsUnder(const Directory& directory) {
  if (!directory.isOpen()) return;
  if (auto resolved = host::resolvedPath(directory.descriptor())) {
    if (std::find(readableRoots_.begin(), readableRoots_.end(), *resolved) ==
        readableRoots_.end()) {
      readableRoots_.push_back(std::move(*resolved));
    }
  }
}

bool LinuxPlatform::mayReadThrough(int targetFd) {
  const auto resolved = host::resolvedPath(targetFd);
  if (!resolved) return false;
  for (const std::string& root : readableRoots_) {
    if (host::liesUnder(*resolved, root)) return true;
  }
  // The drives as they resolve now: a drive's directory may be made, or
  // pointed elsewhere, while the program runs.
  return paths_.underADrive(*resolved);
}

// A regular file, or a link to one: a link that may be read through shows
// the file it leads to; any other shows itself (its own size and date), so
// that nothing of a file outside the areas is read.
std::optional<FoundFile> LinuxPlatform::ordinaryFile(int dirFd, const std::string& hostName,
                                                     const struct stat& own) {
  if (isHiddenName(hostName)) return std::nullopt;
  const struct stat* shown = &own;
  struct stat target {};
  if (S_ISLNK(own.st_mode)) {
    const host::Descriptor leads(opener_.openLinkTarget(dirFd, hostName));
    if (leads.get() < 0 || ::fstat(leads.get(), &target) != 0 || !S_ISREG(target.st_mode)) {
      return std::nullopt;  // leading nowhere, or to no ordinary file
    }
    if (mayReadThrough(leads.get())) shown = &target;
  } else if (!S_ISREG(own.st_mode)) {
    return std::nullopt;
  }
  return FoundFile{utf8NameToCp437(hostName), static_cast<std::int64_t>(shown->st_size),
                   stampFromHostTime(shown->st_mtim.tv_sec)};
}

std::optional<LinuxPlatform::Entry> LinuxPlatform::entryOf(const Directory& directory,
                                                           std::string_view name) {
  if (!directory.isOpen() || !isBareFileName(name)) return std::nullopt;
  auto hostName = paths_.findEntry(directory.descriptor(), name);
  if (!hostName) return std::nullopt;
  auto own = ownStatus(directory.descriptor(), *hostName);
  if (!own) return std::nullopt;
  return Entry{std::move(*hostName), *own};
}

SearchResult LinuxPlatform::findFiles(const Directory& directory, std::string_view pattern) {
  if (!directory.isOpen()) return {SearchStatus::PathNotFound, {}, {}};
  SearchResult result;
  if (hasWildcards(pattern)) {
    const int dirFd = directory.descriptor();
    // The read sees every name, so it also fills the names kept for
    // case-blind lookups when they are not kept yet.
    auto listing = paths_.names().startListing(dirFd);
    const auto dir = openListing(dirFd);
    if (!dir) return {SearchStatus::PathNotFound, {}, {}};
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view hostName = entry->d_name;
      if (listing) listing->add(hostName);
      if (isHiddenName(hostName)) {
        if (hostName.starts_with(host::kCopyTempPrefix)) result.leftovers.emplace_back(hostName);
        continue;
      }
      if (!matchesDosPattern(pattern, utf8NameToCp437(hostName))) continue;
      const std::string name(hostName);
      if (const auto own = ownStatus(dirFd, name)) {
        if (auto found = ordinaryFile(dirFd, name, *own)) result.files.push_back(std::move(*found));
      }
    }
    if (listing) paths_.names().keep(std::move(*listing));
    std::sort(result.files.begin(), result.files.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  } else if (auto found = findFile(directory, pattern)) {
    result.files.push_back(std::move(*found));
  }
  result.status = result.files.empty() ? SearchStatus::NoMatch : SearchStatus::Found;
  return result;
}

SearchStatus LinuxPlatform::findAny(const Directory& directory, std::string_view pattern) {
  if (!directory.isOpen()) return SearchStatus::PathNotFound;
  if (!hasWildcards(pattern)) return findFiles(directory, pattern).status;
  const int dirFd = directory.descriptor();
  const auto dir = openListing(dirFd);
  if (!dir) return SearchStatus::PathNotFound;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (isHiddenName(name) || !matchesDosPattern(pattern, utf8NameToCp437(name))) continue;
    if (const auto own = ownStatus(dirFd, name); own && ordinaryFile(dirFd, name, *own)) {
      return SearchStatus::Found;
    }
  }
  return SearchStatus::NoMatch;
}

std::optional<FoundFile> LinuxPlatform::findFile(const Directory& directory,
                                                 std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (!entry) return std::nullopt;
  return ordinaryFile(directory.descriptor(), entry->hostName, entry->own);
}

bool LinuxPlatform::nameInUse(const Directory& directory, std::string_view name) {
  return entryOf(directory, name).has_value();
}

bool LinuxPlatform::isSymbolicLink(const Directory& directory, std::string_view name) {
  const auto entry = entryOf(directory, name);
  return entry && S_ISLNK(entry->own.st_mode);
}

std::optional<FileIdentity> LinuxPlatform::identify(const Directory& directory,
                                                    std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (!entry) return std::nullopt;
  return identityOf(entry->own);
}

std::optional<std::string> LinuxPlatform::hostNameOf(const Directory& directory,
                                                     std::string_view name) {
  auto entry = entryOf(directory, name);
  if (!entry) return std::nullopt;
  return std::move(entry->hostName);
}

LinuxPlatform::Opened LinuxPlatform::openForReading(const Directory& directory,
                                                    const Entry& entry) {
  if (isHiddenName(entry.hostName)) return {-1, errnoText(ENOENT)};
  const int dirFd = directory.descriptor();
  // Non-blocking, so that a named pipe is refused instead of waited on.
  int fd = opener_.open(dirFd, entry.hostName, O_RDONLY | O_NONBLOCK);
  if (fd < 0 && errno == ELOOP) {
    // A link: read through only to a file under the areas or the drives,
    // and then the very file that was judged, not the name again.
    const host::Descriptor target(opener_.openLinkTarget(dirFd, entry.hostName));
    struct stat st {};
    if (target.get() < 0 || ::fstat(target.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      return {-1, errnoText(ENOENT)};
    }
    if (!mayReadThrough(target.get())) return {-1, std::string(kLinkLeadsOutside)};
    const std::string reopen = "/proc/self/fd/" + std::to_string(target.get());
    fd = ::open(reopen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return {-1, errnoText(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return {-1, errnoText(error)};
  }
  return {fd, {}};
}

OrFailure<std::string> LinuxPlatform::readFile(const Directory& directory, std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (!entry) {
    return refused("read", directory.hostPathOf(name),
                   isBareFileName(name) ? errnoText(ENOENT) : std::string(kNameLeavesArea));
  }
  const std::string path = joinHost(directory.hostPath(), entry->hostName);
  const Opened opened = openForReading(directory, *entry);
  if (opened.fd < 0) return refused("read", path, opened.reason);
  HostInputFile file(opened.fd);
  std::string contents;
  std::array<char, std::size_t{64} * 1024> buffer{};
  for (;;) {
    const auto got = file.read(buffer);
    if (!got) {
      const int error = errno;
      return failed("read", path, error);
    }
    if (*got == 0) return contents;
    contents.append(buffer.data(), *got);
  }
}

std::unique_ptr<InputFile> LinuxPlatform::openFile(const Directory& directory,
                                                   std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (!entry) return nullptr;
  const Opened opened = openForReading(directory, *entry);
  if (opened.fd < 0) return nullptr;
  return std::make_unique<HostInputFile>(opened.fd);
}

std::unique_ptr<InputFile> LinuxPlatform::openNamedFile(std::string_view path) {
  PathText parts = splitPathText(path);
  if (parts.components.empty() || parts.endsWithSeparator) return nullptr;
  const std::string name = std::move(parts.components.back());
  parts.components.pop_back();
  const auto opened = paths_.openDirectory(parts);
  if (opened.fd < 0) return nullptr;
  const host::Descriptor dir(opened.fd);
  const auto hostName = paths_.findEntry(dir.get(), name);
  if (!hostName || isHiddenName(*hostName)) return nullptr;
  // The sysop's own file, as the sysop set it up: a link is followed.
  const int fd = ::openat(dir.get(), hostName->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<HostInputFile>(fd);
}

OrFailure<std::unique_ptr<OutputFile>> LinuxPlatform::createFile(const Directory& directory,
                                                                 std::string_view name) {
  const std::string shown = directory.hostPathOf(name);
  if (!directory.isOpen()) return failed("create", shown, ENOENT);
  if (!isBareFileName(name)) return refused("create", shown, kNameLeavesArea);
  const int dirFd = directory.descriptor();
  // Whatever holds the name in any case stays as it is: a new file is made
  // new, never opened through a name that is there (a link leading elsewhere
  // would be written through, a dangling one would create its target).
  if (paths_.findEntry(dirFd, name)) return failed("create", shown, EEXIST);
  const std::string hostName = cp437NameToUtf8(name);
  const int fd = opener_.open(dirFd, hostName, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, 0666);
  if (fd < 0) {
    const int error = errno;
    return failed("create", shown, error);
  }
  // Locked from the start, so that no sweep of leftovers takes it; one that
  // took it in the moment before is seen by its unlinking.
  struct stat st {};
  if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
    const int error = errno != 0 ? errno : ENOENT;
    ::close(fd);
    return failed("create", shown, error);
  }
  return std::unique_ptr<OutputFile>(std::make_unique<HostOutputFile>(fd, shown));
}

std::optional<FileFailure> LinuxPlatform::erase(const Directory& directory, const Entry& entry) {
  const int dirFd = directory.descriptor();
  // Held open across the unlink, the file gives its blocks back when the
  // closer lets it go, not while the sysop waits. A link is not followed.
  const int held = opener_.open(dirFd, entry.hostName, O_RDONLY | O_NONBLOCK);
  if (::unlinkat(dirFd, entry.hostName.c_str(), 0) != 0) {
    const int error = errno;
    if (held >= 0) ::close(held);
    return failed("erase", joinHost(directory.hostPath(), entry.hostName), error);
  }
  if (held >= 0) closer_.hold(held);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::eraseFile(const Directory& directory,
                                                    std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (entry) return erase(directory, *entry);
  if (!isBareFileName(name)) return refused("erase", directory.hostPathOf(name), kNameLeavesArea);
  return failed("erase", directory.hostPathOf(name), ENOENT);
}

std::optional<FileFailure> LinuxPlatform::eraseFileIfSame(const Directory& directory,
                                                          std::string_view name,
                                                          const FileIdentity& expected) {
  const auto entry = entryOf(directory, name);
  if (!entry || identityOf(entry->own) != expected) return std::nullopt;
  return erase(directory, *entry);
}

Leftover LinuxPlatform::eraseLeftover(const Directory& directory, std::string_view name) {
  const auto entry = entryOf(directory, name);
  if (!entry) return Leftover::None;
  const int dirFd = directory.descriptor();
  const char* hostName = entry->hostName.c_str();
  if (S_ISDIR(entry->own.st_mode)) return Leftover::None;
  // A link, a pipe, a device under the scratch name is no writer's file: it
  // goes without being opened, so that nothing is written through it.
  if (!S_ISREG(entry->own.st_mode)) {
    return ::unlinkat(dirFd, hostName, 0) == 0 ? Leftover::Erased : Leftover::None;
  }
  const host::Descriptor file(opener_.open(dirFd, entry->hostName, O_RDONLY | O_NONBLOCK));
  if (file.get() < 0) return Leftover::None;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? Leftover::Writing : Leftover::None;
  }
  // Still the file whose lock is held, and not one put under the name since.
  struct stat locked {};
  const auto now = ownStatus(dirFd, entry->hostName);
  if (::fstat(file.get(), &locked) != 0 || !now || !sameInode(locked, *now)) {
    return Leftover::None;
  }
  return ::unlinkat(dirFd, hostName, 0) == 0 ? Leftover::Erased : Leftover::None;
}

OrFailure<LinuxPlatform::TwoNames> LinuxPlatform::twoNames(const Directory& directory,
                                                           std::string_view verb,
                                                           std::string_view from,
                                                           std::string_view to) {
  TwoNames names{fromTo(verb, cp437NameToUtf8(from)), directory.hostPathOf(to), {}};
  if (!isBareFileName(from) || !isBareFileName(to)) {
    return refused(names.operation, names.shown, kNameLeavesArea);
  }
  auto source = entryOf(directory, from);
  if (!source) return failed(names.operation, names.shown, ENOENT);
  names.source = std::move(*source);
  return names;
}

std::optional<FileFailure> LinuxPlatform::renameFile(const Directory& directory,
                                                     std::string_view from, std::string_view to) {
  const auto names = twoNames(directory, "rename", from, to);
  if (!names) return names.failure();
  const int dirFd = directory.descriptor();
  const std::string& source = names->source.hostName;
  std::string target = targetName(paths_, dirFd, to);
  // The source's own entry found in another case: the spelling changes.
  if (target == source) target = cp437NameToUtf8(to);
  if (::renameat(dirFd, source.c_str(), dirFd, target.c_str()) != 0) {
    const int error = errno;
    return failed(names->operation, joinHost(directory.hostPath(), target), error);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::tryRenameFile(const Directory& directory,
                                                        std::string_view from,
                                                        std::string_view to) {
  const auto names = twoNames(directory, "rename", from, to);
  if (!names) return names.failure();
  const int dirFd = directory.descriptor();
  const Entry& source = names->source;
  if (!ordinaryFile(dirFd, source.hostName, source.own)) {
    return failed(names->operation, names->shown, ENOENT);
  }
  const std::string target = targetName(paths_, dirFd, to);
  const bool respell = target == source.hostName;
  if (!respell && paths_.findEntry(dirFd, to))
    return failed(names->operation, names->shown, EEXIST);
  const std::string newName = respell ? cp437NameToUtf8(to) : target;
  if (const int error = host::renameWithoutReplacing(dirFd, source.hostName, newName); error != 0) {
    return failed(names->operation, joinHost(directory.hostPath(), newName), error);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::linkFile(const Directory& directory,
                                                   std::string_view from, std::string_view to) {
  const auto names = twoNames(directory, "link", from, to);
  if (!names) return names.failure();
  const int dirFd = directory.descriptor();
  if (paths_.findEntry(dirFd, to)) return failed(names->operation, names->shown, EEXIST);
  // Without AT_SYMLINK_FOLLOW a link is given a second name itself.
  if (::linkat(dirFd, names->source.hostName.c_str(), dirFd, cp437NameToUtf8(to).c_str(), 0) != 0) {
    return failed(names->operation, names->shown, errno);
  }
  return std::nullopt;
}

int LinuxPlatform::copyData(int in, int out) { return host::copyFileData(in, out); }

int LinuxPlatform::renameBetween(int fromDir, const std::string& from, int toDir,
                                 const std::string& to) {
  return ::renameat(fromDir, from.c_str(), toDir, to.c_str()) == 0 ? 0 : errno;
}

void LinuxPlatform::sweepCopies(const Directory& directory) {
  if (!directory.firstSweep()) return;
  std::vector<std::string> leftovers;
  if (const auto dir = openListing(directory.descriptor())) {
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (name.starts_with(host::kCopyTempPrefix)) leftovers.emplace_back(name);
    }
  }
  for (const std::string& name : leftovers) (void)eraseLeftover(directory, name);
}

std::optional<FileFailure> LinuxPlatform::copyOpened(const Directory& from, const Entry& source,
                                                     const Directory& to, std::string_view name,
                                                     const std::string& operation) {
  const std::string targetHost = targetName(paths_, to.descriptor(), name);
  const std::string shown = joinHost(to.hostPath(), targetHost);
  const Opened opened = openForReading(from, source);
  if (opened.fd < 0) return refused(operation, shown, opened.reason);
  const host::Descriptor in(opened.fd);
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return failed(operation, shown, errno);
  if (const auto existing = ownStatus(to.descriptor(), targetHost)) {
    struct stat followed {};
    const bool leads = ::fstatat(to.descriptor(), targetHost.c_str(), &followed, 0) == 0;
    if (sameInode(*existing, st) || (leads && sameInode(followed, st))) {
      return refused(operation, shown, kSameFileReason);
    }
    // A directory, device or pipe under the target's name stays as it is; a
    // link is replaced by the copy, never written through.
    if (!S_ISREG(existing->st_mode) && !S_ISLNK(existing->st_mode)) {
      return refused(operation, shown, host::kNotAFileReason);
    }
  }
  sweepCopies(to);
  // A replaced target gives its blocks back when the closer lets it go, as
  // an erased file does, not while the sysop waits.
  const int replaced = opener_.open(to.descriptor(), targetHost, O_RDONLY | O_NONBLOCK);
  const int error = host::copyIntoDirectory(opener_, in.get(), st, to.descriptor(), targetHost,
                                            [this](int a, int b) { return copyData(a, b); });
  if (replaced >= 0) closer_.hold(replaced);
  if (error != 0) return failed(operation, shown, error);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::copyFile(const Directory& from, std::string_view name,
                                                   const Directory& to) {
  const std::string operation = fromTo("copy", cp437NameToUtf8(name));
  if (!isBareFileName(name)) return refused(operation, to.hostPathOf(name), kNameLeavesArea);
  const auto source = entryOf(from, name);
  if (!source || !to.isOpen()) return failed(operation, to.hostPathOf(name), ENOENT);
  return copyOpened(from, *source, to, name, operation);
}

std::optional<FileFailure> LinuxPlatform::moveFile(const Directory& from, std::string_view name,
                                                   const Directory& to) {
  const std::string operation = fromTo("move", cp437NameToUtf8(name));
  if (!isBareFileName(name)) return refused(operation, to.hostPathOf(name), kNameLeavesArea);
  const auto source = entryOf(from, name);
  if (!source || !to.isOpen()) return failed(operation, to.hostPathOf(name), ENOENT);
  const int fromFd = from.descriptor();
  const int toFd = to.descriptor();
  const std::string targetHost = targetName(paths_, toFd, name);
  const std::string shown = joinHost(to.hostPath(), targetHost);
  const bool isLink = S_ISLNK(source->own.st_mode);
  if (!isLink && !S_ISREG(source->own.st_mode)) return failed(operation, shown, EINVAL);
  const auto existing = ownStatus(toFd, targetHost);
  if (existing) {
    if (sameInode(*existing, source->own)) return refused(operation, shown, kSameFileReason);
    if (!S_ISREG(existing->st_mode) && !S_ISLNK(existing->st_mode)) {
      return refused(operation, shown, host::kNotAFileReason);
    }
  }
  // A link moves as a link only where it leads to the same file from the
  // target: an absolute one. Any other is moved as a copy of its file. A link
  // that may not be read through is moved neither way.
  bool renameIt = !isLink;
  if (isLink) {
    const host::Descriptor leads(opener_.openLinkTarget(fromFd, source->hostName));
    if (leads.get() < 0 || !mayReadThrough(leads.get())) {
      return refused(operation, shown, kLinkLeadsOutside);
    }
    std::array<char, PATH_MAX> text{};
    const ssize_t length =
        ::readlinkat(fromFd, source->hostName.c_str(), text.data(), text.size() - 1);
    renameIt = length > 0 && text[0] == '/';
  }
  if (renameIt) {
    // On one file system, whatever the drive letters, the move is a rename:
    // the file is at one place or the other at every moment, with its date.
    const int replaced = existing ? opener_.open(toFd, targetHost, O_RDONLY | O_NONBLOCK) : -1;
    const int renameError = renameBetween(fromFd, source->hostName, toFd, targetHost);
    if (replaced >= 0) closer_.hold(replaced);
    if (renameError == 0) {
      (void)::fsync(toFd);
      return std::nullopt;
    }
    if (renameError != EXDEV) return failed(operation, shown, renameError);
  }
  // Across file systems, or a link that would lead elsewhere from there: the
  // source goes only once its copy is complete and synced in place. A link
  // goes itself, never the file it leads to.
  if (auto failure = copyFile(from, name, to)) {
    return FileFailure{operation, std::move(failure->path), std::move(failure->reason)};
  }
  const int held = isLink ? -1 : opener_.open(fromFd, source->hostName, O_RDONLY | O_NONBLOCK);
  if (::unlinkat(fromFd, source->hostName.c_str(), 0) != 0) {
    // The file stays where it was; a copy that replaced nothing is taken
    // back, so that the file is in one place.
    const int error = errno;
    if (held >= 0) ::close(held);
    if (!existing) ::unlinkat(toFd, targetHost.c_str(), 0);
    return failed("erase", joinHost(from.hostPath(), source->hostName), error);
  }
  if (held >= 0) closer_.hold(held);
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::setFileDate(const Directory& directory,
                                                      std::string_view name, DosStamp stamp) {
  const std::string operation = "set the date of";
  const auto entry = entryOf(directory, name);
  if (!entry) {
    if (!isBareFileName(name))
      return refused(operation, directory.hostPathOf(name), kNameLeavesArea);
    return failed(operation, directory.hostPathOf(name), ENOENT);
  }
  const std::string path = joinHost(directory.hostPath(), entry->hostName);
  // Only an ordinary file: a link is never followed to re-date what it leads
  // to, and a directory or a pipe that took the name is not re-dated.
  if (S_ISLNK(entry->own.st_mode)) return refused(operation, path, kSymbolicLink);
  if (!S_ISREG(entry->own.st_mode) || isHiddenName(entry->hostName)) {
    return failed(operation, path, ENOENT);
  }
  const auto when = hostTimeFromLocal(unpackStamp(stamp));
  if (!when) return failed(operation, path, EINVAL);
  if (const int error = setModified(directory.descriptor(), entry->hostName, *when); error != 0) {
    return failed(operation, path, error);
  }
  return std::nullopt;
}

std::optional<FileFailure> LinuxPlatform::syncDirectory(const Directory& directory) {
  // A directory that is not open has nothing of this program's to flush.
  if (!directory.isOpen()) return std::nullopt;
  if (::fsync(directory.descriptor()) != 0 && errno != EINVAL) {
    return failed("sync", directory.hostPath(), errno);
  }
  return std::nullopt;
}

std::optional<std::int64_t> LinuxPlatform::freeSpace(const Directory& directory) {
  struct statvfs fs {};
  if (!directory.isOpen() || ::fstatvfs(directory.descriptor(), &fs) != 0) return std::nullopt;
  const auto available = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::min(available, kMax));
}

bool LinuxPlatform::sameDrive(const Directory& a, const Directory& b) {
  const PathText pa = splitPathText(a.path());
  const PathText pb = splitPathText(b.path());
  if (pa.root == PathText::Root::Drive && pb.root == PathText::Root::Drive) {
    return pa.drive == pb.drive;
  }
  struct stat sa {};
  struct stat sb {};
  return a.isOpen() && b.isOpen() && ::fstat(a.descriptor(), &sa) == 0 &&
         ::fstat(b.descriptor(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

bool LinuxPlatform::sameDirectory(const Directory& a, const Directory& b) {
  struct stat sa {};
  struct stat sb {};
  return a.isOpen() && b.isOpen() && ::fstat(a.descriptor(), &sa) == 0 &&
         ::fstat(b.descriptor(), &sb) == 0 && sameInode(sa, sb);
}

DateTime LinuxPlatform::now() { return localDateTime(std::time(nullptr)); }

Platform::AreaHolding LinuxPlatform::holdArea(const Directory& directory) {
  if (!directory.isOpen()) return {};
  return host::holdHostDirectory(directory.descriptor());
}

std::string LinuxPlatform::programDir() { return programDirectory(); }

bool LinuxPlatform::driveMapped(char letter) { return paths_.driveDirectory(letter).has_value(); }

}  // namespace pyx
