#include "filelist/ListText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "filelist/FilesBbsLine.h"

namespace pyx {
namespace {

constexpr std::size_t kBlock = ListText::kBlockSize;

// 70,000 entries of every kind, some 10 MB of text: more blocks than are
// made first. One description is longer than a block, which no loaded line
// is but an edited one could be.
void fillWithEveryKind(FileList& list) {
  const EntryStatus kinds[] = {EntryStatus::Present, EntryStatus::Offline, EntryStatus::Text,
                               EntryStatus::Orphan};
  for (int i = 0; i < 70'000; ++i) {
    FileEntry entry;
    entry.status = kinds[i % 4];
    if (entry.status != EntryStatus::Text) entry.setName("F" + std::to_string(i) + ".ZIP");
    entry.setDescription(
        std::string(static_cast<std::size_t>(100 + i % 144), static_cast<char>('a' + i % 26)));
    if (i == 35'001) entry.setDescription(std::string(kBlock + 5'000, 'L'));
    list.entries.push_back(entry);
  }
}

std::string linesOf(const FileList& list) {
  std::string lines;
  for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
    if (it->status == EntryStatus::Orphan) continue;
    lines += formatEntryLine(*it, std::next(it) == list.entries.end()) + "\r\n";
  }
  return lines;
}

struct Reading {
  const char* name;
  int blocksMadeAhead;  // some of the first blocks, or every one (a Y typed late)
  // The caller hands back another string than the one it was given, with
  // another block's size and room.
  bool stringSwapped;
};

class ListTextReading : public testing::TestWithParam<Reading> {};

// The blocks joined are the lines of every entry but the orphans as their
// plain version, each line a string of its own appended, gives them
// (CONTRIBUTING.md, "Speed mechanisms"); a block is at least a quarter of a
// megabyte and not much more, and the long line still comes out whole,
// however the blocks were made and whatever string each was made in.
TEST_P(ListTextReading, JoinsToTheLinesOfEveryEntryButTheOrphans) {
  FileList list;
  fillWithEveryKind(list);
  ListText text(list);
  int madeAhead = 0;
  while (madeAhead < GetParam().blocksMadeAhead && text.makeFirstBlock()) ++madeAhead;
  EXPECT_EQ(madeAhead,
            std::min(GetParam().blocksMadeAhead, static_cast<int>(ListText::kFirstBlocks)))
      << "no more than the first blocks are made ahead";
  std::vector<std::size_t> sizes;
  std::string joined;
  std::string block;
  std::string other(17, 'x');
  while (text.next(block)) {
    sizes.push_back(block.size());
    joined += block;
    if (GetParam().stringSwapped) block.swap(other);
  }
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(joined, linesOf(list));
  ASSERT_GE(sizes.size(), ListText::kFirstBlocks + 2);
  const auto isLong = [](std::size_t size) { return size > kBlock + 4096; };
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    // The block before the long line's ends early, where the line did not fit.
    if (isLong(sizes[i]) || isLong(sizes[i + 1])) continue;
    EXPECT_GE(sizes[i], kBlock) << "block " << i;
  }
  EXPECT_EQ(std::count_if(sizes.begin(), sizes.end(), isLong), 1)
      << "only the block of the long line is longer";
}

INSTANTIATE_TEST_SUITE_P(Ways, ListTextReading,
                         testing::Values(Reading{"AsWanted", 0, false},
                                         Reading{"TwoBlocksAhead", 2, false},
                                         Reading{"FirstBlocksAhead", 99, false},
                                         Reading{"AsWantedInOtherStrings", 0, true},
                                         Reading{"TwoBlocksAheadInOtherStrings", 2, true},
                                         Reading{"FirstBlocksAheadInOtherStrings", 99, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ListText, AnEmptyListOrOneOfOrphansGivesNoBlock) {
  FileList list;
  FileEntry orphan;
  orphan.status = EntryStatus::Orphan;
  orphan.setName("A.ZIP");
  FileList orphans;
  orphans.entries.push_back(orphan);
  for (const FileList* each : {&list, &orphans}) {
    ListText text(*each);
    EXPECT_FALSE(text.makeFirstBlock());
    std::string block = "left over";
    EXPECT_FALSE(text.next(block));
    EXPECT_TRUE(block.empty());
  }
}

// A short list made ahead is handed on once, and nothing after it.
TEST(ListText, AShortListMadeAheadIsOneBlock) {
  FileList list;
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName("A.ZIP");
  entry.setDescription("an archive");
  list.entries.push_back(entry);
  ListText text(list);
  EXPECT_TRUE(text.makeFirstBlock());
  EXPECT_FALSE(text.makeFirstBlock());
  std::string block;
  ASSERT_TRUE(text.next(block));
  EXPECT_EQ(block, "A.ZIP an archive\r\n");
  EXPECT_FALSE(text.next(block));
}

}  // namespace
}  // namespace pyx
