#include "filelist/ListText.h"

#include <iterator>
#include <string>
#include <utility>

#include "filelist/FilesBbsLine.h"
#include "model/FileBlocks.h"

namespace pyx {

namespace {

// Room after a block's end for one more line, more than most lines take; a
// longer line has a block of its own.
constexpr std::size_t kLineRoom = 4096;

}  // namespace

ListText::ListText(const FileList& list) : list_(list), at_(list.entries.begin()) {}

bool ListText::next(std::string& block) {
  if (made_.empty()) return make(block);
  block = std::move(made_.front());
  made_.pop_front();
  return true;
}

bool ListText::makeFirstBlock() {
  if (made_.size() >= kFirstBlocks) return false;
  std::string block;
  if (!make(block)) return false;
  made_.push_back(std::move(block));
  return true;
}

std::optional<std::uint64_t> ListText::digest() const {
  if (!allMade_) return std::nullopt;
  return digest_.value();
}

bool ListText::make(std::string& block) {
  // Each line is put in place in the block, not appended as a string of its
  // own: the first W of program_bench shows why (CONTRIBUTING.md, "Speed
  // mechanisms").
  if (block.size() < kBlockSize + kLineRoom) block.resize(kBlockSize + kLineRoom);
  std::size_t used = 0;
  const auto end = list_.entries.end();
  for (; at_ != end && used < kBlockSize; ++at_) {
    if (at_->status == EntryStatus::Orphan) {
      // An abandoned file's description is written again only with its line,
      // once it is adopted.
      at_ = std::prev(blockEnd(at_, end));
      continue;
    }
    const EntryLine line(*at_, std::next(at_) == end);
    const std::size_t length = line.width() + 2;
    if (used + length > block.size()) {
      // A line longer than the room has a block of its own.
      if (used > 0) break;
      block.resize(length);
    }
    char* lineEnd = line.put(block.data() + used);
    *lineEnd++ = '\r';
    *lineEnd++ = '\n';
    used = static_cast<std::size_t>(lineEnd - block.data());
  }
  if (used == 0 && !tailPut_) {
    // What followed the Ctrl-Z stays after the last line, in a block of its
    // own.
    tailPut_ = true;
    block.assign(list_.tail);
  } else {
    block.resize(used);
  }
  digest_.add(block);
  allMade_ = block.empty();
  return !block.empty();
}

}  // namespace pyx
