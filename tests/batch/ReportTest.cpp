// The report of every area: the counts of one area as the list screen loads
// it, the three forms of the report, the exit status and the progress line.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "batch/AreaSummary.h"
#include "batch/BatchRun.h"
#include "batch/OutputText.h"
#include "batch/Progress.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "platform/LinuxPlatform.h"
#include "support/FaultPlatform.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// Two areas side by side and a third whose directory is missing: GAMES all
// in order, UPLOADS with an offline file, orphans, a backup and a line the
// skip list drops.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    fixture::makeFiles(games(), {{"DOOM.ZIP", 1000}, {"WOLF.ZIP", 200}});
    fixture::writeFilesBbs(games(), {" Games", "DOOM.ZIP      Doom", "WOLF.ZIP      Wolf"});
    fixture::makeFiles(uploads(), {{"NEW.ZIP", 30}, {"ORPHAN.ZIP", 4}, {"FILES.BAK", 7}});
    fixture::writeFilesBbs(uploads(), {" Uploads", "", "NEW.ZIP       New", "GONE.ZIP      Gone",
                                       "SKIPPED.ZIP   dropped by the skip list"});
    fixture::writeSkipList(root.path(), {"SKIP"});
    skipList.load(platform, root.dirText());
  }
  fs::path games() const { return root.path() / "GAMES"; }
  fs::path uploads() const { return root.path() / "UPLOADS"; }
  std::vector<std::string> paths() const {
    return {games().string() + "/", uploads().string() + "/",
            (root.path() / "GONE").string() + "/"};
  }
  // The report's output with the paths shown as from the root.
  std::string report(ReportFormat format, const std::vector<std::string>& areas, int& status) {
    std::ostringstream out;
    std::ostringstream err;
    status = runReport(BatchRun{platform, skipList, areas, out, err, false}, format);
    EXPECT_EQ(err.str(), "");
    std::string text = out.str();
    const std::string prefix = root.dirText();
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) {
      text.replace(at, prefix.size(), "/R/");
    }
    return text;
  }

  fixture::TempDir root;
  LinuxPlatform platform{DriveMap{}};
  SkipList skipList;
};

TEST_F(ReportTest, AnAreaIsCountedAsTheListScreenLoadsIt) {
  const AreaSummary counts = summarizeArea(platform, skipList, uploads().string() + "/");
  EXPECT_EQ(counts.offline, 1U);
  EXPECT_TRUE(counts.offlineNames.empty() && counts.orphanNames.empty() && counts.hostPath.empty())
      << "names only when asked for";
  const AreaSummary summary = summarizeArea(platform, skipList, uploads().string() + "/", true);
  EXPECT_EQ(summary.hostPath, uploads().string() + "/");
  EXPECT_EQ(summary.error, "");
  EXPECT_EQ(summary.listed, 2U) << "the skipped line is no entry";
  EXPECT_EQ(summary.present, 1U);
  EXPECT_EQ(summary.offline, 1U);
  EXPECT_EQ(summary.offlineNames, std::vector<std::string>{"GONE.ZIP"});
  EXPECT_EQ(summary.orphans, 1U) << "FILES.BBS and FILES.BAK are not counted";
  EXPECT_EQ(summary.orphanNames, std::vector<std::string>{"ORPHAN.ZIP"});
  EXPECT_EQ(summary.textLines, 2U);
  // As the status line counts them: the files, the backup among them, but
  // not the list itself.
  EXPECT_EQ(summary.bytes, 30 + 4 + 7);
  EXPECT_TRUE(summary.drifted());

  const AreaSummary missing = summarizeArea(platform, skipList, paths()[2]);
  EXPECT_EQ(missing.error, "directory not found");
  EXPECT_TRUE(missing.drifted());

  // A list that is there but cannot be opened is told apart from an area
  // without one, rather than counted as every file an orphan.
  testing::FaultPlatform refusing;
  refusing.failCall(1, EACCES);
  const AreaSummary unreadable = summarizeArea(refusing, skipList, games().string() + "/");
  EXPECT_TRUE(refusing.failed()) << "the open of FILES.BBS was the call refused";
  EXPECT_EQ(unreadable.error, "FILES.BBS cannot be read");
  EXPECT_EQ(unreadable.orphans, 0U);
  EXPECT_TRUE(unreadable.drifted());
}

