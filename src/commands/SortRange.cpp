#include "commands/SortRange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "model/Context.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// What a sort moves from one position to another: everything but the links
// and the tag.
struct Contents {
  EntryStatus status = EntryStatus::Text;
  std::string name;
  std::int64_t size = 0;
  DosStamp stamp = 0;
  std::string description;
};

Contents takeContents(FileEntry& entry) {
  return {entry.status, std::move(entry.name), entry.size, entry.stamp,
          std::move(entry.description)};
}

void putContents(FileEntry& entry, Contents&& contents) {
  entry.status = contents.status;
  entry.name = std::move(contents.name);
  entry.size = contents.size;
  entry.stamp = contents.stamp;
  entry.description = std::move(contents.description);
}

// A packed stamp read as an unsigned number is its moment's place in time,
// from 1980 to 2107, with 0 (no date) before every real one.
struct StampKey {
  DosStamp stamp;
  std::uint32_t index;

  static StampKey of(const FileEntry& entry, std::uint32_t index) { return {entry.stamp, index}; }
  bool operator<(const StampKey& other) const { return stamp < other.stamp; }
};

// A name's bytes held in the key itself, so that comparing two keys reads no
// entry; names are at most 12 characters, and a longer one (never made by
// the program) is compared through the entry.
struct NameKey {
  std::array<char, kMaxName> bytes{};
  std::uint32_t length = 0;
  std::uint32_t index = 0;
  const std::string* name = nullptr;

  static NameKey of(const FileEntry& entry, std::uint32_t index) {
    NameKey key;
    key.length = static_cast<std::uint32_t>(std::min<std::size_t>(entry.name.size(), UINT32_MAX));
    key.index = index;
    key.name = &entry.name;
    std::memcpy(key.bytes.data(), entry.name.data(), std::min(entry.name.size(), kMaxName));
    return key;
  }

  bool operator<(const NameKey& other) const {
    if (length > kMaxName || other.length > kMaxName) {
      // std::string compares its bytes as unsigned characters.
      return *name < *other.name;
    }
    const int bytesOrder =
        std::memcmp(bytes.data(), other.bytes.data(), std::min(length, other.length));
    return bytesOrder != 0 ? bytesOrder < 0 : length < other.length;
  }
};

// The range's positions from `first` towards `last`. The two are looked for in
// both directions at once, so that finding the direction costs no more than
// twice the range, however long the list around it.
std::vector<EntryRef> rangePositions(FileList& list, EntryRef first, EntryRef last) {
  EntryRef down = first;
  EntryRef up = first;
  bool forward = true;
  for (;;) {
    if (down == last) break;
    if (up == last) {
      forward = false;
      break;
    }
    const bool downMoves = list.hasNext(down);
    const bool upMoves = list.hasPrev(up);
    // Not in the list either way: nothing to sort.
    if (!downMoves && !upMoves) return {};
    if (downMoves) ++down;
    if (upMoves) --up;
  }
  std::vector<EntryRef> positions;
  for (EntryRef it = first;; forward ? ++it : --it) {
    positions.push_back(it);
    if (it == last) break;
  }
  return positions;
}

template <typename Key>
bool SortPositions(const std::vector<EntryRef>& positions) {
  std::vector<Key> keys;
  std::vector<Contents> contents;
  try {
    keys.reserve(positions.size());
    contents.reserve(positions.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::uint32_t i = 0; i < positions.size(); ++i) {
    keys.push_back(Key::of(*positions[i], i));
  }
  // Equal keys keep their order, as an exchange of neighbours only when one is
  // greater would leave them; std::stable_sort makes do without its buffer
  // when there is no memory for one.
  std::stable_sort(keys.begin(), keys.end());
  for (const EntryRef position : positions) contents.push_back(takeContents(*position));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    putContents(*positions[i], std::move(contents[keys[i].index]));
  }
  return true;
}

}  // namespace

bool sortEntries(FileList& list, EntryRef first, EntryRef last, SortKey key) {
  std::vector<EntryRef> positions;
  try {
    positions = rangePositions(list, first, last);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return key == SortKey::Name ? SortPositions<NameKey>(positions)
                              : SortPositions<StampKey>(positions);
}

void SortRange(Context& ctx, SortKey key) {
  FileList& list = ctx.list;
  if (list.markFirst == list.none() || list.markLast == list.none()) return;
  if (list.markFirst == list.markLast) return;
  list.modified = true;
  if (!sortEntries(list, list.markFirst, list.markLast, key)) return;
  DrawList(ctx.console, list);
}

void SortByName(Context& ctx) { SortRange(ctx, SortKey::Name); }
void SortByTime(Context& ctx) { SortRange(ctx, SortKey::Stamp); }

}  // namespace pyx
