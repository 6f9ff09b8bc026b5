/*
 * Exercises the entry list and the stacks that entries are moved onto, with no screen involved.
 * Entries are made by a small builder, appended, moved or dropped, and the outcome is then read
 * back as plain names, so an expected order shows as a list of strings. Positions in the list are
 * held in variables and fields across these moves, with none() standing for no position. Appending
 * an entry or pushing it to a stack leaves the file count and byte total alone; the tests call
 * count and uncount for those, while dropping the cursor entry adjusts them itself.
 */
#include "model/FileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Quoted.h"

namespace pyx {
namespace {

// The defaults give a present file of 10 bytes, so each one that is counted adds 1 to fileCount
// and 10 to totalBytes.
FileEntry entry(std::string name, EntryStatus status = EntryStatus::Present,
                std::int64_t size = 10) {
  FileEntry e;
  e.status = status;
  e.setName(std::move(name));
  e.size = size;
  return e;
}

std::vector<std::string> names(const Entries& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.emplace_back(e.name());
  return out;
}

// The first entry's name of each item of a stack, from the oldest.
std::vector<std::string> heads(const EntryStack& stack) {
  std::vector<std::string> out;
  // A stack item is itself a list of entries, so front() requires that no item is empty.
  for (const Entries& item : stack.items()) out.emplace_back(item.front().name());
  return out;
}

// A new list's cursor and top already equal none(), with no setup call before they are compared.
TEST(FileList, EmptyListHasNoEntriesAndNoPosition) {
  FileList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.entryCount(), 0U);
  EXPECT_EQ(list.head(), list.none());
  EXPECT_EQ(list.last(), list.none());
  EXPECT_EQ(list.cursor, list.none());
  EXPECT_EQ(list.top, list.none());
}

TEST(FileList, AppendKeepsOrderAndLast) {
  FileList list;
  const EntryRef a = list.append(entry("A"));
  EXPECT_EQ(list.head(), a);
  EXPECT_EQ(list.last(), a);
  const EntryRef b = list.append(entry("B"));
  EXPECT_EQ(list.head(), a);
  EXPECT_EQ(list.last(), b);
  EXPECT_TRUE(list.hasNext(a));
  EXPECT_FALSE(list.hasNext(b));
  EXPECT_FALSE(list.hasPrev(a));
  EXPECT_EQ(list.entryCount(), 2U);
}

TEST(FileList, ClearReleasesEntriesAndZeroesCounters) {
  FileList list;
  // append returns the new entry's position, so all three fields point at A and clear has real
  // positions to reset.
  list.cursor = list.top = list.markFirst = list.append(entry("A"));
  list.count(*list.head());
  // B goes onto the stack before clear runs, so the list holds only A by then and the stack's size
  // shows whether clear touched it.
  list.pushStack.push(list.entries, list.append(entry("B")));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.fileCount, 0U);
  EXPECT_EQ(list.totalBytes, 0);
  EXPECT_EQ(list.cursor, list.none());
  EXPECT_EQ(list.markFirst, list.none());
  EXPECT_EQ(list.pushStack.size(), 1U) << "clear leaves the stacks to emptyStacks";
  list.emptyStacks();
  EXPECT_TRUE(list.pushStack.empty());
}

struct CountCase {
  const char* name;
  EntryStatus status;
  bool counted;
  const char* listName = "FILES.BBS";  // the area's list as its directory spells it
  // GoogleTest finds this function by its name and argument type and uses it to describe a
  // parameter in its output.
  friend void PrintTo(const CountCase& c, std::ostream* out) {
    // The status value is the index here, so the names must stay in the numeric order of
    // EntryStatus.
    static constexpr const char* kStatus[] = {"text", "present", "orphan", "offline"};
    *out << kStatus[static_cast<int>(c.status)] << " " << testing::quoted(c.name)
         << (c.counted ? " counts" : " does not count") << " beside the list "
         << testing::quoted(c.listName);
  }
};

