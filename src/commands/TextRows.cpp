#include "commands/TextRows.h"

#include <algorithm>
#include <span>

#include "platform/Platform.h"

namespace pyx {

namespace {

constexpr std::size_t kTabStop = 8;
// How far back a row's line is looked for.
constexpr std::int64_t kLookBack = std::int64_t{64} * 1024;
// Rows read forward at a time while a line before is laid out.
constexpr std::size_t kRowsAtOnce = 256;

// One row read from the start of `bytes`: its text, and how many bytes it
// took, its line's end included.
struct RowRead {
  std::string text;
  std::size_t used = 0;
  bool complete = false;  // the row ended within `bytes`
};

RowRead readRow(std::string_view bytes, std::size_t width, bool atEnd) {
  RowRead row;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const char c = bytes[at];
    // A CR last of all may be the first half of a line's end.
    if (c == '\r' && at + 1 == bytes.size() && !atEnd) break;
    if (c == '\n' || (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')) {
      row.used = at + (c == '\r' ? 2 : 1);
      row.complete = true;
      return row;
    }
    if (row.text.size() >= width) {
      // A full row; a line's end right after it belongs to it (above).
      row.used = at;
      row.complete = true;
      return row;
    }
    if (c == '\t') {
      row.text.append(std::min(kTabStop - row.text.size() % kTabStop, width - row.text.size()),
                      ' ');
    } else {
      row.text += c;
    }
    ++at;
  }
  row.used = at;
  row.complete = atEnd;
  return row;
}

}  // namespace

std::vector<std::string> textRowsOf(std::string_view text, int width) {
  std::vector<std::string> rows;
  const auto columns = static_cast<std::size_t>(std::max(width, 1));
  while (!text.empty()) {
    RowRead row = readRow(text, columns, true);
    rows.push_back(std::move(row.text));
    text.remove_prefix(row.used);
  }
  return rows;
}

TextRows::TextRows(std::unique_ptr<InputFile> file, std::int64_t size)
    : file_(std::move(file)), size_(size) {}

std::string TextRows::bytesAt(std::int64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t got = 0;
  if (file_->seek(offset, InputFile::SeekFrom::Begin) == offset) {
    while (got < length) {
      const auto n = file_->read(std::span(bytes).subspan(got));
      if (!n || *n == 0) break;
      got += *n;
    }
  }
  bytes.resize(got);
  return bytes;
}

std::vector<ViewSource::Row> TextRows::rowsFrom(Place place, std::size_t count, int width) {
  std::vector<Row> rows;
  const auto columns = static_cast<std::size_t>(std::max(width, 1));
  // Enough for the rows unless their lines are short; more is read as needed.
  const std::size_t piece = std::max<std::size_t>(count * (columns + 2), 4096);
  std::string bytes;
  Place start = place;
  while (rows.size() < count && place < size_) {
    const bool atEnd = start + static_cast<Place>(bytes.size()) >= size_;
    const std::string_view left =
        std::string_view(bytes).substr(static_cast<std::size_t>(place - start));
    RowRead row = readRow(left, columns, atEnd);
    if (!row.complete) {
      const std::string more = bytesAt(start + static_cast<Place>(bytes.size()), piece);
      if (more.empty()) {
        row = readRow(left, columns, true);  // the file ended early
        if (row.used == 0) break;
      } else {
        bytes.erase(0, static_cast<std::size_t>(place - start));
        start = place;
        bytes += more;
        continue;
      }
    }
    place += static_cast<Place>(row.used);
    rows.push_back({std::move(row.text), place});
  }
  return rows;
}

std::vector<ViewSource::Place> TextRows::rowsBefore(Place place, std::size_t count, int width) {
  std::vector<Place> starts;
  place = std::min(place, size_);
  while (starts.size() < count && place > 0) {
    // The line that ends the row before `place` began after the last LF
    // before that row's last byte.
    const Place from = std::max<Place>(0, place - 1 - kLookBack);
    const std::string back = bytesAt(from, static_cast<std::size_t>(place - 1 - from));
    const std::size_t lf = back.rfind('\n');
    const Place line = lf != std::string::npos ? from + static_cast<Place>(lf) + 1 : from;
    std::vector<Place> found;
    for (Place at = line; at < place;) {
      const auto rows = rowsFrom(at, kRowsAtOnce, width);
      if (rows.empty()) break;
      for (const Row& row : rows) {
        if (at >= place) break;
        found.push_back(at);
        at = row.next;
      }
    }
    // The nearest last, in front of those found before.
    const std::size_t take = std::min(found.size(), count - starts.size());
    starts.insert(starts.begin(), found.end() - static_cast<std::ptrdiff_t>(take), found.end());
    place = line;
  }
  return starts;
}

}  // namespace pyx
