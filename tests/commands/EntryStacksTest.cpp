// The push and kill stacks through the list view's keys: , < . > K U ; : [ ] { }.
#include "commands/EntryStacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "screen/Layout.h"
#include "support/BlockModel.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

class EntryStacksTest : public testing::CommandFixture {
 protected:
  // Entries "T|1" to "T|n", plus files where asked.
  static Rows numbered(int n) {
    Rows rows;
    for (int i = 1; i <= n; ++i) rows.push_back("T|" + std::to_string(i));
    return rows;
  }
  void expectConsistent() { EXPECT_EQ(consistency(), "") << ::testing::PrintToString(describe()); }
  std::size_t indexOf(EntryRef entry) {
    return static_cast<std::size_t>(std::distance(ctx.list.head(), entry));
  }
};

TEST_F(EntryStacksTest, NothingOnAOneEntryListOrFromAnEmptyStack) {
  setList({"P|ONLY.ZIP|10|the only one"});
  // K and the two push keys must leave a lone entry alone, as the list keeps at least one; the
  // others find both stacks empty. "<lt>" stands for the "<" key, since a plain "<" opens a key
  // name.
  run("K<lt>,U.>;:[]{}");
  EXPECT_EQ(describe(), (Rows{"P|ONLY.ZIP|10|the only one"}));
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(ctx.list.fileCount, 1u);
}

TEST_F(EntryStacksTest, KillOnTheFirstEntryMakesTheSecondHeadTopAndCursor) {
  setList({"P|A.ZIP|100|a", "P|B.ZIP|200|b", "T|c"});
  run("K");
  EXPECT_EQ(describe(), (Rows{"P|B.ZIP|200|b", "T|c"}));
  EXPECT_EQ(cursorEntry(), "P|B.ZIP|200|b @1");
  EXPECT_EQ(ctx.list.top, ctx.list.head());
  EXPECT_EQ(ctx.list.fileCount, 1u);
  EXPECT_EQ(ctx.list.totalBytes, 200);
  EXPECT_TRUE(ctx.list.modified);
  expectConsistent();
}

// There is nothing below to move up and no scrolled-off entry to bring in, so the cursor goes to
// row 4 and row 5 turns blank.
TEST_F(EntryStacksTest, KillOnTheLastEntryOfAWindowThatFitsMovesTheCursorUp) {
  setList(numbered(5));
  run("1K");
  EXPECT_EQ(cursorEntry(), "T|4 @4");
  EXPECT_EQ(rowText(5), "");
  expectConsistent();
}

TEST_F(EntryStacksTest, KillOnTheLastEntryOfAScrolledWindowKeepsTheCursorRow) {
  setList(numbered(30));
  run("1K");  // entries 8 to 30 shown, the cursor on 30, row 23
  EXPECT_EQ(cursorEntry(), "T|29 @23");
  // 29 entries are left and 23 rows are shown, so the window starts at 29 - 23 + 1 = 7.
  EXPECT_EQ(rowText(1), " 7") << "the window shows one more entry at the top";
  expectConsistent();
}

// The window's top is the entry being killed, so it has to pass to the next one; otherwise it
// would refer to an entry outside the list.
TEST_F(EntryStacksTest, KillInTheMiddleOnTheTopRowMovesTheTopWithIt) {
  setList(numbered(30));
  run("3");  // PageDown: entries 23 to 30, cursor on 23 at row 1
  ASSERT_EQ(cursorEntry(), "T|23 @1");
  run("K");
  EXPECT_EQ(cursorEntry(), "T|24 @1");
  EXPECT_EQ(rowText(1), ">24");
  expectConsistent();
}

TEST_F(EntryStacksTest, KillThenUnkillGivesTheListBack) {
  const Rows rows = {"T| header", "P|A.ZIP|100|a", "O|NEW.ZIP|50", "F|GONE.ZIP|gone",
                     "P|B.ZIP|7|b"};
  for (const char* moves : {"", "2", "22", "222"}) {
    SCOPED_TRACE(moves);
    setList(rows);
    run(moves);
    const std::string before = cursorEntry();
    // K leaves the cursor on the next entry and U inserts before the cursor, which together
    // restore the old order and row.
    run("KU");
    EXPECT_EQ(describe(), rows);
    EXPECT_EQ(cursorEntry(), before);
    EXPECT_EQ(ctx.list.fileCount, 3u);
    EXPECT_EQ(ctx.list.totalBytes, 157);
    expectConsistent();
  }
  // On the last entry the cursor goes up, so U puts it back before that one.
  setList(rows);
  run("1KU");
  EXPECT_EQ(describe(),
            (Rows{"T| header", "P|A.ZIP|100|a", "O|NEW.ZIP|50", "P|B.ZIP|7|b", "F|GONE.ZIP|gone"}));
}

