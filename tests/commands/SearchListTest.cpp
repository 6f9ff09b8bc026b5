// ^F, ^D and ^B: the text asked for on row 25, the search below the cursor and
// where the match is shown.
#include "commands/SearchList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

class SearchListTest : public testing::CommandFixture {
 protected:
  // Files N01.ZIP to Nnn.ZIP.
  static Rows files(int n) {
    Rows rows;
    for (int i = 1; i <= n; ++i) {
      rows.push_back(std::string("P|N") + (i < 10 ? "0" : "") + std::to_string(i) + ".ZIP|1|d");
    }
    return rows;
  }
  std::string cursorName() const { return std::string(ctx.list.cursor->name()); }
  std::string topName() const { return std::string(ctx.list.top->name()); }
};

TEST_F(SearchListTest, FindsTheNextMatchInAnyCaseUntilThereIsNoneBelow) {
  // The first two rows contain "zip" outside a name, in a text line and in a description. <c-f>
  // must pass over both and stop at GAME.ZIP, the third entry.
  setList({"T|zip files follow", "P|DOC.TXT|1|a zip inside", "P|GAME.ZIP|1|game",
           "P|other.zip|1|other", "P|README|1|read me"});
  run("<c-f>zip<enter>");
  EXPECT_EQ(cursorEntry(), "P|GAME.ZIP|1|game @3");
  EXPECT_EQ(rowText(25), "ZIP found!");
  EXPECT_EQ(rowText(3), ">GAME.ZIP           1 06/01/95  game") << "the list is drawn";
  // Enter alone takes the remembered text, and the search starts below the cursor, so it moves on
  // from GAME.ZIP and does not find it again.
  run("<c-f><enter>");
  EXPECT_EQ(cursorEntry(), "P|other.zip|1|other @4");
  run("<c-f><enter>");
  // The search does not start over from the top: GAME.ZIP still matches above, yet the cursor
  // stays.
  EXPECT_EQ(cursorEntry(), "P|other.zip|1|other @4");
  EXPECT_EQ(rowText(25), "ZIP NOT found!");
  EXPECT_EQ(rowText(4).substr(0, 1), ">");
  EXPECT_FALSE(ctx.list.modified);
  run("2");
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "the message stays until the next key";
}

TEST_F(SearchListTest, TheMatchIsShownWithNineEntriesAboveItWhereThereAreNine) {
  struct Case {
    const char* start;  // moves before the search
    const char* text;
    const char* found;
    int row;
    const char* top;
  };
  // The nth entry is shown on row n up to 10 and on row 10 beyond that, with entry n - row + 1 on
  // top: N11 gives row 10 and top N02. In the last case the 1 moves to N40, with N18 on top of 23
  // rows. N03 lies above it, so it is not found and the view stays as it was.
  for (const Case c :
       {Case{"", "n05", "N05.ZIP", 5, "N01.ZIP"}, Case{"", "n10", "N10.ZIP", 10, "N01.ZIP"},
        Case{"", "n11", "N11.ZIP", 10, "N02.ZIP"}, Case{"", "n40", "N40.ZIP", 10, "N31.ZIP"},
        Case{"1", "n03", "", 23, "N18.ZIP"}}) {
    SCOPED_TRACE(c.text);
    setList(files(40));
    run(c.start);
    const std::string before = cursorName();
    run(std::string("<c-f>") + c.text + "<enter>");
    EXPECT_EQ(cursorName(), *c.found != '\0' ? c.found : before);
    EXPECT_EQ(ctx.list.cursorRow, c.row);
    EXPECT_EQ(topName(), c.top);
    EXPECT_EQ(consistency(), "");
  }
}

TEST_F(SearchListTest, EachKeyExaminesItsFields) {
  // Each row carries "zip" in a different place: a text line, a description, the name of an orphan
  // and the name of an offline entry. From the header, <c-f> looks at names and lands on 3, <c-d>
  // looks at text lines and descriptions and lands on 1, and <c-b> takes both and stops at each
  // row in turn.
  const Rows rows = {"T|header", "T|zip archives", "P|A.ARJ|1|zip file", "O|ORPH.ZIP|1",
                     "F|OFF.ZIP|off"};
  struct Case {
    const char* key;
    int from;
    int found;  // -1: not found
  };
  for (const Case c : {Case{"<c-f>", 0, 3}, Case{"<c-f>", 3, 4}, Case{"<c-d>", 0, 1},
                       Case{"<c-d>", 1, 2}, Case{"<c-d>", 2, -1}, Case{"<c-b>", 0, 1},
                       Case{"<c-b>", 1, 2}, Case{"<c-b>", 2, 3}, Case{"<c-b>", 3, 4}}) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
    setList(rows);
    // One 2 for each step down, so the cursor starts on entry `from`; for 0 the string is empty
    // and no key is sent.
    run(std::string(static_cast<std::size_t>(c.from), '2'));
    run(std::string(c.key) + "zip<enter>");
    const int at = static_cast<int>(std::distance(ctx.list.head(), ctx.list.cursor));
    EXPECT_EQ(at, c.found < 0 ? c.from : c.found);
    EXPECT_EQ(rowText(25), c.found < 0 ? "ZIP NOT found!" : "ZIP found!");
  }
}

