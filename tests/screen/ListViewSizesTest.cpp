// The list view on screens of three sizes, through the command loop: the
// window fills the rows above the bar, a page is the window's height less
// one, the description shows as much as the row has room for, and the bottom
// row stops one column short of its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/Banner.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

constexpr int kEntries = 300;

std::string nameOf(int n) {
  std::string name = std::to_string(n);
  return "F" + std::string(3 - name.size(), '0') + name + ".ZIP";
}

// 144 characters, as long as a description can be, each position told apart.
std::string descriptionOf(int n) {
  std::string text = "File " + std::to_string(n) + " ";
  for (std::size_t i = text.size(); i < 144; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

struct ScreenSize {
  Layout layout;
  const char* name;
  friend void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.name; }
};

class ListViewSizesTest : public testing::CommandFixture,
                          public ::testing::WithParamInterface<ScreenSize> {
 protected:
  ListViewSizesTest() {
    console.resize(GetParam().layout);
    std::vector<std::string> rows;
    for (int n = 1; n <= kEntries; ++n) {
      rows.push_back("P|" + nameOf(n) + "|" + std::to_string(n) + "|" + descriptionOf(n));
    }
    setList(rows);
  }

  int height() const { return GetParam().layout.rows - 2; }
  int width() const { return GetParam().layout.columns; }
  int barRow() const { return GetParam().layout.rows - 1; }
  int bottomRow() const { return GetParam().layout.rows; }

  // Entry n's row across the whole width: the mark, the name, size and date
  // columns, and from column 33 the description as far as it goes or the row
  // does.
  std::string entryRow(int n, char mark) const {
    std::string size = std::to_string(n);
    size.insert(0, 8 - size.size(), ' ');
    const auto room = static_cast<std::size_t>(width() - 32);
    std::string row = mark + nameOf(n) + std::string(12 - nameOf(n).size(), ' ') + size +
                      " 06/01/95  " + descriptionOf(n).substr(0, std::min<std::size_t>(room, 144));
    row.resize(static_cast<std::size_t>(width()), ' ');
    return row;
  }

  // The window from entry `top`, the cursor on `cursorRow`; the status line on
  // the bar, the path on the bottom row and the cursor parked at the bar's end.
  void expectWindow(int top, int cursorRow) {
    const ScreenModel& shown = console.screen();
    for (int row = 1; row <= height(); ++row) {
      const int n = top + row - 1;
      if (n <= kEntries) {
        EXPECT_EQ(shown.rowText(row), entryRow(n, row == cursorRow ? '>' : ' ')) << "row " << row;
      } else {
        EXPECT_EQ(rowText(row), "") << "row " << row;
      }
    }
    EXPECT_EQ(ctx.list.cursorRow, cursorRow);
    EXPECT_EQ(ctx.list.cursor->name(), nameOf(top + cursorRow - 1));
    EXPECT_TRUE(rowText(barRow()).starts_with(" Number of files = 300")) << rowText(barRow());
    EXPECT_EQ(shown.cell(barRow(), width()).attribute, 0x30) << "the bar reaches the last column";
    EXPECT_EQ(rowText(bottomRow()), "C:\\AREA\\");
    EXPECT_EQ(shown.cursorRow(), barRow());
    EXPECT_EQ(shown.cursorColumn(), width());
    EXPECT_EQ(consistency(), "");
  }
};

TEST_P(ListViewSizesTest, TheWindowMovesByItsHeightLessOne) {
  const int h = height();
  struct Step {
    std::string keys;
    int top;
    int cursorRow;
  };
  const Step steps[] = {
      {"", 1, 1},
      {"3", h, 1},                     // PgDn: one page is h - 1 entries
      {"3", 2 * h - 1, 1},             //
      {"1", kEntries - h + 1, h},      // End: the last entry on the last row
      {"9", kEntries - 2 * h + 2, h},  // PgUp keeps the cursor's row
      {"7", 1, 1},                     // Home
      {std::string(static_cast<std::size_t>(h - 1), '2'), 1, h},  // down to the last row
      {"2", 2, h},  // and across it: the window scrolls
      {std::string(static_cast<std::size_t>(h - 1), '8'), 2, 1},  // up to the first row
      {"8", 1, 1},                                                // and across it
      {"<pgdn><down><down><pgdn>", 2 * h - 1, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("after \"" + step.keys + "\"");
    run(step.keys);
    expectWindow(step.top, step.cursorRow);
  }
}

TEST_P(ListViewSizesTest, ATextLineIsCutAtTheRowsEnd) {
  const std::string text = std::string(70, 'a') + std::string(74, 'b');
  setList({"T|" + text, "P|A.ZIP|1|a"});
  run("!");
  std::string expected = ">" + text.substr(0, static_cast<std::size_t>(width() - 1));
  expected.resize(static_cast<std::size_t>(width()), ' ');
  EXPECT_EQ(console.screen().rowText(1), expected);
  for (int row = 3; row <= height(); ++row) EXPECT_EQ(rowText(row), "") << row;
}

// The title runs on in black on cyan to the last column but one, as it does on
// 80 columns.
TEST_P(ListViewSizesTest, TheTitleBarSpansTheBar) {
  DrawFrame(console);
  const ScreenModel& shown = console.screen();
  EXPECT_EQ(shown.rowText(barRow()),
            std::string(kTitleBar) + std::string(static_cast<std::size_t>(width() - 79), ' '));
  for (int column = 1; column < width(); ++column) {
    ASSERT_EQ(shown.cell(barRow(), column).attribute, 0x30) << column;
  }
  EXPECT_EQ(shown.cell(barRow(), width()).attribute, 0x0F);
  for (int row = 1; row <= bottomRow(); ++row) {
    if (row != barRow()) {
      EXPECT_EQ(rowText(row), "") << row;
    }
  }
}

TEST_P(ListViewSizesTest, TheBottomRowStopsOneColumnShortOfItsEnd) {
  run("<lt>;");  // F001.ZIP onto the push stack, its head shown on the bottom row
  const ScreenModel& shown = console.screen();
  EXPECT_EQ(shown.rowText(bottomRow()),
            entryRow(1, ' ').substr(0, static_cast<std::size_t>(width() - 1)) + " ");
  run("<c-f>" + std::string(12, 'x') + "<enter>");
  EXPECT_EQ(rowText(bottomRow()), std::string(12, 'X') + " NOT found!");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListViewSizesTest,
                         ::testing::Values(ScreenSize{{25, 80}, "80x25"},
                                           ScreenSize{{40, 120}, "120x40"},
                                           ScreenSize{{60, 200}, "200x60"}),
                         [](const auto& size) { return std::string("Screen") + size.param.name; });

}  // namespace
}  // namespace pyx
