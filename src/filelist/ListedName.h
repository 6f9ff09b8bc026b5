#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/FileList.h"

// Which names of directory files a new line of FILES.BBS can carry, and how it
// writes them: a line must read back as the same file, or the next load shows
// the file as an orphan again (and the line as something else).
namespace pyx {

// The name as a new line writes it: upper-cased whole where it begins with a
// lower-case letter, which no file line may begin with (readme.txt is listed
// as README.TXT and found whatever its case), else as the directory spells it.
std::string listedName(std::string_view name);

// Why a line cannot carry this name, by the name alone ("its name holds a
// blank"); nothing when it can.
std::optional<std::string> unlistableName(std::string_view name);

// The other spellings of names in a loaded list, for the orphans about to be
// adopted: a line that lists such an orphan is read back upper-cased and
// finds the file of its name spelt in upper case if there is one, else the
// first spelling in directory order; where that is another file, adopting the
// orphan would list that file twice and leave the orphan an orphan.
class CaseTwins {
 public:
  // The twins of these orphans among the list's entries.
  CaseTwins(const FileList& list, const std::vector<FileEntry*>& orphans);

  // The file a line listing this orphan would find instead, by its name;
  // nothing when the line would find the orphan.
  std::optional<std::string> twinOf(const FileEntry& orphan) const;

  // The orphan has a line now: its other spellings find it.
  void listed(const FileEntry& orphan);

 private:
  struct Spellings {
    std::string listed;       // a listed entry's name, spelt otherwise; empty if none
    std::string firstOrphan;  // the orphan spelling first in directory order
  };
  // Heterogeneous lookup asks the standard's spelling of this name.
  struct FoldedHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming)
    std::size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    using is_transparent = void;  // NOLINT(readability-identifier-naming)
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // Keyed by the names compared without regard to the case of a-z.
  std::unordered_map<std::string, Spellings, FoldedHash, FoldedEqual> spellings_;
};

// Why the orphan cannot be adopted, as a message's text after its name: its
// name, or a twin; nothing when it can.
std::optional<std::string> adoptionRefusal(const FileEntry& orphan, const CaseTwins& twins);

}  // namespace pyx