TEST_F(ReportTest, TheTableHasARowPerAreaAndTheTotal) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      runReport(BatchRun{platform, skipList, paths(), out, err, false}, ReportFormat::Table);
  // The first column is as wide as the longest path, UPLOADS's.
  const std::size_t width = paths()[1].size();
  const auto cell = [&](const std::string& text) {
    return text + std::string(width - text.size(), ' ');
  };
  EXPECT_EQ(
      out.str(),
      cell("Area") + "   Listed  Present  Offline  Orphans     Text           Bytes\n" +
          cell(paths()[0]) + "        2        2        0        0        1            1200\n" +
          cell(paths()[1]) + "        2        1        1        1        2              41\n" +
          cell(paths()[2]) + "  directory not found\n" + cell("Total") +
          "        4        3        1        1        3            1241\n"
          "3 areas, 1 could not be read.\n");
  EXPECT_EQ(status, kStatusDrifted);
}

TEST_F(ReportTest, TabSeparatedValuesForScripts) {
  int status = 0;
  EXPECT_EQ(report(ReportFormat::Tsv, paths(), status),
            "path\tlisted\tpresent\toffline\torphans\ttext\tbytes\terror\n"
            "/R/GAMES/\t2\t2\t0\t0\t1\t1200\t\n"
            "/R/UPLOADS/\t2\t1\t1\t1\t2\t41\t\n"
            "/R/GONE/\t\t\t\t\t\t\tdirectory not found\n"
            "(total)\t4\t3\t1\t1\t3\t1241\t\n");
}

TEST_F(ReportTest, JsonNamesTheOfflineAndOrphanFiles) {
  int status = 0;
  EXPECT_EQ(report(ReportFormat::Json, paths(), status),
            "{\"areas\": [\n"
            "{\"path\": \"/R/GAMES/\", \"hostPath\": \"/R/GAMES/\", \"listed\": 2, \"present\": 2, "
            "\"offline\": 0, "
            "\"orphans\": 0, \"text\": 1, \"bytes\": 1200, \"offlineNames\": [], "
            "\"orphanNames\": []},\n"
            "{\"path\": \"/R/UPLOADS/\", \"hostPath\": \"/R/UPLOADS/\", \"listed\": 2, "
            "\"present\": 1, \"offline\": 1, "
            "\"orphans\": 1, \"text\": 2, \"bytes\": 41, \"offlineNames\": [\"GONE.ZIP\"], "
            "\"orphanNames\": [\"ORPHAN.ZIP\"]},\n"
            "{\"path\": \"/R/GONE/\", \"hostPath\": \"/R/GONE/\", "
            "\"error\": \"directory not found\"}\n"
            "],\n"
            "\"total\": {\"areas\": 3, \"unreadable\": 1, \"listed\": 4, \"present\": 3, "
            "\"offline\": 1, \"orphans\": 1, \"text\": 3, \"bytes\": 1241}}\n");
}

TEST_F(ReportTest, StatusIsZeroOnlyWhenNoAreaDrifted) {
  int status = -1;
  report(ReportFormat::Tsv, {paths()[0]}, status);
  EXPECT_EQ(status, 0);
  for (const std::string& drifted : {paths()[1], paths()[2]}) {
    report(ReportFormat::Tsv, {paths()[0], drifted}, status);
    EXPECT_EQ(status, kStatusDrifted) << drifted;
  }
}

// Names from the directory and paths from AREA.DAT are CP437: printed as
// UTF-8, and a control byte in a name neither breaks a row nor a JSON string.
TEST_F(ReportTest, NamesArePrintedAsUtf8WithoutControlBytes) {
  fixture::makeFiles(games(), {{"\xC3\xA9T\xC3\x89.ZIP", 1}, {"TAB\tNL\n.ZIP", 1}});
  int status = 0;
  const std::string tsv = report(ReportFormat::Tsv, {paths()[0]}, status);
  EXPECT_NE(tsv.find("/R/GAMES/\t2\t2\t0\t2\t1\t1202\t\n"), std::string::npos) << tsv;
  const std::string json = report(ReportFormat::Json, {paths()[0]}, status);
  EXPECT_NE(json.find("\"orphanNames\": [\"TAB\\u0009NL\\u000a.ZIP\", \"\xC3\xA9T\xC3\x89.ZIP\"]"),
            std::string::npos)
      << json;
}

