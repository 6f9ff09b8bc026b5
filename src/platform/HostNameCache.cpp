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

bool isAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Calls `take` with each key a host name is found under: its CP437 reading
// and, where that differs, its bytes as they are. An ASCII name, the common
// case, reads the same both ways.
template <typename Take>
void forEachKey(std::string_view hostName, Take&& take) {
  std::string asBytes = asciiUpper(hostName);
  if (!isAscii(hostName)) {
    std::string asCp437 = asciiUpper(utf8NameToCp437(hostName));
    if (asCp437 != asBytes) take(std::move(asCp437));
  }
  take(std::move(asBytes));
}

}  // namespace

HostNameCache::~HostNameCache() {
  if (inotify_ >= 0) ::close(inotify_);
}

std::optional<HostNameCache::Names> HostNameCache::readNames(const std::string& directory) {
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return std::nullopt;
  Names names;
  names.reserve(1024);
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    addName(names, hostName);
  }
  return names;
}

void HostNameCache::Spellings::add(std::string_view hostName) {
  if (first.empty()) {
    first = hostName;
    return;
  }
  if (hostName == first) return;
  const auto at = std::lower_bound(others.begin(), others.end(), hostName);
  if (at != others.end() && *at == hostName) return;
  if (hostName < first) {
    others.insert(others.begin(), std::exchange(first, std::string(hostName)));
  } else {
    others.insert(at, std::string(hostName));
  }
}

bool HostNameCache::Spellings::remove(std::string_view hostName) {
  if (hostName == first) {
    if (others.empty()) return true;
    first = std::move(others.front());
    others.erase(others.begin());
    return false;
  }
  const auto at = std::lower_bound(others.begin(), others.end(), hostName);
  if (at != others.end() && *at == hostName) others.erase(at);
  return false;
}

void HostNameCache::addName(Names& names, std::string_view hostName) {
  forEachKey(hostName, [&](std::string key) { names[std::move(key)].add(hostName); });
}

void HostNameCache::removeName(Names& names, std::string_view hostName) {
  forEachKey(hostName, [&](const std::string& key) {
    const auto found = names.find(key);
    if (found != names.end() && found->second.remove(hostName)) names.erase(found);
  });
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
      return found->second.first;
    }
    watched_[watch] = id;
    listing = listings_.insert_or_assign(id, std::move(*names)).first;
  }
  const auto found = listing->second.find(asciiUpper(cp437Name));
  if (found == listing->second.end()) return std::nullopt;
  return found->second.first;
}

}  // namespace pyx::host
