// F, L, S and T: the marked range sorted by name or by date, and the sort held
// against the exchange of neighbours that defines its result.
#include "commands/SortRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/DosDate.h"
#include "screen/ListView.h"
#include "support/BlockModel.h"
#include "support/CommandFixture.h"
#include "text/Strings.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

class SortRangeTest : public testing::CommandFixture {
 protected:
  // Turns a reference into a position, so that a mark can be compared before and after a sort.
  std::size_t indexOf(EntryRef entry) {
    return static_cast<std::size_t>(std::distance(ctx.list.head(), entry));
  }
  void expectConsistent() { EXPECT_EQ(consistency(), "") << ::testing::PrintToString(describe()); }
};

TEST_F(SortRangeTest, NothingWithoutTwoMarks) {
  const Rows rows = {"P|B.ZIP|1|b", "P|A.ZIP|2|a", "T|text"};
  // Each string leaves fewer than two entries marked: no mark, one mark, or both on the same
  // entry. B.ZIP stands above A.ZIP, so a sort by name would show in the order. A sort by date
  // would show only in the modified flag, as the dates are equal.
  for (const char* keys : {"st", "Fst", "Lst", "2Lst", "FLst", "F2L8Lst"}) {
    SCOPED_TRACE(keys);
    setList(rows);
    run(keys);
    EXPECT_EQ(describe(), rows);
    EXPECT_FALSE(ctx.list.modified);
  }
}

TEST_F(SortRangeTest, ABlockBetweenTwoHeadersInEitherDirection) {
  const Rows rows = {"T|-- Games --", "P|WOLF3D.ZIP|2|wolf", "T|  continued", "P|DOOM1.ZIP|4|doom",
                     "O|ABC.ZIP|9",   "F|TETRIS.ZIP|gone",   "T|-- Tools --"};
  setList(rows);
  run("2F2222Ls");
  EXPECT_EQ(describe(),
            (Rows{"T|-- Games --", "O|ABC.ZIP|9", "P|DOOM1.ZIP|4|doom", "F|TETRIS.ZIP|gone",
                  "P|WOLF3D.ZIP|2|wolf", "T|  continued", "T|-- Tools --"}))
      << "ascending, the continued description with its file";
  EXPECT_TRUE(ctx.list.modified);
  expectConsistent();

  setList(rows);
  run("2L2222Fs");
  EXPECT_EQ(describe(),
            (Rows{"T|-- Games --", "P|WOLF3D.ZIP|2|wolf", "T|  continued", "F|TETRIS.ZIP|gone",
                  "P|DOOM1.ZIP|4|doom", "O|ABC.ZIP|9", "T|-- Tools --"}))
      << "L above F: descending from top to bottom, each block in its own order";
  expectConsistent();
}

// The range takes in whole blocks: the block of a file between the marks
// comes whole, lines below the far mark included, and lines at its start
// that continue a file above it stay.
TEST_F(SortRangeTest, TheRangeIsWidenedToWholeBlocks) {
  const Rows rows = {"P|Z.ZIP|1|z",   "T|   | z more", "T|   | z last",
                     "P|M.ZIP|2|m",   "T|\t\tm more",  "P|C.ZIP|3|c",
                     "T|   + c more", "T|   + c last", "T|===== Next ====="};
  struct Case {
    const char* keys;
    Rows sorted;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {"22F222Ls",
            {"P|Z.ZIP|1|z", "T|   | z more", "T|   | z last", "P|C.ZIP|3|c", "T|   + c more",
             "T|   + c last", "P|M.ZIP|2|m", "T|\t\tm more", "T|===== Next ====="},
            "from Z's last line to C's first: Z's lines stay, C's come whole"},
           {"2F22222Ls",
            {"P|Z.ZIP|1|z", "T|   | z more", "T|   | z last", "P|C.ZIP|3|c", "T|   + c more",
             "T|   + c last", "P|M.ZIP|2|m", "T|\t\tm more", "T|===== Next ====="},
            "marks on continuation lines at both ends"},
           {"F2222222Ls",
            {"P|C.ZIP|3|c", "T|   + c more", "T|   + c last", "P|M.ZIP|2|m", "T|\t\tm more",
             "P|Z.ZIP|1|z", "T|   | z more", "T|   | z last", "T|===== Next ====="},
            "the whole list but the header"},
           {"22L222Fs", rows,
            "L above F: descending, and Z's lines stay rather than go to the F end"},
           {"2F2Ls", rows, "both marks within one file's description: nothing moves"}}) {
    SCOPED_TRACE(c.keys);
    setList(rows);
    run(c.keys);
    EXPECT_EQ(describe(), c.sorted) << c.why;
    EXPECT_TRUE(ctx.list.modified);
    expectConsistent();
  }
}

