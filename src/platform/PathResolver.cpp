#include "platform/PathResolver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/Cp437.h"

namespace pyx::host {

namespace {

// An area's work moves between a few directories at most: the area, a
// transfer's target, the program's own.
constexpr std::size_t kKnownDirectories = 4;

bool entryExists(const std::string& path) {
  struct stat st {};
  return fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool startsWith(const std::vector<std::string>& components, const std::vector<std::string>& prefix,
                std::size_t depth) {
  return prefix.size() == depth && components.size() >= depth &&
         std::equal(prefix.begin(), prefix.end(), components.begin());
}

}  // namespace

std::optional<PathResolver::Entry> PathResolver::lookUp(const std::string& directory,
                                                        std::string_view cp437Name) {
  std::string utf8 = cp437NameToUtf8(cp437Name);
  if (entryExists(joinHost(directory, utf8))) return Entry{std::move(utf8), Spelling::Utf8};
  if (utf8 != cp437Name && entryExists(joinHost(directory, cp437Name))) {
    return Entry{std::string(cp437Name), Spelling::Bytes};
  }
  if (auto name = index_.findCaseBlind(directory, cp437Name)) {
    return Entry{std::move(*name), Spelling::CaseBlind};
  }
  return std::nullopt;
}

std::optional<std::string> PathResolver::findEntry(const std::string& directory,
                                                   std::string_view cp437Name) {
  auto entry = lookUp(directory, cp437Name);
  if (!entry) return std::nullopt;
  return std::move(entry->hostName);
}

// A walk made now would give the same host path: the directory it ended in is
// still there under that path, so every component found in its own spelling
// still is; and no name changed where one was found by its key, so no
// spelling appeared there that a walk would take first.
bool PathResolver::stillHolds(const KnownDirectory& known) const {
  for (const auto& id : known.foundByKeyIn) {
    if (!index_.unchangedSince(id, known.changeCount)) return false;
  }
  return HostNameCache::directoryId(known.hostPath) == known.id;
}

const PathResolver::KnownDirectory* PathResolver::knownDirectory(const PathText& path,
                                                                 std::size_t depth) {
  const auto known = std::find_if(known_.begin(), known_.end(), [&](const KnownDirectory& k) {
    return k.root == path.root && k.drive == path.drive &&
           startsWith(path.components, k.components, depth);
  });
  if (known == known_.end()) return nullptr;
  index_.applyChanges();
  if (!stillHolds(*known)) {
    known_.erase(known);
    return nullptr;
  }
  std::rotate(known_.begin(), known, std::next(known));
  return &known_.front();
}

bool PathResolver::noteSpelling(KnownDirectory& walked, const std::string& directory,
                                Spelling spelling) {
  switch (spelling) {
    case Spelling::Utf8:
      return true;
    case Spelling::Bytes:
      // It would give way to a UTF-8 spelling made later, and nothing
      // would tell.
      return false;
    case Spelling::CaseBlind:
      if (const auto id = index_.keptDirectory(directory)) {
        walked.foundByKeyIn.push_back(*id);
        return true;
      }
      return false;  // names not kept are not watched either
  }
  return false;
}

void PathResolver::remember(KnownDirectory walked) {
  const auto id = HostNameCache::directoryId(walked.hostPath);
  if (!id) return;
  walked.id = *id;
  if (known_.size() >= kKnownDirectories) known_.pop_back();
  known_.insert(known_.begin(), std::move(walked));
}

std::optional<HostPath> PathResolver::resolve(const PathText& path) {
  HostPath host;
  switch (path.root) {
    case PathText::Root::Drive: {
      auto directory = drives_.directoryOf(path.drive);
      if (!directory) return std::nullopt;
      host.base = std::move(*directory);
      break;
    }
    case PathText::Root::Host:
      host.base.assign(1, '/');  // not = "/": GCC 12 warns falsely there
      break;
    case PathText::Root::Relative:
      break;
  }
  // The directory the path names or holds its last component; a relative
  // path's walk depends on the current directory, and is not kept.
  const std::size_t count = path.components.size();
  std::size_t depth = path.endsWithSeparator || count == 0 ? count : count - 1;
  if (path.root == PathText::Root::Relative) depth = 0;
  std::string current = host.base;
  std::size_t first = 0;
  if (depth > 0) {
    if (const KnownDirectory* known = knownDirectory(path, depth)) {
      host.found = known->found;
      current = known->hostPath;
      first = depth;
    }
  }
  KnownDirectory walked{
      .root = path.root, .drive = path.drive, .changeCount = index_.changeCount()};
  bool keep = first == 0 && depth > 0;
  for (std::size_t i = first; i < count; ++i) {
    auto entry = lookUp(current, path.components[i]);
    if (!entry) {
      host.missing.assign(path.components.begin() + static_cast<std::ptrdiff_t>(i),
                          path.components.end());
      break;
    }
    if (keep && i < depth) keep = noteSpelling(walked, current, entry->spelling);
    current = joinHost(current, entry->hostName);
    host.found.push_back(std::move(entry->hostName));
    if (keep && i + 1 == depth) walked.hostPath = current;
  }
  if (keep && !walked.hostPath.empty()) {
    const auto end = static_cast<std::ptrdiff_t>(depth);
    walked.components.assign(path.components.begin(), path.components.begin() + end);
    walked.found.assign(host.found.begin(), host.found.begin() + end);
    remember(std::move(walked));
  }
  return host;
}

}  // namespace pyx::host