TEST_F(EntryStacksTest, PushThenPopAfterSwapsNeighbours) {
  setList({"T|a", "T|b", "T|c"});
  // The push takes a and leaves the cursor on b; > then puts a behind b without moving the cursor.
  run(",>");
  EXPECT_EQ(describe(), (Rows{"T|b", "T|a", "T|c"}));
  EXPECT_EQ(cursorEntry(), "T|b @1");
  expectConsistent();
}

TEST_F(EntryStacksTest, PopBeforeOnTheTopRowOfAScrolledWindow) {
  setList(numbered(30));
  // 29 entries remain, 2 to 30, and PageDown moves on by 22, from 2 to 24.
  run("<lt>3");  // push 1, then PageDown: cursor on 24, row 1
  ASSERT_EQ(cursorEntry(), "T|24 @1");
  run(".");
  EXPECT_EQ(cursorEntry(), "T|1 @1");
  EXPECT_EQ(rowText(1), ">1");
  EXPECT_EQ(rowText(2), " 24");
  expectConsistent();
}

TEST_F(EntryStacksTest, PopAfterTheLastEntryMakesItTheLastOne) {
  setList(numbered(4));
  run("<lt>1>1");
  EXPECT_EQ(describe(), (Rows{"T|2", "T|3", "T|4", "T|1"}));
  EXPECT_EQ(cursorEntry(), "T|1 @4") << "End reaches the popped entry";
  expectConsistent();
}

// A mark refers to an entry of the list, so it must be reset to none() when that entry goes to a
// stack. Both marks are set on the same entry to check both in one kill.
TEST_F(EntryStacksTest, MarksOnAnEntryThatLeavesAreGone) {
  setList(numbered(4));
  run("2FL");
  ASSERT_EQ(ctx.list.markFirst, ctx.list.cursor);
  run("K");
  EXPECT_EQ(ctx.list.markFirst, ctx.list.none());
  EXPECT_EQ(ctx.list.markLast, ctx.list.none());
  run("U");
  EXPECT_EQ(ctx.list.markFirst, ctx.list.none()) << "a popped entry does not take its mark back";
}

// The name is compared with its case. Of the three files two count, with 40 + 5 = 45 bytes:
// killing FILES.BBS changes neither number, killing files.bbs leaves 1 and 5, and the two U's must
// apply the same rule on the way back.
TEST_F(EntryStacksTest, OnlyAnEntryNamedExactlyFilesBbsIsNotCounted) {
  setList({"O|FILES.BBS|300", "O|files.bbs|40", "P|A.ZIP|5|a"});
  ASSERT_EQ(ctx.list.fileCount, 2u);
  run("K");
  EXPECT_EQ(ctx.list.fileCount, 2u);
  EXPECT_EQ(ctx.list.totalBytes, 45);
  run("K");
  EXPECT_EQ(ctx.list.fileCount, 1u);
  EXPECT_EQ(ctx.list.totalBytes, 5);
  run("UU");
  EXPECT_EQ(ctx.list.fileCount, 2u);
  EXPECT_EQ(ctx.list.totalBytes, 45);
}

