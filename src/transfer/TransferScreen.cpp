#include "transfer/TransferScreen.h"

#include <array>

#include "screen/BottomLine.h"
#include "screen/Palette.h"
#include "screen/RowText.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// A byte count in kilobytes (level 0), megabytes (1) or gigabytes (2), each
// rounded down.
std::string figure(std::int64_t bytes, int level) {
  static constexpr std::array<char, 3> kUnits{'K', 'M', 'G'};
  // Each division drops the remainder: 1,536,000 bytes are "1500K" at level 0 and "1M" at level 1.
  std::int64_t value = bytes / 1024;
  for (int i = 0; i < level; ++i) value /= 1024;
  // The level indexes kUnits unchecked, so it must be 0 to 2.
  return std::to_string(value) + kUnits[static_cast<std::size_t>(level)];
}

// One way to write the size line: the gap between its two sentences and the figure level for the
// file's size and for the free space.
struct LineForm {
  std::string_view gap;
  int sizeLevel;
  int freeLevel;
};

// The line as it stands, then the narrower forms for lines that would not
// fit on the row.
constexpr std::array<LineForm, 6> kLineForms{{
    {"   ", 0, 0},
    {" ", 0, 0},
    {" ", 0, 1},
    {" ", 1, 1},
    {" ", 1, 2},
    {" ", 2, 2},
}};

}  // namespace

std::string sizeLineText(const FileEntry& entry, std::optional<std::int64_t> freeBytes, char drive,
                         int width) {
  const std::int64_t free = freeBytes.value_or(0);
  const auto figures = [&](const LineForm& form) {
    return " is " + figure(entry.size, form.sizeLevel) + " bytes in size!" + std::string(form.gap) +
           "There are " + figure(free, form.freeLevel) + " bytes free on drive " +
           upperChar(drive) + ".";
  };
  const auto shown = static_cast<std::size_t>(width);
  for (const LineForm& form : kLineForms) {
    std::string line = std::string(entry.name()) + figures(form);
    if (line.size() <= shown) return line;
  }
  // A name too long for any form gives way before the figures do.
  return clip(withNameFitted("", entry.name(), figures(kLineForms.front()), shown), shown);
}

void ShowSizeLine(Console& console, Platform& platform, const FileEntry& entry,
                  const Directory& targetDir, int row) {
  const std::string& path = targetDir.path();
  const char drive = path.empty() ? ' ' : path.front();
  const Layout& layout = console.layout();
  const std::string text =
      sizeLineText(entry, platform.freeSpace(targetDir), drive, layout.columns);
  console.GotoXY(row, 1);
  console.TextColor(colour::kBlack);
  console.TextBackground(colour::kCyan);
  console.ClrEol();
  int column = 1;
  const std::string fitted = fitToRow(text, column, layout.lastColumnOf(row));
  if (!fitted.empty()) console.PutText(fitted);
  console.TextColor(colour::kWhite);
  console.TextBackground(colour::kBlack);
}

void CentreLine(Console& console, int row, std::string_view text) {
  const Layout& layout = console.layout();
  console.GotoXY(row, 1);
  console.ClrEol();
  // A text too long to centre starts where the clearing left the cursor.
  const auto half = static_cast<int>(text.size() / 2);
  int column = 1;
  if (half < layout.columns / 2) {
    column = layout.columns / 2 - half;
    console.GotoXY(row, column);
  }
  const std::string fitted = fitToRow(text, column, layout.lastColumnOf(row));
  if (!fitted.empty()) console.PutText(fitted);
}

void ShowCentredRows(Console& console, const std::array<std::string_view, 4>& texts) {
  int row = firstCentredRow(console.layout());
  for (const std::string_view text : texts) CentreLine(console, row++, text);
}

}  // namespace pyx