TEST_F(SearchListTest, ThePromptOffersTheRememberedTextUpperCasedAndCutTo12) {
  setList(files(3));
  run("<c-f>abcdefghijklmnop<enter>");
  EXPECT_EQ(ctx.searchText, "ABCDEFGHIJKL");
  keyboard.snapshots.clear();
  run("<c-d>x<enter>");
  // The screen the editor's first key met.
  ASSERT_GE(keyboard.snapshots.size(), 2u);
  // Snapshot 0 is the loop waiting for <c-d>; snapshot 1 is the editor waiting for its first key.
  const ScreenModel& asking = keyboard.snapshots[1];
  EXPECT_EQ(asking.rowText(25).substr(0, 41), "Enter string to search for: ABCDEFGHIJKL ");
  EXPECT_EQ(asking.cursorRow(), 25);
  // The prompt is 28 characters long, so the cursor stands on the first letter of the offered
  // text, and the x replaces the A there.
  EXPECT_EQ(asking.cursorColumn(), 29);
  EXPECT_EQ(ctx.searchText, "XBCDEFGHIJKL") << "typing starts over the offered text";
}

TEST_F(SearchListTest, AnEmptyTextMatchesNothing) {
  // The blank text line and the empty description would match an empty text in a plain substring
  // search, so the command has to treat it as a case of its own.
  setList({"P|A.ZIP|1|a", "T|", "T| ", "P|B.ZIP|1|"});
  run("<c-b><enter>");
  EXPECT_EQ(rowText(25), " NOT found!");
  EXPECT_EQ(cursorEntry(), "P|A.ZIP|1|a @1");
  ctx.searchText = "ZIP";
  // The editor starts on the first character, so three deletes empty the offered ZIP. The empty
  // text is then remembered in its place.
  run("<c-b><del><del><del><enter>");
  EXPECT_EQ(ctx.searchText, "");
  EXPECT_EQ(rowText(25), " NOT found!");
}

// Characters outside 32 to 126 are typed quoted (^Q).
TEST_F(SearchListTest, OnlyAToZAreFoldedAndTabsAreCharactersLikeAnyOther) {
  // The bytes \x90 and \x82 are 144 and 130. Their entries differ in this letter and in the case
  // of the ASCII letters, and only the latter may be ignored.
  setList({"T|top", "P|CAF\x90.ZIP|1|upper", "P|caf\x82.zip|1|lower", "P|TAB.ZIP|1|col1\tcol2"});
  run("<c-f>caf<c-q><130><enter>");
  EXPECT_EQ(cursorName(), "caf\x82.zip") << "130 is not the lower case of 144";
  EXPECT_EQ(rowText(25), "CAF\x82 found!");
  // The 7 goes back to the top first, because CAF\x90.ZIP lies above the entry just found. The
  // four characters typed replace all four of the remembered text.
  run("7<c-f>caf<c-q><144><enter>");
  EXPECT_EQ(cursorName(), "CAF\x90.ZIP");
  run("7<c-d><c-q><tab>COL2<enter>");
  EXPECT_EQ(cursorName(), "TAB.ZIP");
  EXPECT_EQ(ctx.searchText, "\tCOL2");
}

TEST_F(SearchListTest, TheTextIsKeptWhenAnotherAreaIsLoaded) {
  fixture::TempDir area;
  fixture::makeFiles(area.path(), {{"OTHER.ZIP", 10}});
  setList(files(3));
  run("<c-f>n02<enter>");
  ctx.list.clear();
  // The path is set after the old list is cleared and before loadArea(), which reads the area
  // named there.
  ctx.list.areaPath = area.dirText();
  loadArea(ctx);
  ShowListAt(console, ctx.list);
  run("<c-f><enter>");
  EXPECT_EQ(ctx.searchText, "N02");
  EXPECT_EQ(rowText(25), "N02 NOT found!");
}

// Where the match is shown, on a screen of 25 rows and on a taller one: row 10
// (or its own row among the first nine) whatever the window's height.
class SearchRowsTest : public SearchListTest, public ::testing::WithParamInterface<Layout> {
 protected:
  // Resizes the console before the test body sets a list, so that the list is laid out for the new
  // height from the start.
  SearchRowsTest() { console.resize(GetParam()); }
};

TEST_P(SearchRowsTest, TheMatchIsOnRowTenOrItsOwnRow) {
  const int height = GetParam().windowHeight();
  const auto name = [](int n) {
    return std::string("N") + (n < 10 ? "0" : "") + std::to_string(n) + ".ZIP";
  };
  struct Case {
    const char* start;  // moves before the search
    const char* text;
    int found;  // 0: not found, the cursor stays
    int row;
    int top;
  };
  for (const Case c :
       {Case{"", "n05", 5, 5, 1}, Case{"", "n10", 10, 10, 1}, Case{"", "n11", 11, 10, 2},
        Case{"", "n60", 60, 10, 51}, Case{"3", "n59", 59, 10, 50},
        Case{"1", "n03", 0, height, 60 - height + 1}}) {
    // In the last case the 1 puts N60 on the bottom row, so the top entry is 60 - height + 1,
    // which is 38 for a window of 23 rows. The names are at or above that cursor, so N03 is not
    // found.
    SCOPED_TRACE(std::string(c.start) + " " + c.text);
    setList(files(60));
    run(c.start);
    const std::string before = cursorName();
    run(std::string("<c-f>") + c.text + "<enter>");
    EXPECT_EQ(cursorName(), c.found > 0 ? name(c.found) : before);
    EXPECT_EQ(ctx.list.cursorRow, c.row);
    EXPECT_EQ(topName(), name(c.top));
    // Names are seven characters long, so the eight characters compared are the cursor mark and
    // the whole name.
    EXPECT_EQ(rowText(c.row).substr(0, 8), ">" + cursorName().substr(0, 7));
    EXPECT_EQ(consistency(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, SearchRowsTest,
                         ::testing::Values(Layout{25, 80}, Layout{40, 120}),
                         [](const auto& size) { return "Rows" + std::to_string(size.param.rows); });

}  // namespace
}  // namespace pyx
