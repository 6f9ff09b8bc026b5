// K takes an entry out of the list and W erases its file: only the file the
// entry stood for when it was killed, a Present or Orphan entry's, and only
// while its name still holds that very file. A file that came under an
// Offline entry's name, or took the place of the killed one, before the
// write is a file the sysop never saw in the list, and stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

struct KillCase {
  const char* name;
  const char* killed;  // the entry K takes out
  // What happens to the area between K and W.
  std::function<void(const fs::path& area)> meanwhile;
  bool erased;
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }
};

void nothing(const fs::path& /*area*/) {}

class KilledFiles : public testing::CommandFixture, public ::testing::WithParamInterface<KillCase> {
 protected:
  KilledFiles() {
    fixture::makeFiles(area.path(), {{"KEEP.ZIP", 1}, {"OLD.ZIP", 2}, {"JUNK.ZIP", 3}});
    fixture::writeFilesBbs(area.path(), {"KEEP.ZIP  kept", "OLD.ZIP  old", "GONE.ZIP  offline"});
    ctx.list.areaPath = area.dirText();
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }
  fixture::TempDir area;
};

TEST_P(KilledFiles, AreErasedOnlyWhileTheNameHoldsTheFileKilled) {
  const KillCase& c = GetParam();
  // The list: KEEP.ZIP, OLD.ZIP, GONE.ZIP, then the orphans FILES.BBS and
  // JUNK.ZIP.
  while (ctx.list.cursor->name() != c.killed) run("2");
  run("k");
  c.meanwhile(area.path());
  const bool before = fs::exists(area.path() / c.killed);
  run("wy");
  EXPECT_EQ(rowText(25), area.dirText());
  EXPECT_TRUE(ctx.list.killStack.empty());
  EXPECT_EQ(fs::exists(area.path() / c.killed), before && !c.erased);
  EXPECT_TRUE(fs::exists(area.path() / "KEEP.ZIP"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KilledFiles,
    ::testing::Values(
        KillCase{"APresentFile", "OLD.ZIP", nothing, true},
        KillCase{"AnOrphanAsAJunkUpload", "JUNK.ZIP", nothing, true},
        KillCase{"AFileThatCameUnderAnOfflineName", "GONE.ZIP",
                 [](const fs::path& area) { fixture::writeBytes(area / "GONE.ZIP", "an upload"); },
                 false},
        KillCase{"AFileThatTookThePlaceOfTheKilledOne", "OLD.ZIP",
                 [](const fs::path& area) {
                   fs::remove(area / "OLD.ZIP");
                   fixture::writeBytes(area / "OLD.ZIP", "another upload");
                 },
                 false},
        KillCase{"AKilledFileChangedSince", "OLD.ZIP",
                 [](const fs::path& area) { fixture::writeBytes(area / "OLD.ZIP", "longer now"); },
                 false}),
    [](const auto& killCase) { return std::string(killCase.param.name); });

}  // namespace
}  // namespace pyx
