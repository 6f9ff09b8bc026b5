#include "model/SkipList.h"

#include <array>
#include <utility>

#include "platform/Platform.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx {

SkipList::SkipList() { prefixes_.fill(std::string(kPlaceholder)); }

void SkipList::load(Platform& platform, std::string_view directory) {
  prefixes_.fill(std::string(kPlaceholder));
  if (directory.empty()) return;
  const auto file = platform.openNamedFile(std::string(directory) + "PYX-SKIP.LST");
  if (!file) return;
  // Only the first ten lines count, each as far as its first twelve
  // characters: the file is read in pieces until they are in, and a line's
  // further characters are never held, however long the file or its lines.
  std::array<std::string, kPrefixes> read;
  read.fill(std::string(kPlaceholder));
  std::size_t k = 0;
  LineSplitter lines;
  const auto take = [&](std::string_view line) {
    if (k < kPrefixes) read[k++] = clip(line, kPrefixLength);
  };
  std::array<char, 4096> piece{};
  while (k < kPrefixes) {
    const auto got = file->read(piece);
    // A file that cannot be read is no skip list: the placeholders stay.
    if (!got) return;
    if (*got == 0) break;
    lines.feed(std::string_view(piece.data(), *got), take);
  }
  lines.finish(take);
  prefixes_ = std::move(read);
}

bool SkipList::acceptLine(std::string_view text) const {
  const std::string upper = UpperCase(text.substr(0, kPrefixLength));
  for (const auto& prefix : prefixes_) {
    // Every string starts with an empty prefix, so without this test an empty slot would refuse
    // everything.
    if (!prefix.empty() && upper.starts_with(prefix)) return false;
  }
  return true;
}

}  // namespace pyx
