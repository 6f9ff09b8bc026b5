// pyx --dupes: the groups of one name and of equal contents found over the
// areas of a small BBS, which files are read (each file whose size another
// has, once, and no other), the three forms of its output, and the built
// program's exit statuses on fixture BBS trees.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/DuplicateFiles.h"
#include "batch/DuplicatesWriter.h"
#include "batch/Progress.h"
#include "fixture/DuplicateBbs.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// The platform itself, counting the files opened for reading.
class CountingPlatform final : public testing::TestPlatform {
 public:
  std::unique_ptr<InputFile> openFile(const Directory& directory, std::string_view name) override {
    ++opened[std::string(name)];
    return TestPlatform::openFile(directory, name);
  }
  std::map<std::string, int> opened;  // by file name
};

std::string bytesOf(char fill, std::size_t size) { return std::string(size, fill); }

// Three areas and one that is gone: DOOM.ZIP in A and, in another case, in
// B; COPY.ZIP in B is A's GAME.ZIP under another name, and TWIN1 and TWIN2 in
// C are one file twice; NOTSAME.ZIP in C has GAME.ZIP's size and not its
// contents; empty files are never equal; FILES.BBS is in every area and
// 00INDEX.TXT too, which the skip list leaves out.
class DupesTest : public ::testing::Test {
 protected:
  DupesTest() {
    const fs::path a = root.path() / "a";
    const fs::path b = root.path() / "b";
    const fs::path c = root.path() / "c";
    fixture::writeBytes(a / "DOOM.ZIP", bytesOf('d', 300));
    fixture::writeBytes(a / "GAME.ZIP", bytesOf('g', 500));
    fixture::writeBytes(a / "EMPTY.DAT", "");
    fixture::writeBytes(b / "doom.zip", bytesOf('D', 200));
    fixture::writeBytes(b / "COPY.ZIP", bytesOf('g', 500));
    fixture::writeBytes(b / "ALONE.ZIP", bytesOf('a', 123));
    fixture::writeBytes(c / "TWIN1.ZIP", bytesOf('t', 700));
    fixture::writeBytes(c / "TWIN2.ZIP", bytesOf('t', 700));
    fixture::writeBytes(c / "NOTSAME.ZIP", bytesOf('n', 500));
    fixture::writeBytes(c / "EMPTY2.DAT", "");
    for (const fs::path& area : {a, b, c}) {
      fixture::writeFilesBbs(area, {"Files"});
      fixture::writeBytes(area / "00INDEX.TXT", bytesOf('i', 40));
      areas.push_back(area.string() + "/");
    }
    areas.push_back((root.path() / "gone").string() + "/");
    fixture::writeSkipList(root.path(), {"00INDEX"});
    skipList.load(platform, root.dirText());
  }

  // A group as "name|contents: NAME@area SIZE, ..." with the areas by letter.
  std::vector<std::string> describe(const DuplicateSearch& search) const {
    std::vector<std::string> groups;
    for (const DuplicateGroup& group : search.groups) {
      std::string text = group.match == DuplicateMatch::Name ? "name:" : "contents:";
      for (const AreaFile& file : group.files) {
        text += std::string(&file == &group.files.front() ? " " : ", ") + file.name + "@" +
                std::string(1, static_cast<char>('a' + file.area)) + " " +
                std::to_string(file.size);
      }
      groups.push_back(text);
    }
    return groups;
  }
  std::string written(ReportFormat format, const DuplicateSearch& search,
                      const std::vector<std::string>& searched) {
    std::ostringstream out;
    writeDuplicates(format, out, search, searched, platform);
    return out.str();
  }
  // The paths as the outputs show them, the temporary root as "R".
  std::string rooted(std::string text) const {
    const std::string prefix = root.path().string();
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) {
      text.replace(at, prefix.size(), "R");
    }
    return text;
  }

  fixture::TempDir root;
  CountingPlatform platform;
  SkipList skipList;
  std::vector<std::string> areas;
};

TEST_F(DupesTest, NamesInSeveralAreasAndEqualContentsAnywhere) {
  const DuplicateSearch search = findDuplicates(platform, skipList, areas);
  EXPECT_EQ(describe(search), (std::vector<std::string>{
                                  "name: DOOM.ZIP@a 300, doom.zip@b 200",
                                  "contents: TWIN1.ZIP@c 700, TWIN2.ZIP@c 700",
                                  "contents: GAME.ZIP@a 500, COPY.ZIP@b 500",
                              }));
  EXPECT_EQ(search.areaErrors, (std::vector<std::string>{"", "", "", "directory not found"}));
  EXPECT_EQ(search.files, 10U);
  EXPECT_EQ(search.compared, 5U);
  // Every file whose size another file has, once; no other.
  EXPECT_EQ(platform.opened, (std::map<std::string, int>{{"COPY.ZIP", 1},
                                                         {"GAME.ZIP", 1},
                                                         {"NOTSAME.ZIP", 1},
                                                         {"TWIN1.ZIP", 1},
                                                         {"TWIN2.ZIP", 1}}));
}

