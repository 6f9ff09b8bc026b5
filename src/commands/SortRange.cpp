#include "commands/SortRange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Context.h"
#include "model/FileBlocks.h"
#include "screen/ListView.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// What a sort moves from one position to another: the whole entry, the line
// it was read from and its tag among it, so that an entry that only moved is
// written as it was read and a tag stays on the file the sysop tagged. The
// links stay with the positions, and so do the cursor, the window's top and
// the marks.
using Contents = FileEntry;

// A packed stamp read as an unsigned number is its moment's place in time,
// from 1980 to 2107, with 0 (no date) before every real one.
struct StampKey {
  DosStamp stamp;
  std::uint32_t index;

  static constexpr int kDigits = 4;

  static StampKey of(const Contents& contents, std::uint32_t index) {
    return {contents.stamp, index};
  }
  template <typename NameOf>
  static bool less(const StampKey& a, const StampKey& b, const NameOf& /*nameOf*/) {
    return a.stamp < b.stamp;
  }
  // The byte `d` places from the least significant.
  std::uint8_t digit(int d) const { return static_cast<std::uint8_t>(stamp >> (8 * d)); }
  bool hasDigits() const { return true; }
};

// Names sort upper-cased, as FILES.BBS spells them, byte by byte, a prefix
// before the longer name.
bool nameLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(upperChar(x)) < static_cast<unsigned char>(upperChar(y));
  });
}

// A name as two numbers that compare as its upper-cased bytes do: the first
// eight bytes big-endian in `head`, the next four in the high half of `tail`
// and the length in its low half, missing bytes as zeros. Comparing the
// numbers is comparing the names, for names of up to 12 characters; longer
// names that agree in their first 12 are compared whole.
struct NameKey {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::uint32_t index = 0;

  static constexpr int kDigits = 16;

  static NameKey of(const Contents& contents, std::uint32_t index) {
    const std::string_view name = contents.name();
    std::array<unsigned char, kMaxName> bytes{};
    for (std::size_t i = 0; i < std::min(name.size(), kMaxName); ++i) {
      bytes[i] = static_cast<unsigned char>(upperChar(name[i]));
    }
    NameKey key;
    for (std::size_t i = 0; i < 8; ++i) key.head = key.head << 8 | bytes[i];
    for (std::size_t i = 8; i < kMaxName; ++i) key.tail = key.tail << 8 | bytes[i];
    key.tail = key.tail << 32 | std::min<std::size_t>(name.size(), UINT32_MAX);
    key.index = index;
    return key;
  }

  // `nameOf(index)` is the name a key was made of.
  template <typename NameOf>
  static bool less(const NameKey& a, const NameKey& b, const NameOf& nameOf) {
    if (a.head != b.head) return a.head < b.head;
    const bool bothLong = (a.tail & UINT32_MAX) > kMaxName && (b.tail & UINT32_MAX) > kMaxName;
    if (bothLong && a.tail >> 32 == b.tail >> 32) return nameLess(nameOf(a.index), nameOf(b.index));
    return a.tail < b.tail;
  }
  std::uint8_t digit(int d) const {
    return static_cast<std::uint8_t>(d < 8 ? tail >> (8 * d) : head >> (8 * (d - 8)));
  }
  // Whether the digits order the key as `less` does: not for a longer name.
  bool hasDigits() const { return (tail & UINT32_MAX) <= kMaxName; }
};

// Sorts the keys by their digits, least significant first, one counting pass
// per digit: each pass keeps the order of keys whose digit is the same, so the
// whole sort is stable, and its time is proportional to the number of keys. A
// digit that every key shares (the ".ZIP" of most names, the bytes after the
// end of short ones) moves nothing and is skipped. `buffer` holds as many keys
// as `keys`. std::stable_sort of the keys, its plain version, is what the
// tests hold it against; list_commands_bench's S and T show why it is not
// used (CONTRIBUTING.md, "Speed mechanisms").
template <typename Key>
void radixSort(std::vector<Key>& keys, std::vector<Key>& buffer) {
  constexpr std::size_t kValues = 256;
  for (int d = 0; d < Key::kDigits; ++d) {
    std::array<std::size_t, kValues> starts{};
    for (const Key& key : keys) ++starts[key.digit(d)];
    if (std::find(starts.begin(), starts.end(), keys.size()) != starts.end()) continue;
    std::size_t next = 0;
    for (std::size_t& start : starts) next += std::exchange(start, next);
    for (const Key& key : keys) buffer[starts[key.digit(d)]++] = key;
    keys.swap(buffer);
  }
}

// The positions of the range from `first` towards `last`, which may stand
// below it or above it: looked for below first, then above. The positions are
// in list order, from the upper mark down; empty when `last` is not in the
// list.
struct Range {
  std::vector<EntryRef> positions;
  bool forward = true;  // `first` is the upper mark
};