class CountingRule : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountingRule, CountsPresentAndOrphanButNeverFilesBbs) {
  const auto& c = GetParam();
  const FileEntry e = entry(c.name, c.status, 100);
  FileList list;
  list.listName = c.listName;
  EXPECT_EQ(list.isCounted(e), c.counted);
  // count is called for uncounted entries too, because it applies the rule itself. uncount must
  // apply the same one: an offline file adds nothing, so taking its 100 bytes off would leave the
  // total at -100.
  list.count(e);
  EXPECT_EQ(list.fileCount, c.counted ? 1U : 0U);
  EXPECT_EQ(list.totalBytes, c.counted ? 100 : 0);
  list.uncount(e);
  EXPECT_EQ(list.fileCount, 0U);
  EXPECT_EQ(list.totalBytes, 0);
}

// The list's own name is matched with its case: files.bbs counts beside FILES.BBS, but not beside
// a list spelled files.bbs.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CountingRule,
    ::testing::Values(CountCase{"FOO.ZIP", EntryStatus::Present, true},
                      CountCase{"FOO.ZIP", EntryStatus::Orphan, true},
                      CountCase{"FOO.ZIP", EntryStatus::Offline, false},
                      CountCase{"", EntryStatus::Text, false},
                      CountCase{"FILES.BBS", EntryStatus::Present, false},
                      CountCase{"FILES.BBS", EntryStatus::Orphan, false},
                      CountCase{"files.bbs", EntryStatus::Orphan, true},
                      CountCase{"files.bbs", EntryStatus::Orphan, false, "files.bbs"},
                      CountCase{"FILES.BBS", EntryStatus::Orphan, true, "files.bbs"}));

// What a move does to the list, without a screen: the entry leaves it as K
// takes it out and is released, the kill stack keeps what it held, and the
// only entry of a list stays.
TEST(FileList, ADroppedCursorEntryIsReleasedAndTheKillStackKeepsItsEntries) {
  FileList list;
  list.killStack.push(list.entries, list.append(entry("KILLED")));
  // Only A and B are counted, giving 2 files and 20 bytes; dropping B must leave 1 and 10.
  for (const char* n : {"A", "B"}) list.count(*list.append(entry(n)));
  list.top = list.head();
  list.cursor = list.last();
  list.cursorRow = 2;
  // The mark sits on the entry about to be released, so the drop has to reset it or it would refer
  // to an entry that is gone.
  list.markLast = list.cursor;
  ASSERT_TRUE(list.dropCursorEntry());
  EXPECT_EQ(names(list.entries), std::vector<std::string>{"A"});
  EXPECT_EQ(heads(list.killStack), std::vector<std::string>{"KILLED"});
  EXPECT_EQ(list.fileCount, 1U);
  EXPECT_EQ(list.totalBytes, 10);
  EXPECT_TRUE(list.modified);
  EXPECT_EQ(list.cursor, list.head()) << "off the last entry, the cursor goes to the one before";
  EXPECT_EQ(list.cursorRow, 1);
  EXPECT_EQ(list.markLast, list.none());

  // Cleared first, so that the refused drop can be seen to leave the flag alone.
  list.modified = false;
  EXPECT_FALSE(list.dropCursorEntry());
  EXPECT_EQ(names(list.entries), std::vector<std::string>{"A"});
  EXPECT_FALSE(list.modified);
}

// The ring as a stack reads it: from the head following prev
// gives newest to oldest.
std::vector<std::string> newestFirst(const EntryStack& stack) {
  // Items are stored from oldest to newest with the head at the back, hence the walk in reverse.
  std::vector<std::string> out;
  const auto& ring = stack.items();
  for (auto it = ring.rbegin(); it != ring.rend(); ++it) out.emplace_back(it->front().name());
  return out;
}