TEST_F(EntryStacksTest, ShowingAndTurningTheRings) {
  setList({"P|ONE.ZIP|1|first", "P|TWO.ZIP|2|second", "P|THREE.ZIP|3|third", "T|rest"});
  run(",,,");
  // The name of the entry drawn on row 25.
  const auto shown = [&](std::string_view keys) {
    run(keys);
    const std::string row = rowText(25);
    return row.substr(1, row.find(' ', 1) - 1);
  };
  EXPECT_EQ(shown(";"), "THREE.ZIP") << "the newest first";
  EXPECT_EQ(shown("["), "TWO.ZIP");
  EXPECT_EQ(shown("["), "ONE.ZIP");
  EXPECT_EQ(shown("["), "THREE.ZIP") << "the ring closes";
  EXPECT_EQ(shown("]"), "ONE.ZIP");
  // The head shown is the one the next pop takes.
  run(".");
  EXPECT_EQ(cursorEntry(), "P|ONE.ZIP|1|first @1");
  run(":");
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "the kill stack is empty: row 25 keeps the path";
  // The first K takes "rest" and puts the cursor back on ONE.ZIP. The second finds a single entry
  // and does nothing, so the ring holds one entry and turning it shows "rest" again.
  run("2K2K{");
  EXPECT_TRUE(rowText(25).starts_with(" rest")) << rowText(25);
}

TEST_F(EntryStacksTest, TheStackHeadStaysOnRow25UntilTheNextKey) {
  setList({"P|A.ZIP|1|a", "T|b"});
  keyboard.snapshots.clear();
  run(",;2");
  // Snapshots are taken before each key: after ";" row 25 shows the head.
  ASSERT_GE(keyboard.snapshots.size(), 3u);
  EXPECT_EQ(keyboard.snapshots[2].rowText(25).substr(0, 8), " A.ZIP  ");
  EXPECT_EQ(rowText(25), "C:\\AREA\\") << "the next pass repaints the path";
}

// The stack gives 4, 3, 2. With > the cursor stays on 6 and each entry goes in right behind it,
// ahead of the one before; with . the cursor moves to the popped entry and the next goes in before
// that. Either way 2, 3, 4 stand in order again.
TEST_F(EntryStacksTest, APushedRunComesBackInItsOrder) {
  setList(numbered(8));
  run("2,,,");  // push 2, 3, 4
  run("2>");    // onto 6: 1 5 6 [4]...
  run(">>");
  EXPECT_EQ(describe(), (Rows{"T|1", "T|5", "T|6", "T|2", "T|3", "T|4", "T|7", "T|8"}));
  setList(numbered(8));
  run("2,,,2...");
  EXPECT_EQ(describe(), (Rows{"T|1", "T|5", "T|2", "T|3", "T|4", "T|6", "T|7", "T|8"}));
}

TEST_F(EntryStacksTest, UnkillAfterWritingHasNothingToBringBack) {
  // W writes a real FILES.BBS, so this test needs a directory of its own.
  fixture::TempDir area;
  setList({"P|A.ZIP|1|a", "T|b", "T|c"}, area.dirText());
  run("2Kwy");
  EXPECT_TRUE(ctx.list.killStack.empty());
  run("U");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|1|a", "T|c"}));
}

// Random keys of the stacks and the moves never break the list: the counters,
// the links and the view always agree with it, and no entry is lost.
TEST_F(EntryStacksTest, RandomKeysKeepTheListWhole) {
  std::mt19937 random(11);
  const std::string keys = ",<.>KU;:[]{}2288791312 ";
  for (int round = 0; round < 40; ++round) {
    Rows rows;
    const int n = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) {
      switch (random() % 4) {
        case 0:
          rows.push_back("T|t" + std::to_string(i));
          break;
        case 1:
          rows.push_back("P|P" + std::to_string(i) + ".ZIP|" + std::to_string(i * 10) + "|d");
          break;
        case 2:
          rows.push_back(i % 5 == 0 ? "O|FILES.BBS|99" : "O|O" + std::to_string(i) + ".ZIP|7");
          break;
        default:
          rows.push_back("F|F" + std::to_string(i) + ".ZIP|off");
      }
    }
    setList(rows);
    std::string typed;
    for (int k = 0; k < 60; ++k) typed += keys[random() % keys.size()];
    for (const char key : typed) {
      run(key == '<' ? "<lt>" : std::string(1, key));
      ASSERT_EQ(consistency(), "") << "after " << typed;
    }
    const std::size_t held =
        ctx.list.entryCount() + ctx.list.pushStack.entryCount() + ctx.list.killStack.entryCount();
    EXPECT_EQ(held, rows.size()) << "after " << typed;
  }
}

