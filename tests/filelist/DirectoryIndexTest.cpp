#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AreaFixture.h"
#include "filelist/DirectoryIndex.h"
#include "support/Quoted.h"
#include "text/Strings.h"

namespace pyx::filelisttest {
namespace {

class DirectoryIndexTest : public AreaFixture {};

// The index answers every lookup as a search for that one name does.
TEST_F(DirectoryIndexTest, FindsWhatASearchForTheNameFinds) {
  for (const char* name : {"FOO.ZIP", "foo.zip", "Bar.Zip", "bar.zip", "BAZ", "baz.",
                           "\xC3\x84.ZIP", "\xC3\xA4.zip", "mixed.Case", "MIXED.case", "x"}) {
    addFile(name, std::string_view(name).size());
  }
  fs::create_directories(area() / "DIR.ZIP");
  addFile(".HIDDEN");
  const Directory area = directory();
  const DirectoryIndex index(platform.findFiles(area, "*.*").files);
  for (const char* name :
       {"FOO.ZIP", "foo.zip", "FoO.zIp",  "BAR.ZIP",  "bar.zip",  "BAR.zip",    "BAZ",
        "baz",     "BAZ.",    "\x8E.ZIP", "\x84.ZIP", "\x84.zip", "MIXED.CASE", "mixed.Case",
        "X",       "DIR.ZIP", ".HIDDEN",  "NONE",     "",         "FILES.BBS"}) {
    SCOPED_TRACE(name);
    const auto searched = platform.findFile(area, name);
    const FoundFile* indexed = index.findNamed(name);
    ASSERT_EQ(indexed != nullptr, searched.has_value());
    if (!searched) continue;
    EXPECT_EQ(indexed->name, searched->name);
    EXPECT_EQ(indexed->size, searched->size);
    EXPECT_EQ(indexed->stamp, searched->stamp);
  }
}

// The plain version of the index, which it must answer as: a map from every
// name to its first file in directory order, and one from every upper-cased
// name, a node and a string for each file where the index keeps a few arrays
// (CONTRIBUTING.md, "Speed mechanisms").
class PlainDirectoryIndex {
 public:
  explicit PlainDirectoryIndex(const std::vector<FoundFile>& files) : files_(files) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      exact_.emplace(files_[i].name, i);
      folded_.emplace(UpperCase(files_[i].name), i);
    }
  }
  const FoundFile* findNamed(const std::string& name) const {
    if (const auto it = exact_.find(name); it != exact_.end()) return &files_[it->second];
    if (const auto it = folded_.find(UpperCase(name)); it != folded_.end()) {
      return &files_[it->second];
    }
    return nullptr;
  }

 private:
  std::vector<FoundFile> files_;
  std::unordered_map<std::string, std::size_t> exact_;
  std::unordered_map<std::string, std::size_t> folded_;
};

// A name of one to three characters that collide in case, with bytes from
// 128 up, which no case rule touches.
std::string randomName(std::mt19937& random) {
  static constexpr std::string_view kChars = "aAbBzZ.\x81\x9a";
  std::string name;
  const std::size_t length = 1 + random() % 3;
  for (std::size_t i = 0; i < length; ++i) name += kChars[random() % kChars.size()];
  return name;
}

// Random listings, in directory order or not and with names twice (two host
// spellings can read as one CP437 name), answer every lookup as the plain
// maps do; the file found is the same file, not only one of the same name.
TEST(DirectoryIndexOracle, AnswersAsThePlainMapsOnRandomListings) {
  std::mt19937 random(23);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::vector<FoundFile> files;
    const std::size_t count = random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
      files.push_back({randomName(random), static_cast<std::int64_t>(i), 0});
    }
    if (round % 2 == 0) {
      std::sort(files.begin(), files.end(),
                [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    }
    const PlainDirectoryIndex plain(files);
    const DirectoryIndex index(files);
    for (int query = 0; query < 60; ++query) {
      const std::string name = randomName(random);
      const FoundFile* want = plain.findNamed(name);
      const FoundFile* got = index.findNamed(name);
      ASSERT_EQ(got != nullptr, want != nullptr) << testing::quoted(name);
      if (want != nullptr) {
        EXPECT_EQ(got->size, want->size) << testing::quoted(name);
      }
    }
  }
}

}  // namespace
}  // namespace pyx::filelisttest
