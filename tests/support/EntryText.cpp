/*
 * Turns file entries into one-line texts and back, so tests can write lists and compare them as
 * strings. Writing goes by the entry's status; reading strips the tag mark, splits at the bars and
 * lets the first field choose how the rest is read. The stamp is read but not written, so a date
 * is lost on the way back.
 */
#include "support/EntryText.h"

#include "platform/DosDate.h"

namespace pyx::testing {

namespace {

std::vector<std::string> splitFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    // Empty fields are kept: "O|A|" gives "O", "A" and "". After the last bar the count is huge,
    // and substr cuts it to what is left.
    const std::size_t bar = text.find('|', start);
    fields.emplace_back(text.substr(start, bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

DosStamp stampFrom(std::string_view date) {
  // YYYY-MM-DD
  const int year = std::stoi(std::string(date.substr(0, 4)));
  const int month = std::stoi(std::string(date.substr(5, 2)));
  const int day = std::stoi(std::string(date.substr(8, 2)));
  return packStamp(DateTime{year, month, day, 0, 0, 0});
}

}  // namespace

std::string describeEntry(const FileEntry& entry) {
  const std::string tag = entry.tagged ? "*" : "";
  switch (entry.status) {
    case EntryStatus::Text:
      return tag + "T|" + std::string(entry.description());
    case EntryStatus::Present:
      return tag + "P|" + std::string(entry.name()) + "|" + std::to_string(entry.size) + "|" +
             std::string(entry.description());
    case EntryStatus::Orphan:
      return tag + "O|" + std::string(entry.name()) + "|" + std::to_string(entry.size);
    case EntryStatus::Offline:
      return tag + "F|" + std::string(entry.name()) + "|" + std::string(entry.description());
  }
  return "?";
}

std::vector<std::string> describeEntries(const Entries& entries) {
  std::vector<std::string> rows;
  rows.reserve(entries.size());
  for (const FileEntry& entry : entries) rows.push_back(describeEntry(entry));
  return rows;
}

FileEntry entryFrom(std::string_view text) {
  FileEntry entry;
  if (!text.empty() && text.front() == '*') {
    entry.tagged = true;
    text.remove_prefix(1);
  }
  const std::vector<std::string> fields = splitFields(text);
  // Fields left off the end read as empty, so short texts work.
  const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  const std::string kind = field(0);
  if (kind == "T") {
    // Taken from the unsplit text, so a description here may hold bars: "T|a|b" gives "a|b".
    entry.setDescription(text.size() > 2 ? text.substr(2) : std::string_view());
    return entry;
  }
  entry.setName(field(1));
  if (kind == "P" || kind == "O") {
    entry.status = kind == "P" ? EntryStatus::Present : EntryStatus::Orphan;
    entry.size = fields.size() > 2 ? std::stoll(field(2)) : 0;
    // The date follows the description in "P|A|5|text|1996-02-03" but the size in
    // "O|A|5|1996-02-03".
    const std::string date = kind == "P" ? field(4) : field(3);
    entry.stamp = stampFrom(date.empty() ? "1995-06-01" : date);
    if (kind == "P") entry.setDescription(field(3));
  } else {
    entry.status = EntryStatus::Offline;
    entry.setDescription(field(2));
  }
  return entry;
}

}  // namespace pyx::testing