// A link in an area is read where it leads to a file in the areas, as a load
// reads it; one that leads outside them is listed as itself and never read,
// so that no file outside the areas is compared, nor told equal to one in
// them.
TEST_F(DupesTest, ALinkIsReadOnlyWhereItLeadsIntoTheAreas) {
  const fixture::TempDir outside;
  const fs::path shadow = outside.path() / "shadow";
  fixture::writeBytes(shadow, "root:secret");
  const fs::path b = root.path() / "b";
  const fs::path c = root.path() / "c";
  fs::create_symlink(root.path() / "a" / "GAME.ZIP", c / "LINKED.ZIP");
  fs::create_symlink(shadow, c / "SHADOW.ZIP");
  // The file the link leads to, copied into an area; and a file of the link's
  // own size, so that the link is a file whose size another has.
  fixture::writeBytes(b / "STOLEN.ZIP", "root:secret");
  fixture::writeBytes(b / "LINKSIZE.ZIP", bytesOf('l', shadow.string().size()));
  const DuplicateSearch search = findDuplicates(platform, skipList, areas);
  EXPECT_EQ(describe(search), (std::vector<std::string>{
                                  "name: DOOM.ZIP@a 300, doom.zip@b 200",
                                  "contents: TWIN1.ZIP@c 700, TWIN2.ZIP@c 700",
                                  "contents: GAME.ZIP@a 500, COPY.ZIP@b 500, LINKED.ZIP@c 500",
                              }));
  EXPECT_EQ(search.compared, 7U) << "LINKSIZE.ZIP and LINKED.ZIP read, SHADOW.ZIP not";
}

TEST_F(DupesTest, OneAreaHasNoNameTwiceButMayHoldEqualFiles) {
  const DuplicateSearch search = findDuplicates(platform, skipList, {areas[2]});
  EXPECT_EQ(describe(search),
            (std::vector<std::string>{"contents: TWIN1.ZIP@a 700, TWIN2.ZIP@a 700"}));
  const DuplicateSearch none = findDuplicates(platform, skipList, {areas[1]});
  EXPECT_TRUE(none.groups.empty());
  EXPECT_EQ(written(ReportFormat::Table, none, {areas[1]}),
            "0 names in several areas, 0 sets of equal contents; 1 area.\n");
}

TEST_F(DupesTest, TheThreeFormsOfTheOutput) {
  const DuplicateSearch search = findDuplicates(platform, skipList, areas);
  EXPECT_EQ(rooted(written(ReportFormat::Table, search, areas)),
            "R/gone/  directory not found\n"
            "One name in several areas:\n"
            "DOOM.ZIP  300  R/a/, R/b/ (as doom.zip) (200 bytes)\n"
            "Equal contents:\n"
            "TWIN1.ZIP  700  R/c/, R/c/ (as TWIN2.ZIP)\n"
            "GAME.ZIP  500  R/a/, R/b/ (as COPY.ZIP)\n"
            "1 name in several areas, 2 sets of equal contents; 4 areas, 1 could not be read.\n");
  const std::string tsv = rooted(written(ReportFormat::Tsv, search, areas));
  std::istringstream rows(tsv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8U) << tsv;
  EXPECT_EQ(lines[0], "group\tmatch\tname\tsize\tarea\tsha256\terror");
  EXPECT_EQ(lines[1], "\t\t\t\tR/gone/\t\tdirectory not found");
  EXPECT_EQ(lines[2], "1\tname\tDOOM.ZIP\t300\tR/a/\t\t");
  EXPECT_EQ(lines[3], "1\tname\tdoom.zip\t200\tR/b/\t\t");
  const std::string twinDigest = hexText(search.groups[1].digest);
  EXPECT_EQ(twinDigest.size(), 64U);
  EXPECT_EQ(lines[4], "2\tcontents\tTWIN1.ZIP\t700\tR/c/\t" + twinDigest + "\t");
  EXPECT_EQ(lines[5], "2\tcontents\tTWIN2.ZIP\t700\tR/c/\t" + twinDigest + "\t");
  EXPECT_TRUE(lines[7].starts_with("3\tcontents\tCOPY.ZIP\t500\tR/b/\t")) << lines[7];

  const std::string json = rooted(written(ReportFormat::Json, search, areas));
  EXPECT_EQ(json,
            "{\"groups\": [\n"
            "{\"match\": \"name\", \"name\": \"DOOM.ZIP\", \"files\": ["
            "{\"path\": \"R/a/\", \"hostPath\": \"R/a/DOOM.ZIP\", \"name\": \"DOOM.ZIP\", "
            "\"size\": 300}, "
            "{\"path\": \"R/b/\", \"hostPath\": \"R/b/doom.zip\", \"name\": \"doom.zip\", "
            "\"size\": 200}]},\n"
            "{\"match\": \"contents\", \"size\": 700, \"sha256\": \"" +
                twinDigest +
                "\", \"files\": ["
                "{\"path\": \"R/c/\", \"hostPath\": \"R/c/TWIN1.ZIP\", \"name\": \"TWIN1.ZIP\", "
                "\"size\": 700}, "
                "{\"path\": \"R/c/\", \"hostPath\": \"R/c/TWIN2.ZIP\", \"name\": \"TWIN2.ZIP\", "
                "\"size\": 700}]},\n"
                "{\"match\": \"contents\", \"size\": 500, \"sha256\": \"" +
                hexText(search.groups[2].digest) +
                "\", \"files\": ["
                "{\"path\": \"R/a/\", \"hostPath\": \"R/a/GAME.ZIP\", \"name\": \"GAME.ZIP\", "
                "\"size\": 500}, "
                "{\"path\": \"R/b/\", \"hostPath\": \"R/b/COPY.ZIP\", \"name\": \"COPY.ZIP\", "
                "\"size\": 500}]}\n"
                "],\n"
                "\"unreadable\": [{\"path\": \"R/gone/\", \"hostPath\": \"R/gone/\", "
                "\"error\": \"directory not found\"}],\n"
                "\"total\": {\"areas\": 4, \"unreadable\": 1, \"files\": 10, \"compared\": 5, "
                "\"names\": 1, \"contents\": 2}}\n");
}