// A file's block is one item: K and the push keys take the file with the
// lines that continue its description, U and the pops put them back whole,
// and the stack shows the file.
TEST_F(EntryStacksTest, AFilesBlockIsOneItem) {
  const Rows rows = {"T|===== Games =====",
                     "P|A.ZIP|100|a",
                     "T|   | a more",
                     "T|\t\ta last",
                     "P|B.ZIP|7|b",
                     "T|   + b more",
                     "T|",
                     "P|C.ZIP|5|c"};
  setList(rows);
  run("2K");
  EXPECT_EQ(describe(),
            (Rows{"T|===== Games =====", "P|B.ZIP|7|b", "T|   + b more", "T|", "P|C.ZIP|5|c"}));
  EXPECT_EQ(cursorEntry(), "P|B.ZIP|7|b @2");
  EXPECT_EQ(ctx.list.fileCount, 2u);
  EXPECT_EQ(ctx.list.totalBytes, 12);
  EXPECT_EQ(ctx.list.killStack.size(), 1u);
  EXPECT_EQ(ctx.list.killStack.entryCount(), 3u);
  run(":");
  EXPECT_TRUE(rowText(25).starts_with(" A.ZIP ")) << rowText(25);
  run("U");
  EXPECT_EQ(describe(), rows);
  EXPECT_EQ(cursorEntry(), "P|A.ZIP|100|a @2");
  EXPECT_EQ(ctx.list.fileCount, 3u);
  EXPECT_EQ(ctx.list.totalBytes, 112);
  expectConsistent();

  // The last block: the cursor goes to the line above it.
  setList(rows);
  run("1K");
  EXPECT_EQ(cursorEntry(), "T| @7");
  run("<lt>");  // the empty line alone
  EXPECT_EQ(cursorEntry(), "T|   + b more @6");
  run(";");
  EXPECT_EQ(rowText(25), "") << "a stacked empty line shows as one";
  expectConsistent();
}

// K on a line of a description takes that line alone, as E, I and A act on
// the one entry; the lines after it stay with their file.
TEST_F(EntryStacksTest, KillOnALineOfADescriptionTakesThatLineAlone) {
  setList({"P|A.ZIP|100|a", "T|   | a more", "T|   | a last", "P|B.ZIP|7|b"});
  run("2K");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|100|a", "T|   | a last", "P|B.ZIP|7|b"}));
  EXPECT_EQ(cursorEntry(), "T|   | a last @2");
  run("U");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|100|a", "T|   | a more", "T|   | a last", "P|B.ZIP|7|b"}));
  expectConsistent();
}

// A popped block goes between blocks, so that it takes no other file's
// lines for its own and parts none from its file; a popped text line goes
// where the cursor is.
TEST_F(EntryStacksTest, APoppedBlockGoesBetweenBlocks) {
  const Rows rows = {"P|A.ZIP|1|a", "T|   a more", "P|B.ZIP|2|b",
                     "T|   b more", "T|   b last", "T|end"};
  struct Case {
    const char* keys;
    Rows after;
    const char* cursor;
  };
  for (const Case& c : std::vector<Case>{
           // A's block above the cursor on a line of B's: above B.
           {",2.", rows, "P|A.ZIP|1|a @1"},
           {",22.", rows, "P|A.ZIP|1|a @1"},
           // Below the cursor on a line of B's: below B's last line.
           {",2>",
            {"P|B.ZIP|2|b", "T|   b more", "T|   b last", "P|A.ZIP|1|a", "T|   a more", "T|end"},
            "T|   b more @2"},
           // A line alone goes where the cursor is: into A's description
           // again, or within B's.
           {"2,8>", rows, "P|A.ZIP|1|a @1"},
           {"222,2.",
            {"P|A.ZIP|1|a", "T|   a more", "P|B.ZIP|2|b", "T|   b last", "T|   b more", "T|end"},
            "T|   b more @5"}}) {
    SCOPED_TRACE(c.keys);
    setList(rows);
    run(c.keys);
    EXPECT_EQ(describe(), c.after);
    EXPECT_EQ(cursorEntry(), c.cursor);
    expectConsistent();
  }
}

TEST_F(EntryStacksTest, ABlockThatIsTheWholeListStays) {
  const Rows rows = {"P|ONLY.ZIP|10|the only file", "T|   and its description", "T|   in two"};
  setList(rows);
  run("K<lt>,");
  EXPECT_EQ(describe(), rows);
  EXPECT_FALSE(ctx.list.modified);
  run("2K");
  EXPECT_EQ(describe(), (Rows{"P|ONLY.ZIP|10|the only file", "T|   in two"}))
      << "a line of it can go";
}

