#include "screen/ListView.h"

#include <cstdint>

#include "screen/Banner.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr int kListRows = 23;
constexpr int kBarRow = 24;
constexpr char kTagMark = '\xF9';
constexpr char kTaggedCursorMark = '\xAF';
constexpr char kCursorMark = '>';
constexpr std::uint8_t kWhite = 15;
constexpr std::uint8_t kBlinkingWhite = 143;
constexpr std::size_t kShownDescription = 48;
constexpr std::string_view kOfflineText = " offline           ";
constexpr std::string_view kOrphanText = "Orphan";

// Writes the segments of one list row, each in its colour, keeping the row
// within its last column whatever the texts hold.
class RowWriter {
 public:
  RowWriter(Console& console, int row) : console_(console), last_(LastColumnOf(row)) {}

  void put(std::uint8_t colour, std::string_view text) {
    console_.TextColor(colour);
    const std::string fitted = FitToRow(text, column_, last_);
    if (!fitted.empty()) console_.PutText(fitted);
  }

 private:
  Console& console_;
  int last_;
  int column_ = 2;
};

std::string PaddedName(const FileEntry& entry) {
  std::string name = entry.name;
  if (name.size() < kMaxName) name.resize(kMaxName, ' ');
  return name;
}

void PutNameSizeDate(RowWriter& out, const FileEntry& entry) {
  out.put(14, PaddedName(entry));
  out.put(5, IntToStr(entry.size, 8));
  out.put(2, " " + DateText(entry.stamp) + "  ");
}

std::string_view ShownDescription(const FileEntry& entry) {
  return std::string_view(entry.description).substr(0, kShownDescription);
}

char CursorMark(const FileList& list) {
  const bool tagged = list.cursor != list.entries.end() && list.cursor->tagged;
  return tagged ? kTaggedCursorMark : kCursorMark;
}

char RestingMark(const FileList& list) {
  const bool tagged = list.cursor != list.entries.end() && list.cursor->tagged;
  return tagged ? kTagMark : ' ';
}

void BlankRows(Console& console, int first, int last) {
  for (int row = first; row <= last; ++row) {
    console.GotoXY(row, 1);
    console.ClrEol();
  }
}

}  // namespace

int LastColumnOf(int row) { return row == 25 ? 79 : 80; }

std::string FitToRow(std::string_view text, int& column, int lastColumn) {
  std::string out;
  for (const char ch : text) {
    if (column > lastColumn) break;
    switch (static_cast<std::uint8_t>(ch)) {
      case 9:
        for (int i = 0; i < 4 && column <= lastColumn; ++i, ++column) out += ' ';
        continue;
      case 7:
      case 8:
      case 10:
      case 13:
        out += ' ';
        break;
      default:
        out += ch;
    }
    ++column;
  }
  return out;
}

std::string DateText(DosStamp stamp) {
  const unsigned date = (stamp >> 16) & 0xFFFFu;
  const unsigned day = date & 31u;
  const unsigned month = (date >> 5) & 15u;
  const unsigned year = (1980u + ((date >> 9) & 127u)) % 100u;
  const auto twoDigits = [](unsigned n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return twoDigits(month) + "/" + twoDigits(day) + "/" + twoDigits(year);
}

void ParkCursor(Console& console) { console.GotoXY(kBarRow, 80); }

void DrawFrame(Console& console) {
  console.TextColor(kWhite);
  console.TextBackground(0);
  console.ClrScr();
  DrawTitleBar(console);
}

void DrawTitleBar(Console& console) {
  console.GotoXY(kBarRow, 1);
  console.TextColor(0);
  console.TextBackground(3);
  console.PutText(kTitleBar);
  console.TextColor(kWhite);
  console.TextBackground(0);
}

void RedrawScreen(Console& console, FileList& list) {
  DrawFrame(console);
  DrawList(console, list);
}

void DrawEntry(Console& console, const FileEntry& entry, int row) {
  console.GotoXY(row, 1);
  console.ClrEol();
  console.TextColor(kWhite);
  if (entry.tagged) console.PutChar(kTagMark);
  console.GotoXY(row, 2);
  RowWriter out(console, row);
  switch (entry.status) {
    case EntryStatus::Text:
      out.put(kWhite, entry.description);
      break;
    case EntryStatus::Present:
      PutNameSizeDate(out, entry);
      out.put(3, ShownDescription(entry));
      break;
    case EntryStatus::Orphan:
      PutNameSizeDate(out, entry);
      out.put(4, kOrphanText);
      break;
    case EntryStatus::Offline:
      out.put(14, PaddedName(entry));
      out.put(4, kOfflineText);
      out.put(3, ShownDescription(entry));
      break;
  }
}

void DrawList(Console& console, FileList& list) {
  // An empty list has no entry to draw; the window is left blank.
  if (list.top == list.none()) {
    BlankRows(console, 1, kListRows);
    ParkCursor(console);
    return;
  }
  EntryRef entry = list.top;
  int row = 1;
  while (row < kListRows && list.hasNext(entry)) {
    DrawEntry(console, *entry, row);
    ++entry;
    ++row;
  }
  DrawEntry(console, *entry, row);
  ShowCursorMark(console, list);
  BlankRows(console, row + 1, kListRows);
  ParkCursor(console);
}

void ShowCursorMark(Console& console, const FileList& list) {
  console.GotoXY(list.cursorRow, 1);
  console.TextColor(kBlinkingWhite);
  console.PutChar(CursorMark(list));
  console.TextColor(kWhite);
  ParkCursor(console);
}

void HideCursorMark(Console& console, const FileList& list) {
  console.GotoXY(list.cursorRow, 1);
  console.TextColor(kWhite);
  console.PutChar(RestingMark(list));
  ParkCursor(console);
}

}  // namespace pyx
