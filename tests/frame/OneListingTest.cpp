// Start-up with -P and the first load read the area's directory once: the
// start-up tests of a directory stop at its first file, and the load answers
// every listed name from its own listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "filelist/ReadArea.h"
#include "fixture/BenchmarkArea.h"
#include "fixture/FixtureBuilder.h"
#include "frame/StartUp.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

// Counts the whole reads of a directory: searches of a pattern.
class CountingPlatform final : public testing::TestPlatform {
 public:
  SearchResult findFiles(const Directory& directory, std::string_view pattern) override {
    if (pattern.find('*') != std::string_view::npos) ++wholeReads;
    return TestPlatform::findFiles(directory, pattern);
  }
  int wholeReads = 0;
};

TEST(OneListing, StartUpAndTheFirstLoadReadTheAreaOnce) {
  fixture::TempDir root;
  const std::string area = (root.path() / "area").string();
  fixture::writeBenchmarkArea(area, 500);
  fixture::writeAreaDat(root.path() / "AREA.DAT", {area + "/", area + "/"});
  // Wildcard lines are looked up too, in the same listing.
  fixture::writeBytes(root.path() / "area" / "FILES.BBS",
                      fixture::readBytes(root.path() / "area" / "FILES.BBS") + "F00001*.ZIP x\r\n");
  CountingPlatform platform;
  std::ostringstream out;
  const StartUpResult started = startUp({"-A" + (root.path() / "AREA.DAT").string(), "-P" + area},
                                        platform, {out, out}, [](int) { return std::nullopt; }, {});
  EXPECT_EQ(platform.wholeReads, 0) << "start-up only asks whether the areas hold a file";
  FileList list;
  list.areaPath = started.areaPath;
  readArea(platform, SkipList(), list);
  EXPECT_EQ(platform.wholeReads, 1);
  const auto pattern = std::find_if(list.entries.begin(), list.entries.end(),
                                    [](const FileEntry& e) { return e.name() == "F00001*.ZIP"; });
  ASSERT_NE(pattern, list.entries.end());
  EXPECT_EQ(pattern->status, EntryStatus::Present) << "the pattern found its file in the listing";
}

}  // namespace
}  // namespace pyx