// K of a file's block keeps the file it saw with the item: the next W writes
// the list without the block and erases that file, and no other.
TEST_F(EntryStacksTest, AKilledBlocksFileIsErasedByTheNextWrite) {
  fixture::TempDir area;
  // Dated as the entries are, so that K finds the files they show.
  const DateTime day{1995, 6, 1, 0, 0, 0};
  fixture::makeFiles(area.path(), {{"A.ZIP", 100, day}, {"B.ZIP", 7, day}});
  setList({"P|A.ZIP|100|a", "T|   | a more", "P|B.ZIP|7|b", "T|   + b more"}, area.dirText());
  run("Kwy");
  EXPECT_FALSE(fixture::fs::exists(area.path() / "A.ZIP"));
  EXPECT_TRUE(fixture::fs::exists(area.path() / "B.ZIP"));
  EXPECT_EQ(fixture::readBytes(area.path() / "FILES.BBS"), "B.ZIP         b\r\n   + b more\r\n");
  EXPECT_TRUE(ctx.list.killStack.empty());
}

// Random keys of the stacks and the cursor on lists of blocks, against a
// direct model of the list, the two rings and the cursor: every item a whole
// block, the counters, the links and the view right after every key.
class StackModel {
 public:
  explicit StackModel(Rows rows) : rows_(std::move(rows)) {}

  void key(char k) {
    const std::size_t n = rows_.size();
    switch (k) {
      case '2':
        cursor_ = std::min(cursor_ + 1, n - 1);
        break;
      case '8':
        cursor_ = cursor_ == 0 ? 0 : cursor_ - 1;
        break;
      case '1':
        cursor_ = n - 1;
        break;
      case '7':
        cursor_ = 0;
        break;
      case ',':
      case '<':
        push(pushRing_);
        break;
      case 'K':
        push(killRing_);
        break;
      case '.':
        pop(pushRing_, true);
        break;
      case '>':
        pop(pushRing_, false);
        break;
      case 'U':
        pop(killRing_, true);
        break;
      case '[':
        rotatePrev(pushRing_);
        break;
      case ']':
        rotateNext(pushRing_);
        break;
      case '{':
        rotatePrev(killRing_);
        break;
      case '}':
        rotateNext(killRing_);
        break;
      default:
        break;
    }
  }

  const Rows& rows() const { return rows_; }
  std::size_t cursor() const { return cursor_; }
  // Each item's rows, from the head's `next` (the oldest) round to the head.
  static std::vector<Rows> items(const EntryStack& stack) {
    std::vector<Rows> out;
    for (const Entries& item : stack.items()) out.push_back(testing::describeEntries(item));
    return out;
  }
  const std::vector<Rows>& pushRing() const { return pushRing_; }
  const std::vector<Rows>& killRing() const { return killRing_; }

 private:
  std::size_t blockStart(std::size_t i) const { return testing::blockOwners(rows_)[i]; }
  std::size_t blockEnd(std::size_t start) const {
    const std::vector<std::size_t> owners = testing::blockOwners(rows_);
    std::size_t end = start + 1;
    if (!testing::isFileRow(rows_[start])) return end;
    while (end < rows_.size() && owners[end] == start) ++end;
    return end;
  }

  void push(std::vector<Rows>& ring) {
    const std::size_t end = blockEnd(cursor_);
    if (cursor_ == 0 && end == rows_.size()) return;
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(cursor_);
    ring.emplace_back(first, rows_.begin() + static_cast<std::ptrdiff_t>(end));
    rows_.erase(first, rows_.begin() + static_cast<std::ptrdiff_t>(end));
    if (end == rows_.size() + ring.back().size()) cursor_ = cursor_ - 1;
  }

