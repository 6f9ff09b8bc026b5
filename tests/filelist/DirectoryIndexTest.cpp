#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/DirectoryIndex.h"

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

}  // namespace
}  // namespace pyx::filelisttest
