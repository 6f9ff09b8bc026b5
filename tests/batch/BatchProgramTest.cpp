// pyx --report and pyx --adopt-diz as a cron job runs them: the built program
// with no terminal, its standard output holding only the run's own output,
// its start-up errors on standard error, and nothing written but the lists
// it adds to.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/DemoBbs.h"
#include "fixture/FixtureBuilder.h"
#include "support/ProgramRun.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::ArchiveKind;
using testing::ProgramRun;

// Every file and directory under a root, with its contents and time: what a
// run that writes nothing must leave as it was.
std::map<std::string, std::string> treeOf(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    const auto time = entry.last_write_time().time_since_epoch().count();
    tree[name] = entry.is_directory() ? "dir " + std::to_string(time)
                                      : fixture::readBytes(entry.path()) + std::to_string(time);
  }
  return tree;
}

// The demo BBS of the README on drive C.
class BatchProgramTest : public ::testing::Test {
 protected:
  BatchProgramTest() {
    fixture::writeDemoBbs(bbs());
    fs::create_directories(scratch());
  }
  fs::path bbs() const { return root_.path() / "demo"; }
  fs::path scratch() const { return root_.path() / "scratch"; }
  fs::path newUploads() const { return bbs() / "bbs" / "files" / "newup"; }

  ProgramRun pyx(std::vector<std::string> parameters,
                 std::map<std::string, std::string> environment = {}) {
    environment.emplace("PYX_DRIVE_C", bbs().string());
    environment.emplace("PYX_DRIVE_D", (bbs() / "d").string());
    parameters.insert(parameters.begin(), "-AC:\\BBS");
    return testing::runExecutable(PYX_BINARY, parameters, environment, scratch());
  }

  fixture::TempDir root_;
};

TEST_F(BatchProgramTest, TheReportWritesNothingAndPrintsOnlyItself) {
  const auto before = treeOf(bbs());
  // -C1 means nothing here: the COM device is never opened.
  const ProgramRun run = pyx({"--report", "-C1"}, {{"PYX_COM1", "/nonexistent-pyx/ttyS0"}});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "") << "no progress when standard error is no terminal";
  EXPECT_TRUE(run.out.starts_with("Area ")) << run.out;
  EXPECT_NE(run.out.find("C:\\BBS\\FILES\\GONE\\     directory not found\n"), std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with("8 areas, 1 could not be read.\n")) << run.out;
  // Not even the empty FILES.BBS that start-up gives the empty area NEW.
  EXPECT_EQ(treeOf(bbs()), before);
}

TEST_F(BatchProgramTest, TheReportOfOneAreaEndsWithStatusZeroWhenNothingDrifted) {
  const ProgramRun games = pyx({"-PC:\\BBS\\FILES\\GAMES", "--report=tsv"});
  EXPECT_EQ(games.status, 0) << games.out << games.err;
  EXPECT_EQ(games.out,
            "path\tlisted\tpresent\toffline\torphans\ttext\tbytes\terror\n"
            "C:\\BBS\\FILES\\GAMES\\\t3\t3\t0\t0\t0\t3135560\t\n"
            "(total)\t3\t3\t0\t0\t0\t3135560\t\n");
  const ProgramRun uploads = pyx({"-PC:\\BBS\\FILES\\UPLOADS", "--report=json"});
  EXPECT_EQ(uploads.status, 3);
  EXPECT_NE(uploads.out.find("\"offlineNames\": [\"LOSTFILE.ZIP\", \"OLDGAME.ZIP\"], "
                             "\"orphanNames\": [\"NEWTOOL.ZIP\", \"README.1ST\"]"),
            std::string::npos)
      << uploads.out;
}