TEST(EntryStack, PushMovesTheEntryOutOfTheListWithoutCopying) {
  FileList list;
  list.append(entry("A"));
  const EntryRef b = list.append(entry("B"));
  // The address is compared after the push: if it is unchanged, the entry itself was moved and no
  // copy was made.
  const FileEntry* address = &*b;
  list.pushStack.push(list.entries, b);
  EXPECT_EQ(names(list.entries), std::vector<std::string>{"A"});
  ASSERT_EQ(list.pushStack.size(), 1U);
  EXPECT_EQ(&list.pushStack.head(), address);
}

TEST(EntryStack, PopReturnsNewestFirstAndRelinksIntoTheList) {
  FileList list;
  for (const char* n : {"A", "B", "C", "D"}) list.append(entry(n));
  // Push B, then C: C is the head, B below it.
  list.pushStack.push(list.entries, std::next(list.head()));
  // With B gone, the entry after A is now C, so the same expression takes the next one.
  list.pushStack.push(list.entries, std::next(list.head()));
  EXPECT_EQ(newestFirst(list.pushStack), (std::vector<std::string>{"C", "B"}));
  const EntryRef popped = list.pushStack.pop(list.entries, list.entries.end());
  EXPECT_EQ(popped->name(), "C");
  EXPECT_EQ(list.last(), popped) << "popped behind the final entry, it becomes last";
  EXPECT_EQ(names(list.entries), (std::vector<std::string>{"A", "D", "C"}));
  EXPECT_EQ(list.pushStack.head().name(), "B");
  // pop inserts before the given position, so the head puts B in front of A, just as end() put C
  // last.
  list.pushStack.pop(list.entries, list.head());
  EXPECT_TRUE(list.pushStack.empty());
  EXPECT_EQ(names(list.entries), (std::vector<std::string>{"B", "A", "D", "C"}));
}

TEST(EntryStack, RotationTurnsTheRingAndKeepsItsOrder) {
  Entries source;
  EntryStack stack;
  for (const char* n : {"1", "2", "3", "4"}) {
    source.push_back(entry(n));
    // The push takes the entry out of source, leaving it empty for the next round.
    stack.push(source, std::prev(source.end()));
  }
  EXPECT_EQ(newestFirst(stack), (std::vector<std::string>{"4", "3", "2", "1"}));
  stack.rotatePrev();  // head := head.prev
  EXPECT_EQ(stack.head().name(), "3");
  EXPECT_EQ(newestFirst(stack), (std::vector<std::string>{"3", "2", "1", "4"}));
  stack.rotateNext();
  // The first call undoes rotatePrev and brings 4 back to the head; the second goes round from the
  // newest to the oldest, 1.
  stack.rotateNext();  // head := head.next, the oldest
  EXPECT_EQ(stack.head().name(), "1");
  EXPECT_EQ(newestFirst(stack), (std::vector<std::string>{"1", "4", "3", "2"}));
  // A push lands between the head and the head's next.
  source.push_back(entry("5"));
  // The push respects the rotated order: 5 becomes the head above 1, and 4, 3, 2 follow as before.
  stack.push(source, std::prev(source.end()));
  EXPECT_EQ(newestFirst(stack), (std::vector<std::string>{"5", "1", "4", "3", "2"}));
}

// With one entry, the head's neighbour in both directions is the head itself, so turning either
// way changes nothing.
TEST(EntryStack, SingleEntryRingRotatesOntoItself) {
  Entries source{entry("ONLY")};
  EntryStack stack;
  stack.push(source, source.begin());
  stack.rotateNext();
  stack.rotatePrev();
  EXPECT_EQ(stack.head().name(), "ONLY");
  Entries target;
  // The entry came from source but is popped into another list, as a stack is not tied to the list
  // that filled it.
  stack.pop(target, target.end());
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(names(target), std::vector<std::string>{"ONLY"});
}

}  // namespace
}  // namespace pyx
