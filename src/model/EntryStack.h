#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>

#include "model/FileEntry.h"
#include "platform/Directory.h"

namespace pyx {

// A last-in-first-out store of entries taken out of the list, kept as a ring
// of items: from the head, `prev` runs from newest to oldest and the head's
// `next` is the oldest. Turning the ring changes which item the next pop
// returns.
//
// An item is what one push took: a file's block (its entry and the lines that
// continue its description) or a single entry, held in a list of its own into
// which the entries were spliced, so that they are relinked, never copied, and
// each has one owner. Its first entry is the one that stands for it: the
// file, whose name the stack shows and whose file a write erases. The ring is
// a std::list of items whose back is the head; read from front to back it is
// the ring read from the head's `next` round to the head.
class EntryStack {
 public:
  using Items = std::list<Entries>;

  bool empty() const { return ring_.empty(); }
  // The items held.
  std::size_t size() const { return ring_.size(); }
  // The entries held, of all items.
  std::size_t entryCount() const;

  // The first entry of the item the next pop returns; the stack must not be
  // empty.
  FileEntry& head() { return ring_.back().front(); }
  const FileEntry& head() const { return ring_.back().front(); }

  // Relinks the entries from `first` up to `end` out of `owner` into a new
  // item of the ring, between the head and the head's `next`, and makes it the
  // head. The range must not be empty.
  void push(Entries& owner, EntryRef first, EntryRef end);
  // The same for one entry.
  void push(Entries& owner, EntryRef entry) { push(owner, entry, std::next(entry)); }

  // Relinks the head item's entries into `owner` before `position`, in their
  // order; the head's `prev` becomes the head. Returns the item's first entry,
  // now in `owner`. The stack must not be empty.
  EntryRef pop(Entries& owner, Entries::const_iterator position);

  // The file the head item's first entry stood for when it was pushed, as K
  // takes an entry out of the list (the next write erases it only while its
  // name still holds that very file). Kept beside the ring, for the entries
  // that had a file alone, and dropped with the item: the list's own entries
  // carry nothing for it.
  void keepHeadFile(const FileIdentity& file) { files_[&head()] = file; }
  // The file an item's first entry stood for when it was pushed; null when it
  // had none.
  const FileIdentity* fileOf(const FileEntry& entry) const {
    const auto found = files_.find(&entry);
    return found == files_.end() ? nullptr : &found->second;
  }

  // The head's `prev` becomes the head.
  void rotatePrev() {
    if (ring_.size() > 1) ring_.splice(ring_.begin(), ring_, std::prev(ring_.end()));
  }

  // The head's `next` becomes the head.
  void rotateNext() {
    if (ring_.size() > 1) ring_.splice(ring_.end(), ring_, ring_.begin());
  }

  // Drops every entry for good.
  void clear() {
    ring_.clear();
    files_.clear();
  }

  // The ring from the head's `next` (the oldest) round to the head.
  const Items& items() const { return ring_; }

 private:
  Items ring_;
  // By the item's first entry's node, which stays where it is while the item
  // is in the ring: every way out of the ring (pop, clear) goes through the
  // stack.
  std::unordered_map<const FileEntry*, FileIdentity> files_;
};

}  // namespace pyx
