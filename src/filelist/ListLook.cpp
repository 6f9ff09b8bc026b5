#include "filelist/ListLook.h"

#include <algorithm>
#include <utility>

#include "filelist/ListDigest.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

constexpr char kEndOfList = '\x1A';

// How many of the bytes there are now PYX had seen.
std::size_t seenSize(const ListSeen& seen) {
  return seen.kind == ListSeen::Kind::Present ? static_cast<std::size_t>(seen.size) : 0;
}

}  // namespace

bool endsLineOrList(std::string_view bytes) {
  return bytes.empty() || bytes.back() == '\n' || bytes.back() == kEndOfList;
}

ListChange compareWithSeen(const ListSeen& seen, const std::optional<std::string>& now) {
  switch (seen.kind) {
    case ListSeen::Kind::Unknown:
      return now ? ListChange::Other : ListChange::None;
    case ListSeen::Kind::Absent:
      if (!now) return ListChange::None;
      break;
    case ListSeen::Kind::Present:
      // Bytes whose digest was never made cannot be told from others.
      if (!now || !seen.digest) return ListChange::Other;
      break;
  }
  const std::string_view bytes = *now;
  const std::size_t before = seenSize(seen);
  if (bytes.size() < before) return ListChange::Other;
  if (seen.kind == ListSeen::Kind::Present &&
      ListDigest::of(bytes.substr(0, before)) != *seen.digest) {
    return ListChange::Other;
  }
  if (bytes.size() == before) return ListChange::None;
  // Added lines are taken in whole, each a line of its own: one that joins
  // the last line seen, one still without its end (its writer may not have
  // finished it), and a Ctrl-Z among them, which would end the list for
  // every reader where it is put, are no lines to take in.
  const std::string_view added = bytes.substr(before);
  const bool seenEndsLine = seen.kind != ListSeen::Kind::Present || seen.endsLine;
  if (!seenEndsLine || added.back() != '\n' || added.find(kEndOfList) != std::string_view::npos) {
    return ListChange::Other;
  }
  return ListChange::Added;
}

std::string_view addedLines(const ListSeen& seen, std::string_view now) {
  return now.substr(std::min(seenSize(seen), now.size()));
}

ListSeen seenOf(const std::optional<std::string>& bytes,
                const std::optional<FileIdentity>& identity) {
  if (!bytes) return ListSeen::absent();
  ListSeen seen;
  seen.kind = ListSeen::Kind::Present;
  // Without a stat no later stat matches it: the next look reads the list.
  seen.identity = identity.value_or(FileIdentity{});
  seen.size = static_cast<std::int64_t>(bytes->size());
  seen.digest = ListDigest::of(*bytes);
  seen.endsLine = endsLineOrList(*bytes);
  return seen;
}

ListLook lookAtList(Platform& platform, const Directory& directory, const std::string& name,
                    const ListSeen& seen) {
  ListLook look;
  // The stat first: taken before the read, it never tells of bytes older
  // than those read, so a change after the read still shows at the next look.
  const auto identity = platform.identify(directory, name);
  // A stat taken when more bytes than those seen were there already tells
  // nothing of the bytes after them.
  if (identity && seen.kind == ListSeen::Kind::Present && *identity == seen.identity &&
      identity->size == seen.size) {
    look.nowSeen = seen;
    return look;
  }
  // Nothing holds the name: no list (a name that holds something that is no
  // file has an identity, and its read fails below).
  if (!identity) {
    look.nowSeen = ListSeen::absent();
    look.change = compareWithSeen(seen, std::nullopt);
    return look;
  }
  auto read = platform.readFile(directory, name);
  if (!read) {
    look.failure = read.failure();
    return look;
  }
  look.now = std::move(*read);
  look.nowSeen = seenOf(look.now, identity);
  look.change = compareWithSeen(seen, look.now);
  return look;
}

}  // namespace pyx
