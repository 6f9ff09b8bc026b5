// The directory order of a listing: names byte by byte, as a plain sort of
// the names as strings gives it, with each file's size and date kept with
// its name.
#include "platform/SortByName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/Quoted.h"

namespace pyx {
namespace {

using namespace std::string_literals;

std::vector<FoundFile> filesNamed(const std::vector<std::string>& names) {
  std::vector<FoundFile> files;
  for (std::size_t i = 0; i < names.size(); ++i) {
    files.push_back({names[i], static_cast<std::int64_t>(i), static_cast<DosStamp>(i * 3)});
  }
  return files;
}

// What the order must be: the names compared as strings.
std::vector<FoundFile> plainlySorted(std::vector<FoundFile> files) {
  std::sort(files.begin(), files.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return files;
}

void expectSameOrder(const std::vector<FoundFile>& got, const std::vector<FoundFile>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].name, want[i].name)
        << testing::quoted(got[i].name) << " for " << testing::quoted(want[i].name);
    EXPECT_EQ(got[i].size, want[i].size) << "its size left its name";
    EXPECT_EQ(got[i].stamp, want[i].stamp) << "its date left its name";
  }
}

TEST(SortByName, GivesTheOrderOfTheNamesAsStrings) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {"none", {}},
      {"one", {"ONLY.ZIP"}},
      {"already in order", {"A.ZIP", "B.ZIP", "C.ZIP"}},
      {"backwards", {"C.ZIP", "B.ZIP", "A.ZIP"}},
      {"the same first eight bytes",
       {"FILENAME.ZIP", "FILENAME.ARJ", "FILENAME", "FILENAMEZ", "FILENAME.", "FILENAMD.ZIP"}},
      {"shorter than eight, and one name the start of another",
       {"AB", "A", "ABC", "", "B", "AA", "ABCDEFGH", "ABCDEFG"}},
      {"NULs and bytes from 128 up",
       {"AB\0"s, "AB"s, "AB\x01"s, "AB\x80"s, "AB\xFF"s, "A\xFF"s, "B"s, "\xFF"s, "\x80.ZIP"s,
        "\x7F"s, "AB\0\0"s}},
      {"lower and upper case", {"readme", "README", "ReadMe", "a.zip", "Z.ZIP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FoundFile> files = filesNamed(c.names);
    const std::vector<FoundFile> want = plainlySorted(files);
    sortByName(files);
    expectSameOrder(files, want);
  }
}

// A large listing in random order, its names sharing long heads as the
// files of one area often do, so that every cycle of the moves is long.
TEST(SortByName, ALargeShuffledListingComesOutWhole) {
  std::mt19937 random(11);
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i)
    names.push_back("UPLOAD" + std::to_string(i * 7919 % 5003) + ".ZIP");
  std::shuffle(names.begin(), names.end(), random);
  std::vector<FoundFile> files = filesNamed(names);
  const std::vector<FoundFile> want = plainlySorted(files);
  sortByName(files);
  expectSameOrder(files, want);
}

}  // namespace
}  // namespace pyx