TEST(ContentDigest, IsTheSha256OfTheWholeFile) {
  const fixture::TempDir dir;
  // The digests sha256sum gives: of nothing, and of "abc" (FIPS 180-2).
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  testing::TestPlatform platform;
  const Directory directory = *platform.openDirectory(dir.path().string());
  for (const auto& [bytes, digest] : cases) {
    fixture::writeBytes(dir.path() / "file", bytes);
    const auto file = platform.openFile(directory, "file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(hexText(*contentDigest(*file)), digest);
  }
  // Longer than one piece read: a million "a" (FIPS 180-2).
  fixture::writeBytes(dir.path() / "file", std::string(1'000'000, 'a'));
  const auto file = platform.openFile(directory, "file");
  EXPECT_EQ(hexText(*contentDigest(*file)),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Progress, TellsTheFilesBeingReadNowAndThen) {
  std::ostringstream shown;
  {
    Progress progress(shown, true, 2);
    progress.area(2);
    for (std::size_t n = 1; n <= 100; ++n) progress.reading(n, 100);
  }
  EXPECT_EQ(shown.str(),
            "\rarea 2 of 2\rreading file 1 of 100\rreading file 65 of 100"
            "\rreading file 100 of 100\r                       \r");
}

// The built program on the fixture BBS the benchmark uses, made small.
TEST(DupesProgram, ExitsWithThreeWhenThereAreDuplicatesAndZeroWhenNone) {
  const fixture::TempDir root;
  const fixture::DuplicateBbs bbs = fixture::writeDuplicateBbs(root.path() / "bbs", 6, 40);
  fs::create_directories(root.path() / "scratch");
  const auto pyx = [&](std::vector<std::string> parameters) {
    return testing::runExecutable(PYX_BINARY, parameters, {}, root.path() / "scratch");
  };
  const testing::ProgramRun all = pyx({"-A" + bbs.areaDat.string(), "--dupes=json"});
  EXPECT_EQ(all.status, 3) << all.err;
  EXPECT_EQ(all.err, "") << "no progress when standard error is no terminal";
  const std::string total = "\"total\": {\"areas\": 6, \"unreadable\": 0, \"files\": 240, " +
                            std::string("\"compared\": ") + std::to_string(bbs.twinned.size()) +
                            ", \"names\": " + std::to_string(bbs.sharedNames) +
                            ", \"contents\": " + std::to_string(bbs.copiedFiles) + "}}\n";
  EXPECT_TRUE(all.out.ends_with(total)) << all.out;
  EXPECT_GT(bbs.sharedNames, 0U);
  EXPECT_GT(bbs.copiedFiles, 0U);

  // One area alone shares nothing with itself.
  const testing::ProgramRun one =
      pyx({"-A" + bbs.areaDat.string(), "-P" + bbs.areaPaths.front(), "--dupes"});
  EXPECT_EQ(one.status, 0) << one.out << one.err;
  EXPECT_EQ(one.out, "0 names in several areas, 0 sets of equal contents; 1 area.\n");

  const testing::ProgramRun missing = pyx({"-A" + (root.path() / "nothing").string(), "--dupes"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err, "");
}

}  // namespace
}  // namespace pyx
