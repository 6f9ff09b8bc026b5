#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "platform/DosDate.h"

namespace pyx {

enum class EntryStatus : std::uint8_t {
  Text = 0,     // a FILES.BBS line that names no file
  Present = 1,  // listed and in the directory
  Orphan = 2,   // in the directory, not listed
  Offline = 3,  // listed, not in the directory
};

// One line of FILES.BBS or one unlisted file of the area directory.
//
// An entry read from FILES.BBS keeps its line as it was read, so that W can
// write it back byte for byte while nothing changed it, and its name and
// description are parts of that line: an area of 100,000 files holds as many
// entries, and each keeps its text once. Where a field is not a part of the
// line as it stands (a name the line spells in lower case, a description
// typed since), the entry holds that field's text after the line. Names are
// whole, of any length; a listed name is upper-cased, a directory's is as the
// directory spells it.
class FileEntry {
 public:
  FileEntry() = default;

  std::string_view name() const { return {text_.data() + nameStart_, nameLength_}; }
  // For a Text entry the whole line.
  std::string_view description() const {
    return {text_.data() + descriptionStart_, descriptionLength_};
  }
  void setName(std::string_view name);
  void setDescription(std::string_view description);

  // Makes `line` the entry's line of FILES.BBS, read as a file line or as a
  // text line; the fields start empty, for the reader to point into the line.
  void keepLine(std::string_view line, bool readAsFileLine);
  // The field is the line's characters from `start` on, `length` of them.
  void nameInLine(std::size_t start, std::size_t length);
  void descriptionInLine(std::size_t start, std::size_t length);
  // The name as the reader makes it of a line that spells it otherwise (in
  // lower case), held beside the line.
  void nameBesideLine(std::string_view name);

  // The line of FILES.BBS the entry was read from, without its line end; an
  // entry made since (an orphan, a blank line inserted, an adopted file)
  // has none.
  bool hasLine() const { return lineLength_ != kNoLine; }
  std::string_view line() const { return {text_.data(), hasLine() ? lineLength_ : 0}; }
  // Whether the load read that line as a file line (else a text line).
  bool lineReadAsFileLine() const { return lineReadAsFileLine_; }
  // Whether the name and the description are still the parts of the line the
  // reader made them: nothing has set either since. A field set to another
  // text and back is the line's again only by its text.
  bool fieldsAsRead() const { return fieldsAsRead_; }

  std::int64_t size = 0;  // 0 for Text and Offline
  DosStamp stamp = 0;     // 0 for Text and Offline
  EntryStatus status = EntryStatus::Text;
  bool tagged = false;
  // One of the lines of FILES.BBS as PYX last saw it: read at the load, taken
  // in from another program since, or written by the last write. Lines that
  // another program adds come after the last such entry.
  bool inListSeen = false;

 private:
  static constexpr std::uint32_t kNoLine = UINT32_MAX;

  // Rebuilds the text from the line and the two fields, each either a part
  // of the line or a text of its own that follows it.
  void store(std::string_view name, bool nameInLine, std::string_view description,
             bool descriptionInLine);
  bool nameIsInLine() const { return hasLine() && nameStart_ + nameLength_ <= lineLength_; }
  bool descriptionIsInLine() const {
    return hasLine() && descriptionStart_ + descriptionLength_ <= lineLength_;
  }

  // The line, if any, then whatever field is not a part of it.
  std::string text_;
  std::uint32_t lineLength_ = kNoLine;
  std::uint32_t nameStart_ = 0;
  std::uint32_t nameLength_ = 0;
  std::uint32_t descriptionStart_ = 0;
  std::uint32_t descriptionLength_ = 0;
  bool lineReadAsFileLine_ = false;
  bool fieldsAsRead_ = false;
};

// The list and both stacks hold their entries in std::list nodes, so an entry
// moves between them by splicing its node: it is relinked, never copied, and
// every iterator to it stays valid.
using Entries = std::list<FileEntry>;
using EntryRef = Entries::iterator;

}  // namespace pyx