// A tag goes with its file, so that a mass copy afterwards takes the files
// the sysop tagged; the cursor's row and the marks' positions stay.
TEST_F(SortRangeTest, TagsGoWithTheirEntries) {
  setList({"*P|C.ZIP|1|c", "T|   c more", "P|B.ZIP|2|b", "P|A.ZIP|3|a", "*T|   a more"});
  run("F2222L88");
  run("s");
  EXPECT_EQ(describe(),
            (Rows{"P|A.ZIP|3|a", "*T|   a more", "P|B.ZIP|2|b", "*P|C.ZIP|1|c", "T|   c more"}));
  EXPECT_EQ(cursorEntry(), "P|B.ZIP|2|b @3");
  EXPECT_EQ(indexOf(ctx.list.markFirst), 0u);
  EXPECT_EQ(indexOf(ctx.list.markLast), 4u);
}

// Names compare whole and upper-cased, as FILES.BBS spells them: an orphan's
// name in lower case sorts with its upper-case neighbours.
TEST_F(SortRangeTest, NamesInByteOrderWithPrefixesAndTheEmptyNameFirst) {
  setList({"P|b.zip|1|", "P|\x82T\xC9.ZIP|1|", "P|ABC|1|", "P|AB|1|", "P|1.ZIP|1|", "T|text",
           "P|B|1|", "P|ABC|2|second ABC", "O|A.ZIP|1", "P|ABCDEFGHIJKLMN.ZIP|1|",
           "P|ABCDEFGHIJKLM.ZIP|1|"});
  run("F<end>Ls");
  EXPECT_EQ(describe(),
            (Rows{"T|text", "P|1.ZIP|1|", "O|A.ZIP|1", "P|AB|1|", "P|ABC|1|", "P|ABC|2|second ABC",
                  "P|ABCDEFGHIJKLM.ZIP|1|", "P|ABCDEFGHIJKLMN.ZIP|1|", "P|B|1|", "P|b.zip|1|",
                  "P|\x82T\xC9.ZIP|1|"}));
}

TEST_F(SortRangeTest, StampsOldestFirstWithTextAndOfflineBeforeThemInTheirOrder) {
  // Text and Offline lines carry no date and count as older than any file. A packed DOS date keeps
  // the year since 1980 in its top seven bits, so 2050 gives 70 and sets the highest bit; compared
  // as a signed number it would come out as the oldest.
  setList({"P|NEW.ZIP|1|new|2050-03-01", "T|first text", "P|OLD.ZIP|2|old|1985-01-01",
           "F|GONE.ZIP|gone", "P|MID.ZIP|3|mid|1995-06-01", "O|SAME.ZIP|4|1995-06-01",
           "T|second text"});
  run("F<end>Lt");
  EXPECT_EQ(describe(), (Rows{"T|first text", "F|GONE.ZIP|gone", "T|second text", "P|OLD.ZIP|2|old",
                              "P|MID.ZIP|3|mid", "O|SAME.ZIP|4", "P|NEW.ZIP|1|new"}))
      << "equal dates keep their order; a date after 2043 is still the newest";
}

TEST_F(SortRangeTest, CursorAndMarksStayWithTheirPositions) {
  setList({"*P|C.ZIP|1|c", "P|B.ZIP|2|b", "*P|A.ZIP|3|a", "T|after"});
  run("F22L8");  // the cursor on B.ZIP, row 2
  const std::size_t first = indexOf(ctx.list.markFirst);
  const std::size_t last = indexOf(ctx.list.markLast);
  run("s");
  EXPECT_EQ(describe(), (Rows{"*P|A.ZIP|3|a", "P|B.ZIP|2|b", "*P|C.ZIP|1|c", "T|after"}));
  EXPECT_EQ(cursorEntry(), "P|B.ZIP|2|b @2");
  EXPECT_EQ(indexOf(ctx.list.markFirst), first);
  EXPECT_EQ(indexOf(ctx.list.markLast), last);
  EXPECT_EQ(rowText(1),
            "\xF9"
            "A.ZIP              3 06/01/95  a")
      << "the list is drawn again";
  run("t");
  EXPECT_EQ(describe(), (Rows{"*P|A.ZIP|3|a", "P|B.ZIP|2|b", "*P|C.ZIP|1|c", "T|after"}))
      << "equal dates: nothing moves";
}

