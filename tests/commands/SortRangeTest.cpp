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
#include "support/CommandFixture.h"
#include "text/Strings.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

class SortRangeTest : public testing::CommandFixture {
 protected:
  std::size_t indexOf(EntryRef entry) {
    return static_cast<std::size_t>(std::distance(ctx.list.head(), entry));
  }
  void expectConsistent() { EXPECT_EQ(consistency(), "") << ::testing::PrintToString(describe()); }
};

TEST_F(SortRangeTest, NothingWithoutTwoMarks) {
  const Rows rows = {"P|B.ZIP|1|b", "P|A.ZIP|2|a", "T|text"};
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
  EXPECT_EQ(describe(), (Rows{"T|-- Games --", "T|  continued", "O|ABC.ZIP|9", "P|DOOM1.ZIP|4|doom",
                              "F|TETRIS.ZIP|gone", "P|WOLF3D.ZIP|2|wolf", "T|-- Tools --"}))
      << "ascending, the text line first";
  EXPECT_TRUE(ctx.list.modified);
  expectConsistent();

  setList(rows);
  run("2L2222Fs");
  EXPECT_EQ(describe(),
            (Rows{"T|-- Games --", "P|WOLF3D.ZIP|2|wolf", "F|TETRIS.ZIP|gone", "P|DOOM1.ZIP|4|doom",
                  "O|ABC.ZIP|9", "T|  continued", "T|-- Tools --"}))
      << "L above F: descending from top to bottom, the text line at the F end";
  expectConsistent();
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
  setList({"P|NEW.ZIP|1|new|2050-03-01", "T|first text", "P|OLD.ZIP|2|old|1985-01-01",
           "F|GONE.ZIP|gone", "P|MID.ZIP|3|mid|1995-06-01", "O|SAME.ZIP|4|1995-06-01",
           "T|second text"});
  run("F<end>Lt");
  EXPECT_EQ(describe(), (Rows{"T|first text", "F|GONE.ZIP|gone", "T|second text", "P|OLD.ZIP|2|old",
                              "P|MID.ZIP|3|mid", "O|SAME.ZIP|4", "P|NEW.ZIP|1|new"}))
      << "equal dates keep their order; a date after 2043 is still the newest";
}

TEST_F(SortRangeTest, TagsCursorAndMarksStayWithTheirPositions) {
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
  ctx.list.modified = false;
  run("s");
  EXPECT_EQ(describe(), (Rows{"P|A.ZIP|1|a", "P|B.ZIP|2|b"}));
  EXPECT_TRUE(ctx.list.modified);
}

TEST_F(SortRangeTest, AMarkThatLeftWithItsEntryStopsTheSort) {
  setList({"P|C.ZIP|1|c", "P|B.ZIP|2|b", "P|A.ZIP|3|a", "T|after"});
  run("F22L7K");
  ctx.list.modified = false;
  run("s");
  EXPECT_EQ(describe(), (Rows{"P|B.ZIP|2|b", "P|A.ZIP|3|a", "T|after"}));
  EXPECT_FALSE(ctx.list.modified);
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
  const auto exchange = [](FileEntry& a, FileEntry& b) {
    std::swap(a, b);
    std::swap(a.tagged, b.tagged);
  };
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
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    // Mostly small ranges, and some past the size below which a sort may
    // insert elements one by one, which keeps equal keys in order by itself.
    const auto n = static_cast<std::size_t>(2 + random() % (round % 4 == 0 ? 60 : 14));
    std::vector<FileEntry> expected;
    for (std::size_t i = 0; i < n; ++i)
      expected.push_back(randomEntry(random, round * 100 + static_cast<int>(i)));
    const std::size_t first = random() % n;
    std::size_t last = random() % (n - 1);
    if (last >= first) ++last;
    const SortKey key = random() % 2 == 0 ? SortKey::Name : SortKey::Stamp;

    setList({});
    for (const FileEntry& entry : expected) ctx.list.count(*ctx.list.append(entry));
    ShowListAt(console, ctx.list, {random() % n, 1});
    ctx.list.markFirst = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(first));
    ctx.list.markLast = std::next(ctx.list.head(), static_cast<std::ptrdiff_t>(last));
    const EntryRef cursor = ctx.list.cursor;
    run(key == SortKey::Name ? "s" : "t");

    ExchangeSort(expected, first, last, key);
    std::vector<std::string> want;
    std::vector<std::string> got;
    want.reserve(n);
    got.reserve(n);
    for (const FileEntry& entry : expected) want.push_back(wholeEntry(entry));
    for (const FileEntry& entry : ctx.list.entries) got.push_back(wholeEntry(entry));
    ASSERT_EQ(got, want) << "round " << round << ", " << (key == SortKey::Name ? "S" : "T")
                         << " from " << first << " to " << last;
    ASSERT_EQ(indexOf(ctx.list.markFirst), first);
    ASSERT_EQ(indexOf(ctx.list.markLast), last);
    ASSERT_EQ(ctx.list.cursor, cursor);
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
