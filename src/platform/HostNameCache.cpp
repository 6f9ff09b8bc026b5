#include "platform/HostNameCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/DosPattern.h"
#include "platform/HostDescriptor.h"

namespace pyx::host {

namespace {

// Enough for the handful of directories one area's work touches (the drive
// root, the area, a transfer target) without holding on to every one seen.
constexpr std::size_t kMaxListings = 16;

// IN_ONLYDIR makes adding the watch fail if the path has stopped being a directory since its
// identity was taken.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

void HostNameCache::Listing::add(std::string_view hostName) {
  if (hostName == "." || hostName == "..") return;
  hostNames_.emplace_back(hostName);
}

HostNameCache::~HostNameCache() {
  if (inotify_ >= 0) ::close(inotify_);
}

bool HostNameCache::readNames(int dirFd, Listing& listing) {
  const auto dir = openListing(dirFd);
  if (!dir) return false;
  while (const dirent* entry = readdir(dir.get())) listing.add(entry->d_name);
  return true;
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
  // Not cleared first: this runs for every name looked up, and only what the
  // read fills is looked at.
  alignas(inotify_event) std::array<char, std::size_t{16} * 1024> buffer;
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
          listing->second.add(hostName);
        } else {
          listing->second.remove(hostName);
        }
        continue;
      }
      // The directory itself went, moved or stopped being watched.
      if (listing != listings_.end()) listings_.erase(listing);
      if (event.mask & IN_IGNORED) watched_.erase(watch);
    }
  }
}

int HostNameCache::watchFor(int dirFd) {
  if (!keeping_) return -1;
  if (!inotifyTried_) {
    inotifyTried_ = true;
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  if (inotify_ < 0) return -1;
  if (listings_.size() >= kMaxListings) forgetAll();
  // inotify watches by path; the descriptor's own link in /proc names the
  // directory it holds, wherever it has moved since it was opened.
  const std::string path = "/proc/self/fd/" + std::to_string(dirFd);
  return inotify_add_watch(inotify_, path.c_str(), kNameEvents);
}

std::optional<HostNameCache::DirectoryId> HostNameCache::directoryId(int dirFd) {
  struct stat st {};
  if (::fstat(dirFd, &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return DirectoryId{st.st_dev, st.st_ino};
}

HostNameCache::Listing HostNameCache::listingOf(int dirFd, DirectoryId id) {
  Listing listing;
  listing.id_ = id;
  listing.watch_ = watchFor(dirFd);
  return listing;
}

std::optional<HostNameCache::Listing> HostNameCache::startListing(int dirFd) {
  if (!keeping_) return std::nullopt;
  applyChanges();
  const auto id = directoryId(dirFd);
  if (!id || listings_.contains(*id)) return std::nullopt;
  return listingOf(dirFd, *id);
}

const CaseBlindNames& HostNameCache::store(Listing listing) {
  watched_[listing.watch_] = listing.id_;
  return listings_.insert_or_assign(listing.id_, CaseBlindNames(std::move(listing.hostNames_)))
      .first->second;
}

void HostNameCache::keep(Listing listing) {
  if (listing.watch_ >= 0) store(std::move(listing));
}

std::optional<std::string> HostNameCache::findCaseBlind(int dirFd, std::string_view cp437Name) {
  applyChanges();
  const auto id = directoryId(dirFd);
  if (!id) return std::nullopt;
  const std::string key = asciiUpper(cp437Name);
  if (const auto kept = listings_.find(*id); kept != listings_.end()) {
    return kept->second.first(key);
  }
  Listing listing = listingOf(dirFd, *id);
  if (!readNames(dirFd, listing)) return std::nullopt;
  if (listing.watch_ < 0) return CaseBlindNames(std::move(listing.hostNames_)).first(key);
  return store(std::move(listing)).first(key);
}

}  // namespace pyx::host