TEST_F(SortRangeTest, AnOrderedRangeStillModifiesTheList) {
  setList({"P|A.ZIP|1|a", "P|B.ZIP|2|b"});
  run("F2Ls");
  EXPECT_TRUE(ctx.list.modified);
  // Cleared so that the second s has to set the flag by itself, although it moves nothing.
  ctx.list.modified = false;
  run("s");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|1|a", "P|B.ZIP|2|b"}));
  EXPECT_TRUE(ctx.list.modified);
}

TEST_F(SortRangeTest, AMarkThatLeftWithItsEntryStopsTheSort) {
  setList({"P|C.ZIP|1|c", "P|B.ZIP|2|b", "P|A.ZIP|3|a", "T|after"});
  // F marks C.ZIP and L marks A.ZIP; 7 returns to C.ZIP, and K takes that entry away together with
  // its mark.
  run("F22L7K");
  // K has changed the list too, so the flag is cleared to show what s alone does.
  ctx.list.modified = false;
  run("s");
  EXPECT_EQ(describe(), (Rows{"P|B.ZIP|2|b", "P|A.ZIP|3|a", "T|after"}));
  EXPECT_FALSE(ctx.list.modified);
  // The L mark on A.ZIP has survived, so a new F on B.ZIP, now the first entry, is enough to make
  // a range again.
  run("Fs");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|3|a", "P|B.ZIP|2|b", "T|after"}));
}

// The order the sort must give, by its definition: passes over the range from
// the first mark towards the last, exchanging the contents of neighbours
// whenever the first is strictly greater, until a pass exchanges nothing.
void ExchangeSort(std::vector<FileEntry>& entries, std::size_t first, std::size_t last,
                  SortKey key) {
  const auto greater = [&](const FileEntry& a, const FileEntry& b) {
    // Names compare upper-cased, as FILES.BBS spells them, byte by byte.
    return key == SortKey::Name ? UpperCase(a.name()) > UpperCase(b.name()) : a.stamp > b.stamp;
  };
  // The whole entry moves, its tag with it.
  const auto exchange = [](FileEntry& a, FileEntry& b) { std::swap(a, b); };
  const bool forward = first < last;
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (std::size_t w = first; w != last; forward ? ++w : --w) {
      FileEntry& v = entries[forward ? w + 1 : w - 1];
      if (greater(entries[w], v)) {
        exchange(entries[w], v);
        exchanged = true;
      }
    }
  }
}

// Every field, so that a difference in any of them shows.
std::string wholeEntry(const FileEntry& entry) {
  return std::to_string(static_cast<int>(entry.status)) + "|" + std::string(entry.name()) + "|" +
         std::to_string(entry.size) + "|" + std::to_string(entry.stamp) + "|" +
         std::string(entry.description()) + (entry.tagged ? "|tagged" : "");
}

FileEntry randomEntry(std::mt19937& random, int serial) {
  // Few names and dates, so that equal keys, prefixes and case pairs are
  // common; a date after 2043, names with high-bit characters, TABs and NULs,
  // names of exactly 12 characters, and longer ones that only a list built
  // by hand holds, alike in their first 12.
  static const std::vector<std::string> kNames = {"A.ZIP",
                                                  "a.zip",
                                                  "AB",
                                                  "ABC",
                                                  "B.ZIP",
                                                  "1.ZIP",
                                                  "\x82T\xC9.ZIP",
                                                  "TAB\tX",
                                                  "A.ZI",
                                                  std::string("A\0B", 3),
                                                  "TWELVE.CHARS",
                                                  "TWELVE.CHAR",
                                                  "TWELVE.CHARSZ",
                                                  "TWELVE.CHARSAA",
                                                  "\xFF"};
  static const std::vector<DosStamp> kStamps = {
      packStamp({1985, 1, 1, 0, 0, 0}), packStamp({1995, 6, 1, 12, 0, 0}),
      packStamp({1995, 6, 1, 12, 0, 2}), packStamp({2050, 3, 1, 0, 0, 0})};
  FileEntry entry;
  entry.status = static_cast<EntryStatus>(random() % 4);
  entry.setDescription("d" + std::to_string(serial));
  if (entry.status != EntryStatus::Text) entry.setName(kNames[random() % kNames.size()]);
  if (entry.status == EntryStatus::Present || entry.status == EntryStatus::Orphan) {
    entry.size = serial;
    entry.stamp = kStamps[random() % kStamps.size()];
  }
  entry.tagged = random() % 3 == 0;
  return entry;
}

