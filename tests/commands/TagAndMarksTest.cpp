// The blank, F and L: tags and the marks of the range S and T sort, which
// FILES.BBS never holds.
#include "commands/TagAndMarks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

// Three kinds of entry: a text line, two listed files and an orphan. Four rows in all, so a cursor
// sent to the end stands at @4.
const Rows kList = {"T| Uploads", "P|ONE.ZIP|2048|first", "P|TWO.ZIP|4096|second", "O|NEW.ZIP|100"};

class TagAndMarksTest : public testing::CommandFixture {
 protected:
  void SetUp() override { setList(kList); }
};

TEST_F(TagAndMarksTest, BlankFlipsTheTagAndMovesDown) {
  struct Case {
    const char* keys;
    Rows entries;
    std::string cursor;
  };
  // A star in front of a row stands for its tag. In the second case the blank tags row 1 and moves
  // to row 2, 8 goes back up, and the second blank clears the tag and moves down again: the list
  // is as it began, the cursor at @2.
  const Case cases[] = {
      {"<space>", {"*T| Uploads", kList[1], kList[2], kList[3]}, "P|ONE.ZIP|2048|first @2"},
      {"<space>8<space>", kList, "P|ONE.ZIP|2048|first @2"},
      {"<space><space>",
       {"*T| Uploads", "*" + kList[1], kList[2], kList[3]},
       "P|TWO.ZIP|4096|second @3"},
      // On the last entry the tag flips and the cursor stays.
      {"1<space>", {kList[0], kList[1], kList[2], "*" + kList[3]}, "*O|NEW.ZIP|100 @4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Tags would carry over from the case before, so each one starts on a fresh list.
    setList(kList);
    run(c.keys);
    EXPECT_EQ(describe(), c.entries);
    EXPECT_EQ(cursorEntry(), c.cursor);
    EXPECT_FALSE(ctx.list.modified) << "tags are never written";
    EXPECT_EQ(consistency(), "");
  }
}

TEST_F(TagAndMarksTest, TheCursorMarkOfATaggedEntryIsABlinking175) {
  run("1<space>");
  EXPECT_EQ(console.screen().cell(4, 1).ch, 175);
  // 143 is 128 + 15: the blink bit over bright white on black.
  EXPECT_EQ(console.screen().cell(4, 1).attribute, testing::Attr(143));
}

TEST_F(TagAndMarksTest, FAndLSetTheMarksOnly) {
  // 2 steps down to the second entry, where f sets the first mark; 1 goes to the last entry for L.
  // Either case of the letter works.
  run("2f1L");
  EXPECT_EQ(ctx.list.markFirst, std::next(ctx.list.head()));
  EXPECT_EQ(ctx.list.markLast, ctx.list.last());
  EXPECT_EQ(describe(), kList);
  EXPECT_FALSE(ctx.list.modified);
}

}  // namespace
}  // namespace pyx