TEST_F(BatchProgramTest, StartUpErrorsGoToStandardErrorWithStatusOne) {
  struct Case {
    std::vector<std::string> parameters;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--report", "-Ac:\\nothing"}, "AREA.DAT not found in C:\\NOTHING\\ !\n"},
      {{"--adopt-diz", "-Pc:\\nope"}, "Directory C:\\NOPE\\ not found!\n"},
      {{"--report=xml"},
       "Unknown format in --report=xml (use --report, --report=tsv or --report=json)\n"},
      {{"--report", "--adopt-diz"}, "--report, --adopt-diz and --dupes cannot be run together\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = pyx(c.parameters);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, "") << "no banner";
    EXPECT_EQ(run.err, c.err);
  }
  const ProgramRun help = pyx({"--report=xml", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--adopt-diz [--dry-run]"), std::string::npos) << help.out;
}

TEST_F(BatchProgramTest, AdoptingOnTheDemoAddsTheArchivesWithADescription) {
  const std::string old = fixture::readBytes(newUploads() / "FILES.BBS");
  const auto before = treeOf(bbs());
  const ProgramRun dry = pyx({"--adopt-diz", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(treeOf(bbs()), before);

  const ProgramRun run = pyx({"--adopt-diz"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string added =
      "DIZTOOL.ZIP   DizTool 2.1 - reads FILE_ID.DIZ files\r\n"
      "                Fast, small and free.\r\n"
      "                Works with every BBS.\r\n"
      "GAMEPACK.TGZ  \xC9\xCD\xCD GamePack \xCD\xCD\xBB\r\n"
      "              Ten games for DOS\r\n"
      "QWKREAD.7Z    QWK Reader 1.5 - offline mail\r\n";
  EXPECT_EQ(fixture::readBytes(newUploads() / "FILES.BBS"), old + added);
  EXPECT_EQ(fixture::readBytes(newUploads() / "FILES.BAK"), old);
  EXPECT_EQ(dry.out, run.out.substr(0, run.out.find("  3 files added")) +
                         "  3 files would be added to FILES.BBS\n" +
                         dry.out.substr(dry.out.find("Dry run")))
      << "the dry run says what the run does";
  EXPECT_NE(run.out.find("  - NODIZ.ZIP: no FILE_ID.DIZ\n"), std::string::npos) << run.out;
  // Only the list of NEWUP changed, and its backup came.
  auto after = treeOf(bbs());
  after.erase("bbs/files/newup/FILES.BBS");
  after.erase("bbs/files/newup/FILES.BAK");
  after.erase("bbs/files/newup");
  auto expected = before;
  expected.erase("bbs/files/newup/FILES.BBS");
  expected.erase("bbs/files/newup");
  EXPECT_EQ(after, expected);

  // The report agrees: three orphans fewer.
  const ProgramRun report = pyx({"-PC:\\BBS\\FILES\\NEWUP", "--report=tsv"});
  EXPECT_NE(report.out.find("C:\\BBS\\FILES\\NEWUP\\\t4\t4\t0\t3\t"), std::string::npos)
      << report.out;
}

// Run as root over an area callers can write to, the nightly run reads each
// archive in a child process of limited memory and names one that needs more
// "skipped: too large to read"; an upload whose name would climb out of the
// area once listed is named and left alone, and the file it would reach
// stays as it was.
TEST_F(BatchProgramTest, AnArchiveTooLargeToReadAndANameLeavingTheAreaAreNamed) {
  const fs::path area = bbs() / "bbs" / "files" / "new";
  const std::string tarXz =
      fixture::archiveBytes(ArchiveKind::TarXz, {{"FILE_ID.DIZ", "Needs a huge dictionary"}});
  fixture::writeBytes(area / "HUGE.TXZ", fixture::withHugeXzDictionary(tarXz));
  fixture::writeBytes(area / "FINE.TXZ",
                      fixture::archiveBytes(ArchiveKind::TarXz, {{"FILE_ID.DIZ", "Fine"}}));
  const std::string zip =
      fixture::archiveBytes(ArchiveKind::Zip, {{"FILE_ID.DIZ", "A caller's upload"}});
  fixture::writeBytes(area / "\\..\\..\\..\\VV", zip);
  fixture::writeBytes(bbs() / "VV", "above the area");
  const ProgramRun run = pyx({"--adopt-diz", "-PC:\\BBS\\FILES\\NEW"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "C:\\BBS\\FILES\\NEW\\\n"
            "  + FINE.TXZ      Fine\n"
            "  - HUGE.TXZ: skipped: too large to read\n"
            "  - \\..\\..\\..\\VV: a name FILES.BBS cannot list (its name leaves the area)\n"
            "  1 file added to FILES.BBS\n"
            "1 file adopted in 1 area, 2 orphans left alone.\n");
  EXPECT_EQ(fixture::readBytes(area / "FILES.BBS"), "FINE.TXZ      Fine\r\n");
  EXPECT_EQ(fixture::readBytes(bbs() / "VV"), "above the area");
}

// Archives as a hostile caller uploads them: each costs its line in the
// output and nothing else, and the run ends soon.
TEST_F(BatchProgramTest, HostileArchivesCostNothingButTheirLine) {
  const fs::path area = bbs() / "bbs" / "files" / "new";
  const std::string diz = "Hostile\r\n";
  const std::string zip = fixture::archiveBytes(ArchiveKind::Zip, {{"FILE_ID.DIZ", diz}});
  fixture::writeBytes(area / "TRUNC.ZIP", zip.substr(0, zip.size() / 3));
  fixture::writeArchive(area / "ESCAPE.ZIP", ArchiveKind::Zip,
                        {{"../FILE_ID.DIZ", "escaped"}, {"../../FILES.BBS", "overwritten"}});
  fixture::writeArchive(area / "DEEP.TAR", ArchiveKind::Tar,
                        {{"/tmp/FILE_ID.DIZ", "absolute"}, {"A/FILE_ID.DIZ", "deep"}});
  fixture::writeBytes(
      area / "BOMB.ZIP",
      fixture::archiveBytes(ArchiveKind::Zip, fixture::LargeMember{"FILE_ID.DIZ", 100 << 20, ' '},
                            {}));
  fixture::writeBytes(
      area / "BOMB.TGZ",
      fixture::archiveBytes(ArchiveKind::TarGz, fixture::LargeMember{"ZEROS", 300 << 20, '\0'},
                            {{"FILE_ID.DIZ", "never reached"}}));
  const auto before = treeOf(bbs());
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = pyx({"--adopt-diz", "-PC:\\BBS\\FILES\\NEW"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(run.status, 0) << run.err;
  // The library words the damage of the truncated archive.
  const std::size_t trunc = run.out.find("  - TRUNC.ZIP: damaged archive (");
  ASSERT_NE(trunc, std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(0, trunc),
            "C:\\BBS\\FILES\\NEW\\\n"
            "  - BOMB.TGZ: damaged archive (gave up: it expands beyond 268435456 bytes)\n"
            "  + BOMB.ZIP\n"
            "  - DEEP.TAR: no FILE_ID.DIZ\n"
            "  - ESCAPE.ZIP: no FILE_ID.DIZ\n");
  EXPECT_TRUE(
      run.out.ends_with(")\n"
                        "  1 file added to FILES.BBS\n"
                        "1 file adopted in 1 area, 4 orphans left alone.\n"))
      << run.out;
  // A bomb of blanks is an empty description: its name alone. Nothing else
  // changed anywhere, and no file came outside the area.
  EXPECT_EQ(fixture::readBytes(area / "FILES.BBS"), "BOMB.ZIP\r\n");
  auto after = treeOf(bbs());
  after.erase("bbs/files/new/FILES.BBS");
  after.erase("bbs/files/new");
  auto expected = before;
  expected.erase("bbs/files/new");
  EXPECT_EQ(after, expected);
  EXPECT_FALSE(fs::exists("/tmp/FILE_ID.DIZ") &&
               fixture::readBytes("/tmp/FILE_ID.DIZ") == "absolute");
}

// A real list of a BBS of 1992, ended by a Ctrl-Z, with one of its files
// uploaded again with a FILE_ID.DIZ and one new upload.
TEST_F(BatchProgramTest, ARealListKeepsEveryByteAndGetsTheNewLinesBeforeItsCtrlZ) {
  const fs::path source =
      fs::path(PYX_TESTDATA_DIR) / "files-bbs" / "files_bbs-night_owl_7-1992.bbs";
  if (!fs::exists(source)) GTEST_SKIP() << "no test data at " << source;
  const std::string old = fixture::readBytes(source);
  const std::size_t ctrlZ = old.find('\x1A');
  ASSERT_NE(ctrlZ, std::string::npos);
  const fs::path area = bbs() / "bbs" / "files" / "new";
  fixture::writeBytes(area / "FILES.BBS", old);
  fixture::writeArchive(area / "1WOLF3D.ZIP", ArchiveKind::Zip, {{"FILE_ID.DIZ", "listed"}});
  fixture::writeArchive(area / "ZZNEW.ZIP", ArchiveKind::Zip,
                        {{"FILE_ID.DIZ", "ZZ New 1.0\r\n  the newest upload\r\n"}});

  const ProgramRun run = pyx({"--adopt-diz", "-PC:\\BBS\\FILES\\NEW"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string added = "ZZNEW.ZIP     ZZ New 1.0\r\n                the newest upload\r\n";
  const std::string lineEnd = old[ctrlZ - 1] == '\n' ? "" : "\r\n";
  EXPECT_EQ(fixture::readBytes(area / "FILES.BBS"),
            old.substr(0, ctrlZ) + lineEnd + added + old.substr(ctrlZ));
  EXPECT_EQ(fixture::readBytes(area / "FILES.BAK"), old);

  const ProgramRun report = pyx({"--report=tsv", "-PC:\\BBS\\FILES\\NEW"});
  EXPECT_EQ(report.status, 3) << "the list's other files are offline";
  EXPECT_NE(report.out.find("\t0\t"), std::string::npos);
}

// The README's nightly job as cron runs it: the line given to sh, with HOME
// and a plain PATH and no PYX_ variable, the drives of the demo BBS in
// ~/.config/pyx/drives.
TEST_F(BatchProgramTest, TheReadmesNightlyJobWorksAsWrittenWithTheDrivesFile) {
  const std::string readme = fixture::readBytes(PYX_SOURCE_DIR "/README.md");
  const std::string schedule = "\n    30 3 * * * ";
  const auto at = readme.find(schedule);
  ASSERT_NE(at, std::string::npos) << "the README has no nightly job";
  const auto from = at + schedule.size();
  const std::string command = readme.substr(from, readme.find('\n', from) - from);

  const fs::path home = root_.path() / "home";
  const fs::path setup = home / ".config" / "pyx";
  fixture::writeBytes(setup / "drives",
                      "C: " + bbs().string() + "\nD: " + (bbs() / "d").string() + "\n");
  for (const fs::path& made : {setup / "drives", setup, setup.parent_path()}) {
    fixture::onlyOwnerWrites(made);
  }
  const std::string bin = fs::path(PYX_BINARY).parent_path().string();
  const ProgramRun run = testing::runExecutable(
      "/bin/sh", {"-c", command},
      {{"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}, {"PATH", bin + ":/usr/bin:/bin"}},
      scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The demo drifted (offline files in UPLOADS): the report is what cron mails.
  EXPECT_TRUE(run.out.starts_with("Area ")) << run.out;
  EXPECT_TRUE(run.out.ends_with("8 areas, 1 could not be read.\n")) << run.out;
  EXPECT_TRUE(fs::exists(newUploads() / "FILES.BAK")) << "the new uploads were adopted";
}

}  // namespace
}  // namespace pyx
