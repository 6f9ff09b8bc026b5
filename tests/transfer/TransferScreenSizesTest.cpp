// The transfer screens on a screen larger than 80 x 25: the size line and the
// centred rows on the five lowest rows with the menu above them, centred on
// the wider row, and drawn again when the screen changes its size while they
// ask.
#include <gtest/gtest.h>

#include <string>

#include "fixture/FixtureBuilder.h"
#include "screen/Layout.h"
#include "support/ScreenAssertions.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

using testing::TrimmedRow;

constexpr Layout kLarge{40, 120};

class TransferScreenSizesTest : public testing::TransferFixture {
 protected:
  void SetUp() override {
    fixture::makeFiles(area(), {{"FOO.ZIP", 3000}, {"BAR.ZIP", 1500}});
    fixture::writeFilesBbs(area(), {"FOO.ZIP       The foo archive", "BAR.ZIP       The bar"});
    fixture::makeFiles(other(), {{"FOO.ZIP", 10}});
    fixture::writeFilesBbs(other(), {"FOO.ZIP  the one already there"});
  }
  void start(const Layout& size) {
    console.resize(size);
    load();
  }
  // A text centred on 120 columns, from column 60 less half its length, as a
  // trimmed row shows it.
  static std::string centred(const std::string& text) {
    std::string row = std::string(59 - text.size() / 2, ' ') + text;
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
};

TEST_F(TransferScreenSizesTest, TheQuestionIsOnTheLowestRowsCentredOnTheRow) {
  start(kLarge);
  const std::size_t first = keyboard.snapshots.size();
  run("Co<enter>yn");
  const ScreenModel& asking = seen(first, 3);  // the proceed question
  EXPECT_EQ(asking.rowText(1).substr(0, 8), " AREA   ") << "the menu above";
  EXPECT_EQ(TrimmedRow(asking, 36).substr(0, 30), "FOO.ZIP is 2K bytes in size!  ");
  for (const int column : {1, 120}) EXPECT_EQ(asking.cell(36, column).attribute, 0x30);
  EXPECT_EQ(TrimmedRow(asking, 37), centred("C:\\AREA\\FOO.ZIP"));
  EXPECT_EQ(TrimmedRow(asking, 38), centred("to"));
  EXPECT_EQ(TrimmedRow(asking, 39), centred("C:\\OTHER\\FOO.ZIP"));
  EXPECT_EQ(TrimmedRow(asking, 40), centred("Proceed with COPY? (Y/N) "));
  // The file is there already: the overwrite screen on the same rows.
  const ScreenModel& overwrite = seen(first, 4);
  for (int row = 1; row <= 35; ++row) EXPECT_EQ(TrimmedRow(overwrite, row), "") << row;
  EXPECT_TRUE(TrimmedRow(overwrite, 36).starts_with("PYX 1.10.OS2.1"));
  EXPECT_EQ(overwrite.cell(36, 119).attribute, 0x30);
  EXPECT_TRUE(TrimmedRow(overwrite, 37).starts_with(" FOO.ZIP         3000"));
  EXPECT_EQ(TrimmedRow(overwrite, 38), centred("already exists as"));
  EXPECT_TRUE(TrimmedRow(overwrite, 39).ends_with("the one already there"));
  EXPECT_EQ(TrimmedRow(overwrite, 40), centred("Overwrite? (Y/N) "));
  EXPECT_EQ(fixture::readBytes(other() / "FOO.ZIP").size(), 10u) << "N: nothing copied";
}

TEST_F(TransferScreenSizesTest, TheMassQuestionIsCentredOnTheBottomRow) {
  start(kLarge);
  const std::size_t first = keyboard.snapshots.size();
  run("$o<enter>n");
  EXPECT_EQ(TrimmedRow(seen(first, 3), 40), centred("Proceed with MASS COPY? (Y/N) "));
}

// Resized while they ask, the questions come back over the menu at the new size.
TEST_F(TransferScreenSizesTest, AResizedScreenGetsTheQuestionsAgain) {
  start(kLarge);
  std::size_t first = keyboard.snapshots.size();
  run("Co<enter>yn");
  const ScreenModel proceedLarge = seen(first, 3);

  start(kStandardLayout);
  first = keyboard.snapshots.size();
  keyboard.resizeAt(3, kLarge);
  keyboard.resizeAt(4, kStandardLayout);
  keyboard.resizeAt(5, kLarge);
  run("Co<enter>yn");
  EXPECT_TRUE(testing::DifferingLook(seen(first, 3), proceedLarge).empty())
      << seen(first, 3).toString() << "instead of\n"
      << proceedLarge.toString();
  // The overwrite question, drawn on the larger screen, then on 80 x 25 again:
  // rows 21 to 25, the rest blank.
  const ScreenModel& overwriteSmall = seen(first, 4);
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(TrimmedRow(overwriteSmall, row), "") << row;
  EXPECT_TRUE(TrimmedRow(overwriteSmall, 21).starts_with("PYX 1.10.OS2.1"));
  EXPECT_EQ(TrimmedRow(overwriteSmall, 23), std::string(31, ' ') + "already exists as");
  EXPECT_EQ(TrimmedRow(overwriteSmall, 25), std::string(31, ' ') + "Overwrite? (Y/N)");
  EXPECT_EQ(overwriteSmall.cursorRow(), 25);
  EXPECT_EQ(overwriteSmall.cursorColumn(), 49);
  EXPECT_EQ(TrimmedRow(console.screen(), 40), "C:\\AREA\\")
      << "the list after N, at the size it has";
}

}  // namespace
}  // namespace pyx
