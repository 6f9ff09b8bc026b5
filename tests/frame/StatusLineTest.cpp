// The status line of the list view: the counts, the sizes and the free space
// in one row that never passes column 80 and always keeps its help hint.
#include "frame/StatusLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pyx {
namespace {

// The count is padded to three places and the size to five, unit included, while a known free
// space is not padded: 7168 / 1024 gives "   7K", but 5 << 20 gives a bare "5M".
TEST(StatusLine, FiguresInKilobytes) {
  EXPECT_EQ(statusLineText(3, 7168, std::int64_t{5} << 20),
            " Number of files =   3   Size of files =    7K   Free space = 5M   ? = Help");
}

TEST(StatusLine, FiveDigitCountWithFiveCharacterSizesIsExactly80) {
  const std::string text =
      statusLineText(12345, std::int64_t{1023} * 1024, std::int64_t{1023} * 1024);
  EXPECT_EQ(text.size(), 80U);
  EXPECT_EQ(text,
            " Number of files = 12345   Size of files = 1023K   Free space = 1023K   ? = Help");
}

TEST(StatusLine, KeepsItsHelpHintWithLargeDisksAndManyFiles) {
  struct Case {
    std::size_t files;
    std::int64_t totalBytes;
    std::int64_t freeBytes;
    std::string_view line;
  };
  constexpr std::int64_t kMB = std::int64_t{1} << 20;
  // 78639 MB is about 76.8 GB and prints as 76G, so the fraction is dropped, while 9999 MB still
  // fits four digits and stays 9999M. A six-digit count beside two five-character sizes would need
  // 81 columns; the gap before the hint gives up one of its three spaces instead.
  const Case cases[] = {
      {10050, 0, 78639 * kMB,
       " Number of files = 10050   Size of files =    0K   Free space = 76G   ? = Help"},
      {999999, 9999 * kMB, 9999 * kMB,
       " Number of files = 999999   Size of files = 9999M   Free space = 9999M  ? = Help"},
      {123456, std::int64_t{1023} * 1024, std::int64_t{4} << 40,
       " Number of files = 123456   Size of files = 1023K   Free space = 4096G  ? = Help"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statusLineText(c.files, c.totalBytes, c.freeBytes), c.line);
  }
}

TEST(StatusLine, NeverPassesColumn80) {
  EXPECT_EQ(statusLineText(1234567, std::int64_t{1} << 50, std::int64_t{1} << 52).size(), 80U);
}

// An absent value prints as zero and, unlike a known one, is padded to five characters.
TEST(StatusLine, UnknownFreeSpaceShowsNone) {
  EXPECT_NE(statusLineText(1, 0, std::nullopt).find("Free space =    0K"), std::string::npos);
}

}  // namespace
}  // namespace pyx
