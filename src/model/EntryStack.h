#pragma once

#include <cstddef>

#include "model/FileEntry.h"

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
    owner.splice(position, ring_, entry);
    return entry;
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
  void clear() { ring_.clear(); }

  // The ring from the head's `next` (the oldest) round to the head.
  const Entries& ring() const { return ring_; }

 private:
  Entries ring_;
};

}  // namespace pyx
