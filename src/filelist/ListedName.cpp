/*
 * Decides whether an orphan can be given a line that reads back as the same file. adoptionRefusal
 * first judges the name alone, then asks a CaseTwins built from the loaded list whether another
 * spelling would be found instead. CaseTwins is a snapshot, so each adoption has to be reported
 * through listed() for later answers to take it into account.
 */
#include "filelist/ListedName.h"

#include <algorithm>
#include <cstdint>

#include "filelist/FilesBbsLine.h"
#include "filelist/ValidNameChars.h"
#include "platform/FileFailure.h"
#include "platform/FileNames.h"
#include "text/Strings.h"

namespace pyx {

namespace {

bool isLowerCaseLetter(char c) { return c >= 'a' && c <= 'z'; }

bool isControl(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool hasLowerCase(std::string_view name) {
  return std::any_of(name.begin(), name.end(), isLowerCaseLetter);
}

}  // namespace

std::string listedName(std::string_view name) {
  // Only the first character decides: aBC.zip becomes ABC.ZIP, while Abc.zip stays as it is.
  if (!name.empty() && isLowerCaseLetter(name.front())) return UpperCase(name);
  return std::string(name);
}

std::optional<std::string> unlistableName(std::string_view name) {
  if (name.find(' ') != std::string_view::npos) return "its name holds a blank";
  // A TAB is a control character too, so it is tested first to get its own wording.
  if (name.find('\t') != std::string_view::npos) return "its name holds a TAB";
  if (std::any_of(name.begin(), name.end(), isControl)) {
    return "its name holds a control character";
  }
  if (hasWildcards(name)) return "its name holds * or ?";
  // Read back from its line, such a name is a path that leads out of the
  // area, as every command that acts on the file says.
  if (!isBareFileName(name)) return std::string(kNameLeavesArea);
  // Tested as the line would write it, so a lower-case first letter alone does not refuse a name.
  if (isTextLine(listedName(name))) return "its name cannot begin a file line";
  return std::nullopt;
}

std::size_t CaseTwins::FoldedHash::operator()(std::string_view name) const {
  // FNV-1a over the upper-cased bytes.
  std::size_t hash = 14695981039346656037ULL;
  // Folds case exactly as FoldedEqual does; names that compare equal must hash alike, or lookups
  // would miss them.
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(upperChar(c));
    hash *= 1099511628211ULL;
  }
  return hash;
}

bool CaseTwins::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upperChar(x) == upperChar(y);
         });
}

CaseTwins::CaseTwins(const FileList& list, const std::vector<FileEntry*>& orphans) {
  // A name without a-z is its own upper-cased spelling, which comes first in
  // directory order among the spellings of a name: it has no twin to fear.
  for (const FileEntry* orphan : orphans) {
    // Orphans that differ only in case share one entry, whose two names stay empty until the list
    // is scanned.
    if (hasLowerCase(orphan->name())) spellings_.try_emplace(std::string(orphan->name()));
  }
  if (spellings_.empty()) return;
  for (const FileEntry& entry : list.entries) {
    const auto found = spellings_.find(entry.name());
    if (found == spellings_.end()) continue;
    Spellings& spellings = found->second;
    if (entry.status == EntryStatus::Orphan) {
      // Keeps the smallest spelling by byte order, whatever the order of the entries: of abc.zip
      // and Abc.zip, Abc.zip stays.
      if (spellings.firstOrphan.empty() || entry.name() < spellings.firstOrphan) {
        spellings.firstOrphan = entry.name();
      }
    } else if (entry.status != EntryStatus::Text && spellings.listed.empty()) {
      spellings.listed = entry.name();
    }
  }
}

std::optional<std::string> CaseTwins::twinOf(const FileEntry& orphan) const {
  const auto found = spellings_.find(orphan.name());
  if (found == spellings_.end()) return std::nullopt;
  const Spellings& spellings = found->second;
  // A listed spelling outranks an orphan one. With orphans Abc.zip and abc.zip and neither listed,
  // abc.zip gets Abc.zip as its twin and Abc.zip gets none.
  if (!spellings.listed.empty() && spellings.listed != orphan.name()) return spellings.listed;
  if (!spellings.firstOrphan.empty() && spellings.firstOrphan != orphan.name()) {
    return spellings.firstOrphan;
  }
  return std::nullopt;
}

void CaseTwins::listed(const FileEntry& orphan) {
  const auto found = spellings_.find(orphan.name());
  // The first listed name is kept; a name without an entry had no lower-case orphan spelling at
  // construction and needs no record.
  if (found != spellings_.end() && found->second.listed.empty()) {
    found->second.listed = orphan.name();
  }
}

std::optional<std::string> adoptionRefusal(const FileEntry& orphan, const CaseTwins& twins) {
  if (auto reason = unlistableName(orphan.name())) return reason;
  if (auto twin = twins.twinOf(orphan)) return *twin + " differs only in case";
  return std::nullopt;
}

}  // namespace pyx
