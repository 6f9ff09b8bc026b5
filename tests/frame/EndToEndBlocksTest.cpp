// Descriptions of several lines in a whole session of the built pyx on the
// demo BBS of the README: a sort and a move keep each file's lines with it,
// and both areas' FILES.BBS hold them afterwards, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture/DemoBbs.h"
#include "fixture/FixtureBuilder.h"
#include "support/EndToEndFixture.h"
#include "support/TerminalKeys.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::crlfLines;
using testing::PtyTerminal;
using testing::terminalBytes;

constexpr const char* kUploads = "C:\\BBS\\FILES\\UPLOADS\\";
constexpr const char* kNew = "C:\\BBS\\FILES\\NEW\\";
constexpr const char* kWriteQuestion = "This will DELETE killed files and update FILES.BBS";

class EndToEndBlocks : public testing::EndToEnd {
 protected:
  EndToEndBlocks() { fixture::writeDemoBbs(demo.path()); }

  fs::path files() const { return demo.path() / "bbs" / "files"; }

  void startOnDemo() {
    terminal = std::make_unique<PtyTerminal>(PtyTerminal::Options{
        PYX_BINARY,
        {"-AC:\\BBS"},
        {"TERM=xterm-256color", "LANG=C.UTF-8", "PYX_DRIVE_C=" + demo.path().string(),
         "PYX_DRIVE_D=" + (demo.path() / "d").string()},
        25,
        80});
  }
  void keys(std::string_view notation) { t().type(terminalBytes(notation)); }
  // In an area menu: the area whose name begins with the letters, taken.
  void choose(const std::string& letters, const std::string& upper) {
    keys(letters);
    ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(25, upper); })) << t().screenText();
    keys("<enter>");
  }
  void writeList(const char* areaPath) {
    keys("w");
    ASSERT_TRUE(t().waitForText(kWriteQuestion)) << t().screenText();
    keys("y");
    ASSERT_TRUE(t().pumpUntil([&] { return t().rowText(25) == areaPath; })) << t().screenText();
    ASSERT_TRUE(settled(areaPath)) << t().screenText();
  }

  fixture::TempDir demo;
};

TEST_F(EndToEndBlocks, SortAndMoveKeepEachFilesLinesWithItInBothLists) {
  startOnDemo();
  ASSERT_TRUE(settled("UPLOADS")) << t().screenText();
  choose("up", "UP");
  ASSERT_TRUE(settledOnList(kUploads)) << t().screenText();

  // F on PKZ204G.EXE, L on OLDGAME.ZIP seven entries down, S.
  keys("<down><down><down><down>f");
  keys("<down><down><down><down><down><down><down>ls");
  ASSERT_TRUE(t().pumpUntil([&] { return rowStarts(5, " ARJ241.EXE"); })) << t().screenText();
  ASSERT_TRUE(settledOnList(kUploads)) << t().screenText();
  // A text line is drawn from the second column.
  const std::string column(30, ' ');
  const std::vector<std::string> sorted = {" ARJ241.EXE",
                                           " " + column + "+ multiple volumes and",
                                           " " + column + "+ self-extracting archives",
                                           " LOSTFILE.ZIP",
                                           " OLDGAME.ZIP",
                                           " PKZ204G.EXE",
                                           " QEDIT3.ZIP",
                                           ">" + column + "| continued: macros, windows"};
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const int row = static_cast<int>(i) + 5;
    EXPECT_TRUE(rowStarts(row, sorted[i])) << "row " << row << ": " << t().rowText(row);
  }

  // M of ARJ241.EXE, its line and two more, into NEW.
  keys("<up><up><up><up><up><up><up>m");
  ASSERT_TRUE(settled("UPLOADS")) << t().screenText();
  choose("new", "NEW");
  ASSERT_TRUE(t().waitForText("Proceed with MOVE? (Y/N)")) << t().screenText();
  keys("y");
  ASSERT_TRUE(settled("Number of files =   4")) << t().screenText();
  EXPECT_TRUE(rowStarts(5, ">LOSTFILE.ZIP")) << t().screenText();
  EXPECT_TRUE(fs::exists(files() / "new" / "ARJ241.EXE"));
  const std::string moved =
      crlfLines({"ARJ241.EXE ARJ 2.41 archiver by Robert Jung", column + "+ multiple volumes and",
                 column + "+ self-extracting archives"});
  EXPECT_EQ(fixture::readBytes(files() / "new" / "FILES.BBS"), moved);

  writeList(kUploads);
  const std::string bar(21, '\xCD');
  EXPECT_EQ(
      fixture::readBytes(files() / "uploads" / "FILES.BBS"),
      crlfLines({" \xC9" + bar + "\xBB", " \xBA  Recent uploads     \xBA", " \xC8" + bar + "\xBC",
                 "", "LOSTFILE.ZIP  A file that went missing from the disk",
                 "OLDGAME.ZIP   Another offline entry",
                 "PKZ204G.EXE   PKZIP 2.04g - the archiver everybody uses",
                 "QEDIT3.ZIP    QEdit 3.0 text editor, fast and small",
                 column + "| continued: macros, windows",
                 "-----------------------------------------------",
                 "readme.txt lower-case lines are kept as text"}));

  // NEW lists the file with its description, and W there keeps its lines.
  keys("n");
  ASSERT_TRUE(settled(">NEW")) << "the menu opens on the area chosen last\n" << t().screenText();
  choose("new", "NEW");
  ASSERT_TRUE(settledOnList(kNew)) << t().screenText();
  EXPECT_TRUE(rowStarts(1, ">ARJ241.EXE")) << t().screenText();
  EXPECT_TRUE(rowStarts(2, " " + column + "+ multiple volumes and")) << t().screenText();
  writeList(kNew);
  EXPECT_EQ(fixture::readBytes(files() / "new" / "FILES.BBS"), moved);
  keys("<c-q>");
  EXPECT_EQ(t().waitExit(), 0);
}

}  // namespace
}  // namespace pyx
