#pragma once

#include <cstddef>
#include <unordered_map>

#include "model/FileEntry.h"
#include "platform/Directory.h"

namespace pyx {

// A last-in-first-out store of entries taken out of the list, kept as a ring:
// from the head, `prev` runs from newest to oldest and the head's `next` is the
// oldest. Turning the ring changes which entry the next pop returns.
//
// The ring is held in a std::list whose back is the head; the list read from
// front to back is the ring read from the head's `next` round to the head.
class EntryStack {
 public:
  bool empty() const { return ring_.empty(); }
  std::size_t size() const { return ring_.size(); }

  // The entry the next pop returns; the stack must not be empty.
  FileEntry& head() { return ring_.back(); }
  const FileEntry& head() const { return ring_.back(); }
  EntryRef headRef() { return std::prev(ring_.end()); }

  // Relinks `entry` out of `owner` into the ring, between the head and the
  // head's `next`, and makes it the head.
  void push(Entries& owner, EntryRef entry) { ring_.splice(ring_.end(), owner, entry); }

  // Relinks the head into `owner` before `position`; the head's `prev` becomes
  // the head. Returns the entry, now in `owner`. The stack must not be empty.
  EntryRef pop(Entries& owner, Entries::const_iterator position) {
    const EntryRef entry = headRef();
    files_.erase(&*entry);
    owner.splice(position, ring_, entry);
    return entry;
  }

  // The file the head stood for when it was pushed, as K takes an entry out
  // of the list (the next write erases it only while its name still holds
  // that very file). Kept beside the ring, for the entries that had a file
  // alone, and dropped with the entry: the list's own entries carry nothing
  // for it.
  void keepHeadFile(const FileIdentity& file) { files_[&head()] = file; }
  // The file an entry of the ring stood for when it was pushed; null when it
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
  const Entries& ring() const { return ring_; }

 private:
  Entries ring_;
  // By the entry's node, which stays where it is while the entry is in the
  // ring: every way out of the ring (pop, clear) goes through the stack.
  std::unordered_map<const FileEntry*, FileIdentity> files_;
};

}  // namespace pyx
