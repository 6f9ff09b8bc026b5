#include "platform/HostNameCache.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"

namespace pyx::host {

namespace {

// Enough for the handful of directories one area's work touches (the drive
// root, the area, a transfer target) without holding on to every one seen.
constexpr std::size_t kMaxListings = 16;

constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The keys a host name is found under: its CP437 reading and, where that
// differs, its bytes as they are.
std::vector<std::string> keysOf(std::string_view hostName) {
  std::vector<std::string> keys{asciiUpper(utf8NameToCp437(hostName))};
  std::string asBytes = asciiUpper(hostName);
  if (asBytes != keys.front()) keys.push_back(std::move(asBytes));
  return keys;
}

}  // namespace

HostNameCache::~HostNameCache() {
  if (inotify_ >= 0) ::close(inotify_);
}

std::optional<HostNameCache::Names> HostNameCache::readNames(const std::string& directory) {
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return std::nullopt;
  Names names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    addName(names, hostName);
  }
  return names;
}

void HostNameCache::addName(Names& names, std::string_view hostName) {
  for (auto& key : keysOf(hostName)) {
    auto& spellings = names[std::move(key)];
    const auto at = std::lower_bound(spellings.begin(), spellings.end(), hostName);
    if (at == spellings.end() || *at != hostName) spellings.insert(at, std::string(hostName));
  }
}

void HostNameCache::removeName(Names& names, std::string_view hostName) {
  for (const auto& key : keysOf(hostName)) {
    const auto found = names.find(key);
    if (found == names.end()) continue;
    auto& spellings = found->second;
    const auto at = std::lower_bound(spellings.begin(), spellings.end(), hostName);
    if (at != spellings.end() && *at == hostName) spellings.erase(at);
    if (spellings.empty()) names.erase(found);
  }
}

void HostNameCache::forgetAll() {
  for (const auto& watch : watched_) inotify_rm_watch(inotify_, watch.first);
  watched_.clear();
  listings_.clear();
  // The removals queue events of their own; read them now, so that none can
  // be taken later for a new watch given the same number.
  alignas(inotify_event) std::array<char, std::size_t{16} * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(inotify_, buffer.data(), buffer.size());
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    break;
  }
}

void HostNameCache::applyChanges() {
  if (inotify_ < 0) return;
  alignas(inotify_event) std::array<char, std::size_t{16} * 1024> buffer{};
  for (;;) {
    const ssize_t got = ::read(inotify_, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;  // nothing more has happened
    if (got <= 0) {
      listings_.clear();  // changes can no longer be told: trust nothing kept
      return;
    }
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += sizeof(inotify_event) + event.len;
      if (event.mask & IN_Q_OVERFLOW) {
        listings_.clear();
        continue;
      }
      const auto watch = watched_.find(event.wd);
      if (watch == watched_.end()) continue;
      const auto listing = listings_.find(watch->second);
      const bool named = event.len > 0 &&
                         (event.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) != 0;
      if (listing != listings_.end() && named) {
        // The name is NUL-padded to event.len bytes.
        const char* name = buffer.data() + at - event.len;
        const std::string_view hostName(name, strnlen(name, event.len));
        if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
          addName(listing->second, hostName);
        } else {
          removeName(listing->second, hostName);
        }
        continue;
      }
      // The directory itself went, moved or stopped being watched.
      if (listing != listings_.end()) listings_.erase(listing);
      if (event.mask & IN_IGNORED) watched_.erase(watch);
    }
  }
}

int HostNameCache::watchFor(const std::string& directory) {
  if (!inotifyTried_) {
    inotifyTried_ = true;
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  if (inotify_ < 0) return -1;
  if (listings_.size() >= kMaxListings) forgetAll();
  return inotify_add_watch(inotify_, directory.empty() ? "." : directory.c_str(), kNameEvents);
}

std::optional<std::string> HostNameCache::findCaseBlind(const std::string& directory,
                                                        std::string_view cp437Name) {
  applyChanges();
  struct stat st {};
  if (::stat(directory.empty() ? "." : directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return std::nullopt;
  }
  const DirectoryId id{st.st_dev, st.st_ino};
  auto listing = listings_.find(id);
  if (listing == listings_.end()) {
    // Watched before it is read, so that no change can fall between the two.
    const int watch = watchFor(directory);
    auto names = readNames(directory);
    if (!names) return std::nullopt;
    struct stat again {};
    const bool sameDirectory = ::stat(directory.empty() ? "." : directory.c_str(), &again) == 0 &&
                               again.st_dev == st.st_dev && again.st_ino == st.st_ino;
    if (watch < 0 || !sameDirectory) {
      const auto found = names->find(asciiUpper(cp437Name));
      if (found == names->end()) return std::nullopt;
      return found->second.front();
    }
    watched_[watch] = id;
    listing = listings_.insert_or_assign(id, std::move(*names)).first;
  }
  const auto found = listing->second.find(asciiUpper(cp437Name));
  if (found == listing->second.end()) return std::nullopt;
  return found->second.front();
}

}  // namespace pyx::host