Range rangePositions(FileList& list, EntryRef first, EntryRef last) {
  for (const bool down : {true, false}) {
    std::vector<EntryRef> positions{first};
    while (positions.back() != last &&
           (down ? list.hasNext(positions.back()) : list.hasPrev(positions.back()))) {
      positions.push_back(down ? std::next(positions.back()) : std::prev(positions.back()));
    }
    if (positions.back() == last) {
      if (!down) std::reverse(positions.begin(), positions.end());
      return {std::move(positions), down};
    }
  }
  return {};
}

// Widens the range to whole blocks (FileBlocks.h): the lines at its start that
// continue the description of a file above it stay out, and the block that
// holds its last entry comes in whole, lines below the lower mark included.
// Returns how many positions at the start stay out.
std::size_t widenToBlocks(FileList& list, std::vector<EntryRef>& positions) {
  std::size_t outside = 0;
  if (const EntryRef above = blockStart(positions.front(), list.head());
      above != positions.front()) {
    const EntryRef end = blockEnd(above, list.none());
    while (outside < positions.size() && positions[outside] != end) ++outside;
    if (outside == positions.size()) return outside;
  }
  const EntryRef last = blockStart(positions.back(), list.head());
  const EntryRef end = blockEnd(last, list.none());
  for (EntryRef below = std::next(positions.back()); below != end; ++below) {
    positions.push_back(below);
  }
  return outside;
}

// The contents are taken out of the range, the keys of its blocks sorted, and
// the blocks put back in sorted order, each entry of a block after its file in
// the order it had. Going through the positions rather than the links lets the
// reads of many entries be under way at once.
template <typename Key>
bool sortContents(const std::vector<EntryRef>& positions, bool forward) {
  std::vector<Contents> contents;
  // Where each block begins in `contents`, in list order, and one more
  // beyond the last.
  std::vector<std::uint32_t> starts;
  std::vector<Key> keys;
  std::vector<Key> buffer;
  try {
    contents.reserve(positions.size());
    starts.reserve(positions.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The range holds whole blocks, and they are found in it as blockEnd finds
  // them in the list, each entry looked at as it is taken out: a file entry
  // and the lines after it that continue its description, a text line alone.
  bool inFileBlock = false;
  for (const EntryRef position : positions) {
    if (!inFileBlock || !continuesDescription(*position)) {
      starts.push_back(static_cast<std::uint32_t>(contents.size()));
      inFileBlock = position->status != EntryStatus::Text;
    }
    contents.push_back(std::move(*position));
  }
  const std::size_t blocks = starts.size();
  starts.push_back(static_cast<std::uint32_t>(contents.size()));
  try {
    keys.reserve(blocks);
    buffer.resize(blocks);
  } catch (const std::bad_alloc&) {
    // The contents go back where they were.
    for (std::size_t i = 0; i < positions.size(); ++i) *positions[i] = std::move(contents[i]);
    return false;
  }
  // Ascending from the first mark: from the upper mark down, or from the
  // lower one up.
  bool byDigits = true;
  for (std::size_t i = 0; i < blocks; ++i) {
    const auto block = static_cast<std::uint32_t>(forward ? i : blocks - 1 - i);
    keys.push_back(Key::of(contents[starts[block]], block));
    byDigits = byDigits && keys.back().hasDigits();
  }
  // Equal keys keep their order either way, as an exchange of neighbours only
  // when one is greater would leave them. std::stable_sort makes do without
  // its buffer when there is no memory for one.
  if (byDigits) {
    radixSort(keys, buffer);
  } else {
    const auto nameOf = [&](std::uint32_t block) { return contents[starts[block]].name(); };
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const Key& a, const Key& b) { return Key::less(a, b, nameOf); });
  }
  if (!forward) std::reverse(keys.begin(), keys.end());
  auto position = positions.begin();
  for (const Key& key : keys) {
    for (std::uint32_t i = starts[key.index]; i < starts[key.index + 1]; ++i) {
      **position++ = std::move(contents[i]);
    }
  }
  return true;
}

}  // namespace

bool sortEntries(FileList& list, EntryRef first, EntryRef last, SortKey key) {
  Range range;
  std::size_t outside = 0;
  try {
    range = rangePositions(list, first, last);
    if (range.positions.empty()) return true;
    outside = widenToBlocks(list, range.positions);
  } catch (const std::bad_alloc&) {
    return false;
  }
  range.positions.erase(range.positions.begin(),
                        range.positions.begin() + static_cast<std::ptrdiff_t>(outside));
  return key == SortKey::Name ? sortContents<NameKey>(range.positions, range.forward)
                              : sortContents<StampKey>(range.positions, range.forward);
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