// A script reads the JSON to act on the files: the offline names as the
// list spells them (whole, in their own case), the orphans as the disk does,
// a byte that is no UTF-8 as U+DC00 plus the byte (Python's surrogateescape),
// and each area's host directory beside its DOS path.
TEST_F(ReportTest, JsonNamesTheFilesSoThatAScriptCanOpenThem) {
  const fs::path area = root.path() / "bbs" / "files" / "mixed";
  fixture::writeFilesBbs(
      area, {"Gone.Zip      listed in its own case", "AVERYLONGNAME.ZIP a name longer than twelve",
             "PRESENT.ZIP   here"});
  fixture::makeFiles(area, {{"PRESENT.ZIP", 1},
                            {"a-very-long-orphan-name.tar.gz", 1},
                            {"caf\xC3\xA9.zip", 1},     // UTF-8
                            {"caf\xE9.zip", 1},         // Latin-1: no UTF-8
                            {"\xE6\x97\xA5.zip", 1}});  // a character CP437 lacks
  DriveMap drives;
  drives.map('C', root.path().string());
  LinuxPlatform onDrives(drives);
  std::ostringstream out;
  std::ostringstream err;
  runReport(
      BatchRun{onDrives, skipList, {"C:\\BBS\\FILES\\MIXED\\", "D:\\FILES\\"}, out, err, false},
      ReportFormat::Json);
  const std::string json = out.str();
  EXPECT_NE(
      json.find("{\"path\": \"C:\\\\BBS\\\\FILES\\\\MIXED\\\\\", \"hostPath\": \"" + area.string() +
                "/\", \"listed\": 3, \"present\": 1, \"offline\": 2, "
                "\"orphans\": 4,"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("\"offlineNames\": [\"Gone.Zip\", \"AVERYLONGNAME.ZIP\"]"), std::string::npos)
      << json;
  // In directory order, by the names' CP437 bytes: café is caf\x82.
  EXPECT_NE(json.find("\"orphanNames\": [\"a-very-long-orphan-name.tar.gz\", \"caf\xC3\xA9.zip\", "
                      "\"caf\\udce9.zip\", \"\xE6\x97\xA5.zip\"]"),
            std::string::npos)
      << json;
  // An unmapped drive has no host directory.
  EXPECT_NE(json.find("{\"path\": \"D:\\\\FILES\\\\\", \"hostPath\": null, \"error\": "),
            std::string::npos)
      << json;
}

TEST(JsonHostString, GivesBackEveryByte) {
  struct Case {
    std::string host;
    std::string literal;
  };
  const std::vector<Case> cases{
      {"plain.zip", "\"plain.zip\""},
      {"q\"b\\c\td\x7f", "\"q\\\"b\\\\c\\u0009d\\u007f\""},
      {"\xC3\xA9\xF0\x9F\x99\x82", "\"\xC3\xA9\xF0\x9F\x99\x82\""},  // é and a smiley, as they are
      {"\x80\xFF", "\"\\udc80\\udcff\""},
      // A character cut short, an over-long one and an encoded surrogate are
      // bytes, each escaped on its own; what follows them is read again.
      {"\xC3(", "\"\\udcc3(\""},
      {"\xE2\x82", "\"\\udce2\\udc82\""},
      {"\xC0\xAF", "\"\\udcc0\\udcaf\""},
      {"\xED\xA0\x80", "\"\\udced\\udca0\\udc80\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonHostString(c.host), c.literal) << c.host;
}

TEST(Progress, IsShownOnATerminalAndErasedAtTheEnd) {
  std::ostringstream shown;
  {
    Progress progress(shown, true, 12);
    progress.area(1);
    progress.area(10);
  }
  EXPECT_EQ(shown.str(), "\rarea 1 of 12\rarea 10 of 12\r             \r");

  std::ostringstream quiet;
  {
    Progress progress(quiet, false, 12);
    progress.area(1);
    progress.finish();
  }
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace pyx
