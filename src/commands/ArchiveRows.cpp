/*
 * Lays an archive listing out as finished strings for one width at a time and serves a paged view
 * slices of them. The constructor lays out for 80 columns, so the rows and end() exist before the
 * view first asks. Both row queries call layOut first, which rebuilds the rows only when the width
 * differs. A new width can change how many rows a long path takes, so places and end() from an
 * older width may no longer fit.
 */
#include "commands/ArchiveRows.h"

#include <algorithm>
#include <cctype>

#include "commands/TextRows.h"
#include "platform/HostTime.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::size_t kSizeColumns = 10;
constexpr std::string_view kHeading = "      Size  Date     Time   Name";
// Where a member's path begins, as the heading has it.
constexpr std::size_t kPathColumn = kHeading.size() - 4;
constexpr int kInitialWidth = 80;

std::string twoDigits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// Size, date and time in the heading's columns, blank where the archive does
// not say; a folder has no size.
std::string memberColumns(const ListedMember& member) {
  std::string size = member.size && !member.folder ? std::to_string(*member.size) : "";
  // The min keeps the unsigned subtraction from wrapping when a size has more than ten digits.
  std::string text(kSizeColumns - std::min(kSizeColumns, size.size()), ' ');
  text += size + "  ";
  if (member.modified) {
    const DosStamp stamp = host::stampFromHostTime(*member.modified);
    const DateTime moment = unpackStamp(stamp);
    text += DateText(stamp) + " " + twoDigits(moment.hour) + ":" + twoDigits(moment.minute);
  } else {
    // As wide as MM/DD/YY, a blank and HH:MM (8 + 1 + 5), so the path still starts after 10 + 2 +
    // 14 + 2 = 28 columns, which is kPathColumn.
    text += std::string(14, ' ');
  }
  text += "  ";
  return text;
}

std::string plural(std::size_t count, std::string_view one) {
  return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

}  // namespace

ArchiveRows::ArchiveRows(ArchiveListing listing) : listing_(std::move(listing)) {
  layOut(kInitialWidth);
}

std::string ArchiveRows::summary() const {
  std::int64_t bytes = 0;
  for (const ListedMember& member : listing_.members) {
    if (!member.folder) bytes += member.size.value_or(0);
  }
  const std::string members =
      (listing_.cut ? "the first " : "") + plural(listing_.members.size(), "member");
  return members + ", " + plural(static_cast<std::size_t>(bytes), "byte") +
         (listing_.cut ? ": the archive holds more" : "");
}

void ArchiveRows::layOut(int width) {
  if (width == width_) return;
  width_ = width;
  // At least 1, even for a zero or negative width: pathRoom is then never 0, so the loop over a
  // path always takes something off it and ends.
  const auto columns = static_cast<std::size_t>(std::max(width, 1));
  rows_.clear();
  if (!listing_.dizPath.empty()) {
    rows_.push_back(listing_.dizPath);
    for (std::string& row : textRowsOf(listing_.diz, width)) rows_.push_back(std::move(row));
    rows_.emplace_back();
  }
  rows_.emplace_back(kHeading);
  // Rows too narrow for the columns and some of a path show the path cut.
  const std::size_t pathRoom = columns > kPathColumn ? columns - kPathColumn : columns;
  for (const ListedMember& member : listing_.members) {
    std::string row = memberColumns(member);
    std::string_view path = member.path;
    // At 80 columns pathRoom is 52, so a path of 120 characters takes pieces of 52, 52 and 16. The
    // test comes last so that an empty path still gets its row.
    do {
      const std::string_view piece = path.substr(0, pathRoom);
      rows_.push_back((row + std::string(piece)).substr(0, columns));
      path.remove_prefix(piece.size());
      row.assign(kPathColumn, ' ');
    } while (!path.empty());
  }
  rows_.emplace_back();
  std::string total = summary();
  total[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(total[0])));
  rows_.push_back(total.substr(0, columns));
}

std::vector<ViewSource::Row> ArchiveRows::rowsFrom(Place place, std::size_t count, int width) {
  layOut(width);
  std::vector<Row> rows;
  for (Place at = std::max<Place>(place, 0); at < end() && rows.size() < count; ++at) {
    rows.push_back({rows_[static_cast<std::size_t>(at)], at + 1});
  }
  return rows;
}

std::vector<ViewSource::Place> ArchiveRows::rowsBefore(Place place, std::size_t count, int width) {
  layOut(width);
  // Place 5 and count 3 give 2, 3 and 4; near the top fewer come back, and a place past the end
  // counts as the end.
  const Place last = std::min(place, end());
  const Place first = std::max<Place>(0, last - static_cast<Place>(count));
  std::vector<Place> starts;
  for (Place at = first; at < last; ++at) starts.push_back(at);
  return starts;
}

}  // namespace pyx
