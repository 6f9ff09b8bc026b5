/*
 * Turns a parsed DOS path into an open directory descriptor and the host path that goes with it.
 * The path is first reduced to its effective components, then walked from the drive's directory,
 * the host root or the current directory, each name being looked up in the descriptor reached so
 * far. A path that began at a drive must also end under a mapped drive once its links are
 * resolved. A failure carries an errno and the host path the caller can show.
 */
#include "platform/PathResolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Cp437.h"
#include "platform/HostDescriptor.h"
#include "platform/HostPath.h"
#include "platform/OpenBeneath.h"

namespace pyx::host {

namespace {

// The link itself is looked at, not its target, so a dangling symbolic link counts as existing.
bool entryExists(int dirFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The components as DOS reads them: "." is dropped, ".." takes away the one
// before it and, with nothing before it, stays at the top of a drive or of the
// host's root. Only a relative path keeps the ".." it starts with: it goes up
// from the current directory.
std::vector<std::string> normalComponents(const PathText& path) {
  std::vector<std::string> components;
  for (const std::string& component : path.components) {
    if (component == ".") continue;
    if (component == "..") {
      // Purely textual: "A\..\B" becomes "B" whether or not A exists. A ".." already kept is not
      // taken away by the next, so a relative "..\..\X" keeps both.
      if (!components.empty() && components.back() != "..") {
        components.pop_back();
      } else if (path.root == PathText::Root::Relative) {
        components.push_back(component);
      }
      continue;
    }
    components.push_back(component);
  }
  return components;
}

}  // namespace

std::optional<std::string> resolvedPath(int fd) {
  std::array<char, PATH_MAX> buffer{};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (length <= 0) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Whole components are compared: "/srv/dos2" is not under "/srv/dos", since the character after
// the root is '2'. The root "/" needs its own case because no second slash follows it.
bool liesUnder(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path.front() == '/';
  return path == root || (path.starts_with(root) && path[root.size()] == '/');
}

bool PathResolver::underADrive(const std::string& resolved) const {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto directory = drives_.directoryOf(letter);
    if (!directory) continue;
    // The path compared against has its links resolved, so the drive's directory must be too; one
    // that cannot be resolved is passed over.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(directory->c_str(), nullptr),
                                                           &std::free);
    if (real && liesUnder(resolved, real.get())) return true;
  }
  return false;
}

bool PathResolver::leadsUnderADrive(int fd) const {
  const auto resolved = resolvedPath(fd);
  return resolved && underADrive(*resolved);
}

std::optional<std::string> PathResolver::findEntry(int dirFd, std::string_view cp437Name) {
  std::string utf8 = cp437NameToUtf8(cp437Name);
  if (!isOneComponent(utf8)) return std::nullopt;
  // An exact UTF-8 name wins over the raw CP437 bytes, and both over a match that ignores case.
  if (entryExists(dirFd, utf8)) return utf8;
  const std::string bytes(cp437Name);
  if (utf8 != bytes && isOneComponent(bytes) && entryExists(dirFd, bytes)) return bytes;
  return index_.findCaseBlind(dirFd, cp437Name);
}

PathResolver::Opened PathResolver::openDirectory(const PathText& path) {
  Opened opened;
  switch (path.root) {
    case PathText::Root::Drive: {
      auto directory = drives_.directoryOf(path.drive);
      if (!directory) {
        opened.error = ENOENT;
        opened.hostPath = std::string(1, path.drive) + ":";
        return opened;
      }
      opened.hostPath = std::move(*directory);
      break;
    }
    case PathText::Root::Host:
      opened.hostPath.assign(1, '/');  // not = "/": GCC 12 warns falsely there
      break;
    case PathText::Root::Relative:
      break;  // named from the current directory, as "" joins
  }
  const std::vector<std::string> components = normalComponents(path);
  const char* start = opened.hostPath.empty() ? "." : opened.hostPath.c_str();
  Descriptor current(::open(start, O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::size_t at = 0;
  for (; current.get() >= 0 && at < components.size(); ++at) {
    const std::string& component = components[at];
    const auto hostName = component == ".." ? std::optional<std::string>(component)
                                            : findEntry(current.get(), component);
    if (!hostName) {
      // The lookup reports no errno of its own, and the code after the loop reads it.
      errno = ENOENT;
      break;
    }
    const int next = ::openat(current.get(), hostName->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (next < 0) break;
    current.reset(next);
    opened.hostPath = joinHost(opened.hostPath, *hostName);
  }
  if (current.get() >= 0 && at == components.size()) {
    // An O_PATH descriptor cannot list entries, so the directory is opened again for reading.
    opened.fd = ::openat(current.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened.hostPath.empty()) opened.hostPath.assign(1, '.');
    // A symbolic link on the way may have led off the drives; landing under another mapped drive
    // is accepted.
    if (opened.fd >= 0 && path.root == PathText::Root::Drive && !leadsUnderADrive(opened.fd)) {
      ::close(opened.fd);
      opened.fd = -1;
      opened.error = ENOENT;  // on the drives there is no such directory
      return opened;
    }
    if (opened.fd >= 0) return opened;
  }
  opened.error = errno;
  // The components not reached are added as they were given: with C: at /srv/c and only "foo"
  // there, C:\FOO\BAR fails as /srv/c/foo/BAR.
  for (; at < components.size(); ++at) {
    opened.hostPath = joinHost(opened.hostPath, cp437NameToUtf8(components[at]));
  }
  return opened;
}

}  // namespace pyx::host