TEST_F(SortRangeTest, GivesWhatTheExchangeOfNeighboursGives) {
  // The fixed seed makes every run try the same lists, so the round named in a failure can be
  // repeated.
  std::mt19937 random(5);
  // Every fourth round draws 2 to 61 entries, the others 2 to 15. Two is the least that leaves
  // room for two different marks.
  for (int round = 0; round < 2000; ++round) {
    // Mostly small ranges, and some past the size below which a sort may
    // insert elements one by one, which keeps equal keys in order by itself.
    const auto n = static_cast<std::size_t>(2 + random() % (round % 4 == 0 ? 60 : 14));
    std::vector<FileEntry> expected;
    for (std::size_t i = 0; i < n; ++i)
      expected.push_back(randomEntry(random, round * 100 + static_cast<int>(i)));
    const std::size_t first = random() % n;
    // Draws a last mark that differs from the first without trying again: with n 5 and first 2,
    // the draws 0, 1, 2, 3 become 0, 1, 3, 4.
    std::size_t last = random() % (n - 1);
    if (last >= first) ++last;
    const SortKey key = random() % 2 == 0 ? SortKey::Name : SortKey::Stamp;

    setList({});
    // Each entry is counted as it is appended, since the check of consistency() at the end of the
    // round covers a list built by hand as well.
    for (const FileEntry& entry : expected) ctx.list.count(*ctx.list.append(entry));
    ShowListAt(console, ctx.list, {random() % n, 1});
    // The marks are set directly, which spares the keys that would move the cursor from its random
    // place.
    ctx.list.markFirst = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(first));
    ctx.list.markLast = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(last));
    // The sort must exchange contents and leave the elements where they are, so this reference has
    // to be equal to the cursor afterwards.
    const EntryRef cursor = ctx.list.cursor;
    run(key == SortKey::Name ? "s" : "t");

    // The model works on its own copy of the entries, with the same marks and key as the command.
    ExchangeSort(expected, first, last, key);
    std::vector<std::string> want;
    std::vector<std::string> got;
    want.reserve(n);
    got.reserve(n);
    for (const FileEntry& entry : expected) want.push_back(wholeEntry(entry));
    for (const FileEntry& entry : ctx.list.entries) got.push_back(wholeEntry(entry));
    // ASSERT ends the test at the first wrong round and names the key and the marks that led to
    // it.
    ASSERT_EQ(got, want) << "round " << round << ", " << (key == SortKey::Name ? "S" : "T")
                         << " from " << first << " to " << last;
    ASSERT_EQ(indexOf(ctx.list.markFirst), first);
    ASSERT_EQ(indexOf(ctx.list.markLast), last);
    ASSERT_EQ(ctx.list.cursor, cursor);
    ASSERT_EQ(consistency(), "");
  }
}

// The sort of blocks against a direct model: the range widened to whole
// blocks by their definition, its blocks (a file's, or a text line alone) in
// a stable sort by the first row's key, ascending from the first mark, each
// block's rows in their order, every entry with its tag; the rest of the list
// as it was, the marks and the cursor on their positions and row.
Rows ModelSort(const std::vector<FileEntry>& entries, std::size_t first, std::size_t last,
               SortKey key) {
  Rows rows;
  for (const FileEntry& entry : entries) rows.push_back(testing::describeEntry(entry));
  const std::vector<std::size_t> owners = testing::blockOwners(rows);
  const std::size_t top = std::min(first, last);
  const std::size_t bottom = std::max(first, last);
  std::size_t start = top;
  if (owners[top] != top) {
    while (start <= bottom && owners[start] == owners[top]) ++start;
  }
  if (start > bottom) return rows;
  std::size_t end = bottom;
  if (owners[bottom] >= start) {
    while (end + 1 < rows.size() && owners[end + 1] == owners[bottom]) ++end;
  }
  std::vector<std::vector<std::size_t>> blocks;
  for (std::size_t i = start; i <= end; ++i) {
    if (owners[i] != i && i > start) {
      blocks.back().push_back(i);
    } else {
      blocks.push_back({i});
    }
  }
  const auto less = [&](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
    const FileEntry& x = entries[a.front()];
    const FileEntry& y = entries[b.front()];
    return key == SortKey::Name ? UpperCase(x.name()) < UpperCase(y.name()) : x.stamp < y.stamp;
  };
  const bool forward = first < last;
  if (!forward) std::reverse(blocks.begin(), blocks.end());
  std::stable_sort(blocks.begin(), blocks.end(), less);
  if (!forward) std::reverse(blocks.begin(), blocks.end());
  Rows sorted(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(start));
  for (const auto& block : blocks) {
    for (const std::size_t i : block) sorted.push_back(rows[i]);
  }
  sorted.insert(sorted.end(), rows.begin() + static_cast<std::ptrdiff_t>(end) + 1, rows.end());
  return sorted;
}

