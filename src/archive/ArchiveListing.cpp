/*
 * Lists an archive's members and picks up its description on the same pass, either in the calling
 * process or in a child. listArchive takes the entries one at a time from ArchiveReading until the
 * end, a limit or a failure. listArchiveInChild hands that walk to resultInChild together with
 * encoded() and decoded(), which must agree on the order of the fields. A failure gives a listing
 * with a status and a reason but no members, whereas reaching the member or path limit keeps what
 * was read and sets cut.
 */
#include "archive/ArchiveListing.h"

#include <archive_entry.h>

#include <utility>

#include "archive/ArchiveReader.h"
#include "archive/DizReader.h"

namespace pyx {

namespace {

ArchiveListing failed(ListingStatus status, std::string reason) {
  ArchiveListing listing;
  listing.status = status;
  listing.reason = std::move(reason);
  return listing;
}

// An allocation the library could not make, or a limit of the reading's own,
// is an archive too large to read; anything else a damaged one.
ArchiveListing failedRead(const ArchiveReading& reading) {
  // Asked first, because running out of memory has its own answer, with the reason left empty.
  if (reading.outOfMemory()) return failed(ListingStatus::TooLarge, {});
  return failed(reading.stoppedByLimit() ? ListingStatus::TooLarge : ListingStatus::Damaged,
                reading.reason());
}

std::string pathOf(archive_entry* entry) {
  // A name the locale cannot spell is given as the archive stores it.
  const char* path = archive_entry_pathname(entry);
  if (path == nullptr) path = archive_entry_pathname_utf8(entry);
  // Both spellings can be missing, and the path is then empty. The cut below bounds what one
  // member can add to the listing's path total.
  std::string text = path != nullptr ? path : "";
  if (text.size() > kMemberPathBytes) text.resize(kMemberPathBytes);
  return text;
}

ListedMember memberOf(archive_entry* entry) {
  ListedMember member;
  member.path = pathOf(entry);
  // The library gives 0 for a size or time that is not set, so each is asked about first and left
  // without a value when missing.
  if (archive_entry_size_is_set(entry) != 0) member.size = archive_entry_size(entry);
  if (archive_entry_mtime_is_set(entry) != 0) member.modified = archive_entry_mtime(entry);
  member.folder = archive_entry_filetype(entry) == AE_IFDIR;
  return member;
}

// A number that may be missing, as an empty field.
void optionalNumber(AnswerWriter& writer, std::optional<std::int64_t> value) {
  if (value) {
    writer.number(*value);
  } else {
    writer.field("");
  }
}

// False means a broken answer: no field left, or text that is not a number. An empty field is a
// success that leaves value unset, matching optionalNumber.
bool readOptional(AnswerReader& reader, std::optional<std::int64_t>& value) {
  const auto text = reader.field();
  if (!text) return false;
  if (text->empty()) return true;
  value = AnswerReader::numberIn(*text);
  return value.has_value();
}

// Six fields come first, the last of them the member count, then four for each member: two members
// make 6 + 8 = 14 fields. A missing size or time still takes its field, so the later ones keep
// their places.
std::string encoded(const ArchiveListing& listing) {
  AnswerWriter writer;
  writer.number(static_cast<int>(listing.status))
      .field(listing.reason)
      .number(listing.cut ? 1 : 0)
      .field(listing.dizPath)
      .field(listing.diz)
      .number(static_cast<std::int64_t>(listing.members.size()));
  for (const ListedMember& member : listing.members) {
    writer.field(member.path);
    optionalNumber(writer, member.size);
    optionalNumber(writer, member.modified);
    writer.number(member.folder ? 1 : 0);
  }
  return writer.take();
}

std::optional<ArchiveListing> decoded(const std::string& bytes) {
  AnswerReader reader(bytes);
  ArchiveListing listing;
  const auto status = reader.number();
  auto reason = reader.field();
  const auto cut = reader.number();
  auto dizPath = reader.field();
  auto diz = reader.field();
  const auto count = reader.number();
  // The status is checked before its cast, with TooLarge as the highest one accepted, so a status
  // added after it needs this test changed. A member takes at least one byte, so a count above the
  // answer's length cannot be true: 1,000,000 members in 200 bytes are turned down before the
  // reserve below.
  if (!status || !reason || !cut || !dizPath || !diz || !count || *status < 0 ||
      *status > static_cast<int>(ListingStatus::TooLarge) || *count < 0 ||
      static_cast<std::size_t>(*count) > bytes.size()) {
    return std::nullopt;
  }
  listing.status = static_cast<ListingStatus>(*status);
  listing.reason = std::move(*reason);
  listing.cut = *cut != 0;
  listing.dizPath = std::move(*dizPath);
  listing.diz = std::move(*diz);
  listing.members.reserve(static_cast<std::size_t>(*count));
  for (std::int64_t i = 0; i < *count; ++i) {
    ListedMember member;
    auto path = reader.field();
    std::optional<std::int64_t> size;
    std::optional<std::int64_t> modified;
    if (!path || !readOptional(reader, size) || !readOptional(reader, modified)) {
      return std::nullopt;
    }
    const auto folder = reader.number();
    if (!folder) return std::nullopt;
    member.path = std::move(*path);
    member.size = size;
    if (modified) member.modified = static_cast<std::time_t>(*modified);
    member.folder = *folder != 0;
    listing.members.push_back(std::move(member));
  }
  // Bytes left over mean that the two sides disagree on the format, so the whole answer is
  // dropped.
  if (!reader.atEnd()) return std::nullopt;
  return listing;
}

}  // namespace

ArchiveListing listArchive(InputFile& file, const ListingLimits& limits) {
  ArchiveReading reading(file, limits.expandedBytes, limits.time);
  switch (reading.open()) {
    case ArchiveReading::Opened::Archive:
      break;
    case ArchiveReading::Opened::NotArchive:
      return failed(ListingStatus::NotArchive, reading.reason());
    case ArchiveReading::Opened::Failed:
      return failedRead(reading);
  }
  ArchiveListing listing;
  listing.status = ListingStatus::Listed;
  // The description as readDiz takes it: the first FILE_ID.DIZ, else the
  // first DESC.SDI.
  int dizRankSeen = 0;
  std::size_t pathBytes = 0;
  for (;;) {
    // Checked before each entry, so a long run of small members also ends in time.
    if (reading.overTime()) return failed(ListingStatus::TooLarge, ArchiveReading::kTooLong);
    archive_entry* entry = nullptr;
    const ArchiveReading::Next next = reading.next(entry);
    if (next == ArchiveReading::Next::End) break;
    if (next == ArchiveReading::Next::Failed) return failedRead(reading);
    // Tested only once another entry has been found, so cut means that something was left out.
    // With a limit of 100, an archive of 100 members ends normally and one of 101 gives 100
    // members and cut. The path total may pass its limit by the last path added.
    if (listing.members.size() >= limits.members || pathBytes >= limits.pathBytes) {
      listing.cut = true;
      break;
    }
    ListedMember member = memberOf(entry);
    pathBytes += member.path.size();
    const int rank = dizRank(entry);
    // Rank 0 never passes, an equal rank keeps the earlier member, and a higher one replaces it:
    // ranks 0, 1, 2, 2 read the second and third members. The text must be read now, before next()
    // moves on.
    if (rank > dizRankSeen) {
      auto text = reading.readMember(limits.dizBytes);
      // A description that cannot be read fails the whole listing, and the members gathered so far
      // are dropped.
      if (!text) return failedRead(reading);
      dizRankSeen = rank;
      listing.diz = std::move(*text);
      // Copied before the member is moved into the list below, which would leave its path
      // unusable.
      listing.dizPath = member.path;
    }
    listing.members.push_back(std::move(member));
  }
  return listing;
}

ArchiveListing listArchiveInChild(InputFile& file, const ListingLimits& limits,
                                  const ChildLimits& childLimits) {
  // The limits bound the walk itself and childLimits the child around it. The last two arguments
  // are ready-made failures for a child that gives no listing: one too large with no reason, one
  // damaged with its own.
  return resultInChild(
      childLimits, [&] { return listArchive(file, limits); }, encoded, decoded,
      failed(ListingStatus::TooLarge, {}),
      failed(ListingStatus::Damaged, "the reader stopped without an answer"));
}

}  // namespace pyx
