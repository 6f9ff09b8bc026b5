#include "platform/SortByName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace pyx {

namespace {

// The first eight bytes, zero-filled, the first the highest: two names whose
// heads differ are in the order of their heads. Equal heads say nothing (a
// name may end where another holds a NUL) and leave it to the names.
std::uint64_t headOf(std::string_view name) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    head = head << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
  }
  return head;
}

}  // namespace

void sortByName(std::vector<FoundFile>& files) {
  struct Place {
    std::uint64_t head;
    std::size_t file;
  };
  std::vector<Place> order;
  order.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) order.push_back({headOf(files[i].name), i});
  std::sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
    if (a.head != b.head) return a.head < b.head;
    return files[a.file].name < files[b.file].name;
  });
  // The files moved where they belong along each cycle of the order, so that
  // no second vector of them is needed beside the first.
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start].file == start) continue;
    FoundFile held = std::move(files[start]);
    std::size_t at = start;
    while (order[at].file != start) {
      const std::size_t from = order[at].file;
      files[at] = std::move(files[from]);
      order[at].file = at;
      at = from;
    }
    files[at] = std::move(held);
    order[at].file = at;
  }
}

}  // namespace pyx