TEST_F(SortRangeTest, SortsBlocksAsTheDirectModelDoes) {
  std::mt19937 random(29);
  for (int round = 0; round < 3000; ++round) {
    const Rows rows = testing::randomBlockList(random, 1 + static_cast<int>(random() % 16));
    if (rows.size() < 2) continue;
    const std::size_t n = rows.size();
    const std::size_t first = random() % n;
    std::size_t last = random() % (n - 1);
    if (last >= first) ++last;
    const SortKey key = random() % 2 == 0 ? SortKey::Name : SortKey::Stamp;
    setList(rows);
    ShowListAt(console, ctx.list, {random() % n, 1 + static_cast<int>(random() % 5)});
    ctx.list.markFirst = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(first));
    ctx.list.markLast = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(last));
    const EntryRef cursor = ctx.list.cursor;
    const int cursorRow = ctx.list.cursorRow;
    const std::vector<FileEntry> before(ctx.list.entries.begin(), ctx.list.entries.end());
    run(key == SortKey::Name ? "s" : "t");
    ASSERT_EQ(describe(), ModelSort(before, first, last, key))
        << "round " << round << ", " << (key == SortKey::Name ? "S" : "T") << " from " << first
        << " to " << last << " of " << ::testing::PrintToString(rows);
    ASSERT_EQ(indexOf(ctx.list.markFirst), first);
    ASSERT_EQ(indexOf(ctx.list.markLast), last);
    ASSERT_EQ(ctx.list.cursor, cursor);
    ASSERT_EQ(ctx.list.cursorRow, cursorRow);
    ASSERT_EQ(consistency(), "");
  }
}

// The plain version of the sort, which the counting sort by bytes must give
// (CONTRIBUTING.md, "Speed mechanisms"): the contents of the range in the
// order of its positions, put in order by std::stable_sort and back along the
// same positions, names compared upper-cased. Long ranges of names of random
// bytes, both cases, some longer than 12, in either direction.
TEST(SortEntries, GivesWhatStableSortGivesOnLongRandomRanges) {
  std::mt19937 random(41);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    FileList list;
    const std::size_t n = 2 + random() % 3000;
    for (std::size_t i = 0; i < n; ++i) {
      FileEntry entry;
      entry.status = EntryStatus::Present;
      std::string name(random() % 15, '\0');
      // Few byte values, so that equal keys and shared heads are common.
      for (char& c : name) c = static_cast<char>("Aa\0z\x80\xff"[random() % 6]);
      entry.setName(name);
      entry.stamp = static_cast<DosStamp>(random() % 50 == 0 ? random() : random() % 8);
      entry.setDescription(std::to_string(i));
      list.append(entry);
    }
    const SortKey key = round % 2 == 0 ? SortKey::Name : SortKey::Stamp;
    const bool upwards = round % 4 >= 2;
    const EntryRef first = upwards ? list.last() : list.head();
    const EntryRef last = upwards ? list.head() : list.last();

    std::vector<FileEntry> want(list.entries.begin(), list.entries.end());
    if (upwards) std::reverse(want.begin(), want.end());
    std::stable_sort(want.begin(), want.end(), [&](const FileEntry& a, const FileEntry& b) {
      return key == SortKey::Name ? UpperCase(a.name()) < UpperCase(b.name()) : a.stamp < b.stamp;
    });
    if (upwards) std::reverse(want.begin(), want.end());

    ASSERT_TRUE(sortEntries(list, first, last, key));
    std::vector<std::string> got;
    std::vector<std::string> wanted;
    for (const FileEntry& entry : list.entries) got.push_back(wholeEntry(entry));
    for (const FileEntry& entry : want) wanted.push_back(wholeEntry(entry));
    ASSERT_EQ(got, wanted) << (key == SortKey::Name ? "S" : "T") << (upwards ? " upwards" : "");
  }
}

}  // namespace
}  // namespace pyx
