#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "filelist/ListDigest.h"
#include "model/FileList.h"

namespace pyx {

// The text of a list as FILES.BBS holds it: the line of every entry but the
// orphans and the lines that continue an orphan's description (FileBlocks.h),
// each ending in CR LF, then what followed the list's Ctrl-Z, made in
// blocks of about a quarter of a
// megabyte, so that a long list is never one string. The list must not change
// while its text is being made.
class ListText {
 public:
  // Blocks end after this many characters or more, unless a line does not fit.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  // How many blocks makeFirstBlock makes at most: 8 MB, the whole text of a
  // list of some 100,000 entries and more; a longer list's rest is made as it
  // is written.
  static constexpr std::size_t kFirstBlocks = 32;

  explicit ListText(const FileList& list);

  // Puts the next block in `block`, in the room of whatever string it holds;
  // false, with `block` empty, once the whole text has been handed on.
  bool next(std::string& block);

  // Makes the next of the first blocks now, for next() to hand on later;
  // false once they are all made, or the text is. W makes them one by one
  // while its question waits for the sysop, so that the Y starts the writing
  // and not the formatting too.
  bool makeFirstBlock();

  // The digest of the whole text (ListDigest), taken of each block as it is
  // made, so that a W that made its text while the question waited has the
  // digest of what it wrote too; nothing until every block has been made.
  std::optional<std::uint64_t> digest() const;
  // How many bytes the digest covers.
  std::int64_t digestedSize() const { return digest_.size(); }

 private:
  bool make(std::string& block);

  const FileList& list_;
  Entries::const_iterator at_;
  bool tailPut_ = false;
  bool allMade_ = false;
  std::deque<std::string> made_;
  ListDigest digest_;
};

}  // namespace pyx