  void pop(std::vector<Rows>& ring, bool before) {
    if (ring.empty()) return;
    const Rows item = ring.back();
    ring.pop_back();
    std::size_t at = 0;
    if (!testing::isFileRow(item.front())) {
      at = before ? cursor_ : cursor_ + 1;
    } else {
      const std::size_t start = blockStart(cursor_);
      at = before ? start : blockEnd(start);
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), item.begin(), item.end());
    if (before) {
      cursor_ = at;
    } else if (at <= cursor_) {
      cursor_ += item.size();
    }
  }

  static void rotatePrev(std::vector<Rows>& ring) {
    if (ring.size() < 2) return;
    std::rotate(ring.begin(), ring.end() - 1, ring.end());
  }
  static void rotateNext(std::vector<Rows>& ring) {
    if (ring.size() < 2) return;
    std::rotate(ring.begin(), ring.begin() + 1, ring.end());
  }

  Rows rows_;
  std::size_t cursor_ = 0;
  std::vector<Rows> pushRing_;
  std::vector<Rows> killRing_;
};

TEST_F(EntryStacksTest, RandomKeysOnBlocksAsTheDirectModelDoes) {
  std::mt19937 random(23);
  const std::string keys = ",<.>KU[]{}28172222888";
  for (int round = 0; round < 150; ++round) {
    const Rows rows = testing::randomBlockList(random, 1 + static_cast<int>(random() % 12));
    setList(rows);
    StackModel model(describe());
    std::string typed;
    for (int k = 0; k < 80; ++k) {
      const char key = keys[random() % keys.size()];
      typed += key;
      run(key == '<' ? "<lt>" : std::string(1, key));
      model.key(key);
      ASSERT_EQ(describe(), model.rows()) << "after " << typed;
      ASSERT_EQ(indexOf(ctx.list.cursor), model.cursor()) << "after " << typed;
      ASSERT_EQ(StackModel::items(ctx.list.pushStack), model.pushRing()) << "after " << typed;
      ASSERT_EQ(StackModel::items(ctx.list.killStack), model.killRing()) << "after " << typed;
      ASSERT_EQ(consistency(), "") << "after " << typed;
    }
  }
}

// The cursor's rows when an entry is taken out or put back, on a screen of 25
// rows and on a taller one: the window's height takes the place of 23.
class StackRowsTest : public EntryStacksTest, public ::testing::WithParamInterface<Layout> {
 protected:
  StackRowsTest() { console.resize(GetParam()); }
  int height() const { return GetParam().windowHeight(); }
  static std::string at(int entry, int row) {
    return "T|" + std::to_string(entry) + " @" + std::to_string(row);
  }
};

TEST_P(StackRowsTest, KillOnTheLastEntryOfAWindowThatFitsMovesTheCursorUp) {
  setList(numbered(height()));
  run("1K");
  EXPECT_EQ(cursorEntry(), at(height() - 1, height() - 1));
  EXPECT_EQ(rowText(height()), "");
  expectConsistent();
}

TEST_P(StackRowsTest, KillOnTheLastEntryOfAScrolledWindowKeepsTheCursorRow) {
  setList(numbered(height() + 7));
  run("1K");  // entries 8 on shown, the cursor on the last, on the window's last row
  EXPECT_EQ(cursorEntry(), at(height() + 6, height()));
  EXPECT_EQ(rowText(1), " 7") << "the window shows one more entry at the top";
  expectConsistent();
}

TEST_P(StackRowsTest, KillOnTheTopRowOfAPageMovesTheTopWithIt) {
  setList(numbered(height() + 7));
  run("3");  // PageDown by the window's height less one
  ASSERT_EQ(cursorEntry(), at(height(), 1));
  run("K");
  EXPECT_EQ(cursorEntry(), at(height() + 1, 1));
  EXPECT_EQ(rowText(1), ">" + std::to_string(height() + 1));
  expectConsistent();
}

TEST_P(StackRowsTest, PopBeforeOnTheTopRowOfAScrolledWindow) {
  setList(numbered(height() + 7));
  run("<lt>3");  // push 1, then PageDown
  ASSERT_EQ(cursorEntry(), at(height() + 1, 1));
  run(".");
  EXPECT_EQ(cursorEntry(), at(1, 1));
  EXPECT_EQ(rowText(2), " " + std::to_string(height() + 1));
  expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Heights, StackRowsTest, ::testing::Values(Layout{25, 80}, Layout{40, 120}),
                         [](const auto& size) { return "Rows" + std::to_string(size.param.rows); });

}  // namespace
}  // namespace pyx
