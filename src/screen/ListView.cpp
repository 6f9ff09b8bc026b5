/*
 * Draws the file list, the title bar and the cursor mark on a console of any size. RedrawScreen
 * clears the screen through DrawFrame, then DrawList draws an entry on each row from the window's
 * top and puts the cursor mark over the finished rows. Column 1 belongs to the marks, and the
 * entry's text starts in column 2. The row functions set no background colour and rely on the
 * black one that the bar's drawing leaves behind.
 */
#include "screen/ListView.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "screen/Banner.h"
#include "screen/Layout.h"
#include "screen/Palette.h"
#include "screen/RowText.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr char kTagMark = '\xF9';
constexpr char kTaggedCursorMark = '\xAF';
constexpr char kCursorMark = '>';
// The description's column: 48 characters of it on an 80-column row, as many
// more as a wider row has room for.
constexpr int kDescriptionColumn = 33;
// Its 19 characters are as wide as the size (8) and the date with its blanks (11) that it
// replaces, so the description starts in the same column either way.
constexpr std::string_view kOfflineText = " offline           ";
constexpr std::string_view kOrphanText = "Orphan";

// Writes the segments of one list row, each in its colour, keeping the row
// within its last column whatever the texts hold.
class RowWriter {
 public:
  // The writer does not place the cursor; the caller must have moved it to column 2 of this row,
  // where column_ starts.
  RowWriter(Console& console, int row)
      : console_(console), last_(console.layout().lastColumnOf(row)) {}

  void put(std::uint8_t colour, std::string_view text) {
    console_.TextColor(colour);
    const std::string fitted = fitToRow(text, column_, last_);
    if (!fitted.empty()) console_.PutText(fitted);
  }

 private:
  Console& console_;
  int last_;
  int column_ = 2;
};

std::string paddedName(const FileEntry& entry) { return nameColumnText(entry.name()); }

void PutNameSizeDate(RowWriter& out, const FileEntry& entry) {
  out.put(colour::kYellow, paddedName(entry));
  out.put(colour::kMagenta, IntToStr(entry.size, 8));
  out.put(colour::kGreen, " " + DateText(entry.stamp) + "  ");
}

std::string_view shownDescription(const FileEntry& entry, const Layout& layout) {
  // 80 columns give 48 characters and 100 give 68. Below 32 the room is negative, and without the
  // clamp to 0 the cast would turn it into a huge length.
  const int room = layout.columns - kDescriptionColumn + 1;
  return entry.description().substr(0, static_cast<std::size_t>(std::max(room, 0)));
}

char cursorMark(const FileList& list) {
  const bool tagged = list.cursor != list.entries.end() && list.cursor->tagged;
  return tagged ? kTaggedCursorMark : kCursorMark;
}

// Must match what DrawEntry puts in column 1, since it restores that cell when the cursor leaves
// the row.
char restingMark(const FileList& list) {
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

std::string nameColumnText(std::string_view name) {
  if (name.size() > kMaxName) return std::string(name.substr(0, kMaxName - 1)) + '~';
  std::string text(name);
  text.resize(kMaxName, ' ');
  return text;
}

bool nameFitsColumn(std::string_view name) { return name.size() <= kMaxName; }

std::string DateText(DosStamp stamp) {
  const DateTime date = unpackStamp(stamp);
  const auto twoDigits = [](int n) {
    // Right for 0 to 99 only, which is why the year is passed as its remainder: 7 gives "07" and
    // 1998 gives "98".
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + twoDigits(date.year % 100);
}

void ParkCursor(Console& console) {
  const Layout& layout = console.layout();
  console.GotoXY(layout.parkRow(), layout.parkColumn());
}

void DrawFrame(Console& console) {
  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
  console.ClrScr();
  DrawTitleBar(console);
}

void DrawTitleBar(Console& console) { DrawTitleBar(console, console.layout().barRow()); }

void DrawTitleBar(Console& console, int row) {
  console.GotoXY(row, 1);
  console.TextColor(colour::kBlack);
  console.TextBackground(colour::kCyan);
  console.PutText(kTitleBar);
  // Blanks carry the bar's colour on to the last column but one; on 132 columns it ends at 131.
  const int runOn = console.layout().columns - 1 - static_cast<int>(kTitleBar.size());
  if (runOn > 0) console.PutText(std::string(static_cast<std::size_t>(runOn), ' '));
  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
}

void RedrawScreen(Console& console, FileList& list) {
  DrawFrame(console);
  DrawList(console, list);
}

void DrawEntry(Console& console, const FileEntry& entry, int row) {
  console.GotoXY(row, 1);
  console.ClrEol();
  console.TextColor(colour::kWhite);
  if (entry.tagged) console.PutChar(kTagMark);
  console.GotoXY(row, 2);
  RowWriter out(console, row);
  switch (entry.status) {
    case EntryStatus::Text:
      out.put(colour::kWhite, entry.description());
      break;
    case EntryStatus::Present:
      PutNameSizeDate(out, entry);
      out.put(colour::kCyan, shownDescription(entry, console.layout()));
      break;
    case EntryStatus::Orphan:
      PutNameSizeDate(out, entry);
      out.put(colour::kRed, kOrphanText);
      break;
    case EntryStatus::Offline:
      out.put(colour::kYellow, paddedName(entry));
      out.put(colour::kRed, kOfflineText);
      out.put(colour::kCyan, shownDescription(entry, console.layout()));
      break;
  }
}

void DrawList(Console& console, FileList& list) {
  const int height = console.layout().windowHeight();
  // An empty list has no entry to draw; the window is left blank.
  if (list.top == list.none()) {
    BlankRows(console, 1, height);
    ParkCursor(console);
    return;
  }
  if (list.cursorRow > height) {
    // The window may have become lower since the row was set. With row 40 and height 23 the top
    // moves on by 17 entries, and the same cursor entry stands on row 23.
    list.top = std::next(list.top, list.cursorRow - height);
    list.cursorRow = height;
  }
  EntryRef entry = list.top;
  int row = 1;
  // Stops on the last entry to show without stepping past the list's end; that entry is drawn
  // after the loop. Five entries in 23 rows fill rows 1 to 4 here and row 5 below, leaving 6 to 23
  // to blank.
  while (row < height && list.hasNext(entry)) {
    DrawEntry(console, *entry, row);
    ++entry;
    ++row;
  }
  DrawEntry(console, *entry, row);
  ShowCursorMark(console, list);
  BlankRows(console, row + 1, height);
  ParkCursor(console);
}

void ShowCursorMark(Console& console, const FileList& list) {
  console.GotoXY(list.cursorRow, 1);
  console.TextColor(colour::kBlinkingWhite);
  console.PutChar(cursorMark(list));
  console.TextColor(colour::kWhite);
  ParkCursor(console);
}

// Call it before changing the cursor or its row, as both tell which cell to restore and with what
// mark.
void HideCursorMark(Console& console, const FileList& list) {
  console.GotoXY(list.cursorRow, 1);
  console.TextColor(colour::kWhite);
  console.PutChar(restingMark(list));
  ParkCursor(console);
}

}  // namespace pyx
