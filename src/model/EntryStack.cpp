#include "model/EntryStack.h"

namespace pyx {

std::size_t EntryStack::entryCount() const {
  std::size_t count = 0;
  for (const Entries& item : ring_) count += item.size();
  return count;
}

void EntryStack::push(Entries& owner, EntryRef first, EntryRef end) {
  // The item is made before anything leaves the owner: without the memory for
  // it, the entries stay where they were.
  ring_.emplace_back();
  ring_.back().splice(ring_.back().end(), owner, first, end);
}

EntryRef EntryStack::pop(Entries& owner, Entries::const_iterator position) {
  Entries& item = ring_.back();
  const EntryRef first = item.begin();
  files_.erase(&*first);
  owner.splice(position, item);
  ring_.pop_back();
  return first;
}

}  // namespace pyx
