#include "archive/DizReader.h"

#include <archive_entry.h>

#include <optional>
#include <string_view>

#include "archive/ArchiveReader.h"
#include "text/Strings.h"

namespace pyx {

namespace {

DizResult damaged(std::string reason) { return {DizStatus::Damaged, {}, std::move(reason)}; }

// The library's failure: an allocation it could not make is an archive too
// large to read (a dictionary of gigabytes, a directory of millions of
// members); anything else a damaged one.
DizResult failedRead(const ArchiveReading& reading) {
  if (reading.outOfMemory()) return {DizStatus::TooLarge, {}, {}};
  return damaged(reading.reason());
}

// The result as the child hands it back: the status, the text and the reason.
std::string encoded(const DizResult& result) {
  return AnswerWriter()
      .number(static_cast<int>(result.status))
      .field(result.text)
      .field(result.reason)
      .take();
}

std::optional<DizResult> decoded(const std::string& bytes) {
  AnswerReader reader(bytes);
  const auto status = reader.number();
  auto text = reader.field();
  auto reason = reader.field();
  if (!status || !text || !reason || !reader.atEnd() || *status < 0 ||
      *status > static_cast<int>(DizStatus::TooLarge)) {
    return std::nullopt;
  }
  return DizResult{static_cast<DizStatus>(*status), std::move(*text), std::move(*reason)};
}

}  // namespace

int dizRank(std::string_view memberPath) {
  // "./FILE_ID.DIZ" is how tar writes a member of the top level.
  if (memberPath.starts_with("./")) memberPath.remove_prefix(2);
  if (memberPath.find_first_of("/\\") != std::string_view::npos) return 0;
  const std::string upper = UpperCase(memberPath);
  if (upper == "FILE_ID.DIZ") return 2;
  if (upper == "DESC.SDI") return 1;
  return 0;
}

int dizRank(archive_entry* member) {
  const char* path = archive_entry_pathname(member);
  return path != nullptr && isRegularMember(member) ? dizRank(path) : 0;
}

DizResult readDiz(InputFile& file, const DizLimits& limits) {
  ArchiveReading reading(file, limits.expandedBytes, limits.time);
  switch (reading.open()) {
    case ArchiveReading::Opened::Archive:
      break;
    case ArchiveReading::Opened::NotArchive:
      return {DizStatus::NotArchive, {}, reading.reason()};
    case ArchiveReading::Opened::Failed:
      return failedRead(reading);
  }
  // DESC.SDI serves only when the archive holds no FILE_ID.DIZ.
  std::optional<std::string> secondBest;
  const auto fallBack = [&](DizResult otherwise) {
    if (secondBest) return DizResult{DizStatus::Found, std::move(*secondBest), {}};
    return otherwise;
  };
  for (std::size_t members = 0;; ++members) {
    if (members >= limits.members) return fallBack(damaged("gave up: too many members"));
    if (reading.overTime()) return fallBack(damaged(ArchiveReading::kTooLong));
    archive_entry* entry = nullptr;
    const ArchiveReading::Next next = reading.next(entry);
    if (next == ArchiveReading::Next::End) break;
    if (next == ArchiveReading::Next::Failed) return fallBack(failedRead(reading));
    const int rank = dizRank(entry);
    if (rank == 0 || (rank == 1 && secondBest)) continue;
    auto text = reading.readMember(limits.dizBytes);
    if (!text) return fallBack(failedRead(reading));
    if (rank == 2) return {DizStatus::Found, std::move(*text), {}};
    secondBest = std::move(text);
  }
  return fallBack({DizStatus::NoDiz, {}, {}});
}

DizResult readDizInChild(InputFile& file, const DizLimits& limits, const ChildLimits& childLimits) {
  return resultInChild(
      childLimits, [&] { return readDiz(file, limits); }, encoded, decoded,
      DizResult{DizStatus::TooLarge, {}, {}}, damaged("the reader stopped without an answer"));
}

}  // namespace pyx
