// An area as Linux holds it: long names with and without dots, lower and
// mixed case, two files whose names differ only in case, a blank, a '*' and
// an accented first letter in names; a list with a header of box characters,
// TAB lines, a description of 200 characters, a line of 300, LF line ends
// and bytes after a Ctrl-Z. Loaded, shown, written unchanged, its orphans
// adopted, renamed and sorted on the list screen, and reported and adopted
// by the batch runs, which agree with the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "batch/AdoptDiz.h"
#include "batch/AreaSummary.h"
#include "commands/LoadArea.h"
#include "filelist/FilesBbsLine.h"
#include "fixture/FixtureBuilder.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"
#include "support/ListLines.h"
#include "text/Strings.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

const std::string kBoxTop = "\xC9" + std::string(16, '\xCD') + "\xBB";
const std::string kBoxBottom = "\xC8" + std::string(16, '\xCD') + "\xBC";
const std::string kLongDescription(200, 'd');
const std::string kLongLine(300, '=');
const std::string kLongName =
    "a-very-long-file-name-of-an-upload-with-many-words-in-it-2024.tar.gz";

const std::vector<std::string> kLines = {
    kBoxTop,
    "\xB3 My uploads \xB3",
    kBoxBottom,
    "LINUX-6.1.12.TAR.XZ  The kernel source",
    "TETRIS.ZIP    A game of falling blocks",
    "ahp4.lha           539K Packet Radio HOST-MODE for amiga",
    "A.ZIP\tTab-separated description",
    "\tan indented TAB line",
    "LONGDESC.ZIP  " + kLongDescription,
    kLongLine,
    "                 | continued below",
};
const std::string kTail =
    "\x1A"
    "SAUCE00 what follows the end\r\n";

// The list's bytes as it is written with every line unchanged.
std::string crlfList() { return fixture::crlfLines(kLines) + kTail; }

class LinuxArea : public testing::CommandFixture {
 protected:
  LinuxArea() {
    fixture::makeFiles(area(), {{"linux-6.1.12.tar.xz", 1000},
                                {"READMEFIRSTPLEASE", 20},
                                {"readme.txt", 30},
                                {"Tetris.Zip", 40},
                                {"A.ZIP", 50},
                                {"a.zip", 60},
                                {"My Song.mp3", 70},
                                {"what*.zip", 80},
                                {"\xC3\xA9t\xC3\xA9.zip", 90},  // été.zip
                                {"ahp4.lha", 100},
                                {kLongName, 110}});
    std::string lfOnly;
    for (const std::string& line : kLines) lfOnly += line + "\n";
    original = lfOnly + kTail;
    fixture::writeBytes(area() / "FILES.BBS", original);
    load();
  }
  fs::path area() const { return root.path() / "area"; }
  std::string areaText() const { return area().string() + "/"; }
  void load() {
    ctx.list.clear();
    ctx.list.emptyStacks();
    ctx.list.areaPath = areaText();
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }
  std::string listBytes(const std::string& name = "FILES.BBS") const {
    return fixture::readBytes(area() / name);
  }
  std::vector<std::string> orphans() const {
    std::vector<std::string> names;
    for (const FileEntry& entry : ctx.list.entries) {
      if (entry.status == EntryStatus::Orphan) names.emplace_back(entry.name());
    }
    return names;
  }
  // Moves the cursor down to the entry of this name.
  void cursorTo(std::string_view name) {
    run("7");
    while (ctx.list.cursor->name() != name && ctx.list.hasNext(ctx.list.cursor)) run("2");
    ASSERT_EQ(ctx.list.cursor->name(), name);
  }

  fixture::TempDir root;
  std::string original;
};

const std::vector<std::string> kOrphansLoaded = {
    "A.ZIP", "FILES.BBS",  "My Song.mp3", "READMEFIRSTPLEASE", kLongName,
    "a.zip", "readme.txt", "what*.zip",   "\x82t\x82.zip"};

TEST_F(LinuxArea, LoadsWholeNamesInAnyCaseAndEveryLineAsItIs) {
  Rows expected = {"F|" + kBoxTop + "|",
                   "F|\xB3|My uploads \xB3",
                   "F|" + kBoxBottom + "|",
                   "P|LINUX-6.1.12.TAR.XZ|1000|The kernel source",
                   "P|TETRIS.ZIP|40|A game of falling blocks",
                   "P|AHP4.LHA|100|539K Packet Radio HOST-MODE for amiga",
                   "F|A.ZIP\tTAB-SEPARATED|description",
                   "T|\tan indented TAB line",
                   "F|LONGDESC.ZIP|" + kLongDescription,
                   "T|" + kLongLine,
                   "T|                 | continued below"};
  for (const std::string& name : kOrphansLoaded) {
    const auto size =
        fs::file_size(area() / (name == "\x82t\x82.zip" ? "\xC3\xA9t\xC3\xA9.zip" : name));
    expected.push_back("O|" + name + "|" + std::to_string(size));
  }
  EXPECT_EQ(describe(), expected);
  // Tetris.Zip and ahp4.lha are the listed files, and no orphans as well.
  EXPECT_EQ(ctx.list.fileCount, 3u + 8u);
  EXPECT_EQ(ctx.list.totalBytes, 1000 + 40 + 100 + 50 + 70 + 20 + 110 + 60 + 30 + 80 + 90);
  EXPECT_EQ(ctx.list.tail, kTail);
  auto entry = ctx.list.entries.begin();
  for (const std::string& line : kLines) EXPECT_EQ((entry++)->line(), line);
  EXPECT_EQ(consistency(), "");
}

TEST_F(LinuxArea, ShowsLongNamesCutWithATildeAndWholeOnRow25) {
  EXPECT_EQ(rowText(1), ">" + kBoxTop.substr(0, 11) + "~ offline");
  EXPECT_EQ(rowText(4), " LINUX-6.1.1~    1000 06/15/95  The kernel source");
  EXPECT_EQ(rowText(5), " TETRIS.ZIP        40 06/15/95  A game of falling blocks");
  run("222");
  EXPECT_EQ(rowText(25), areaText() + "LINUX-6.1.12.TAR.XZ");
  run("2");
  EXPECT_EQ(rowText(25), areaText()) << "a name of 12 shows in its column";
}

TEST_F(LinuxArea, Row25ShortensALongPathInItsMiddleBeforeTheName) {
  const fs::path deep = root.path() / std::string(60, 'p') / "area";
  fs::create_directories(deep);
  fs::rename(area() / kLongName, deep / kLongName);
  ctx.list.clear();
  ctx.list.areaPath = deep.string() + "/";
  loadArea(ctx);
  ShowListAt(console, ctx.list);
  run("7");
  const std::string row = rowText(25);
  // The path gives way first, then the name, each in its middle.
  EXPECT_EQ(row.size(), 79u);
  EXPECT_EQ(row.substr(0, 6), ctx.list.areaPath.substr(0, 6));
  EXPECT_EQ(row.substr(6, 3), "...");
  EXPECT_EQ(row.substr(9, 7), "p/area/");
  EXPECT_EQ(row.substr(16), shortenMiddle(kLongName, 63));
  EXPECT_TRUE(row.ends_with("2024.tar.gz")) << row;
}

TEST_F(LinuxArea, AWriteWithoutChangesGivesTheListBackAndThenLeavesIt) {
  run("wy");
  EXPECT_EQ(listBytes(), crlfList()) << "byte for byte but for the line ends";
  EXPECT_EQ(listBytes("FILES.BAK"), original);
  // Now FILES.BBS holds what W writes: neither it nor the backup changes.
  run("wy");
  EXPECT_EQ(listBytes(), crlfList());
  EXPECT_EQ(listBytes("FILES.BAK"), original) << "the backup of the last real change survives";
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(LinuxArea, AdoptAllListsEveryOrphanThatReadsBackAndNamesTheFirstItLeft) {
  run("<c-a>");
  EXPECT_EQ(rowText(25), "4 files not listed (first: My Song.mp3: its name holds a blank)");
  run("wy");
  const std::string written = listBytes();
  EXPECT_TRUE(written.starts_with(fixture::crlfLines(kLines))) << "the old lines as they were";
  EXPECT_TRUE(written.ends_with(kTail));
  EXPECT_EQ(written.substr(fixture::crlfLines(kLines).size()),
            fixture::crlfLines({"A.ZIP         ", "READMEFIRSTPLEASE ", UpperCase(kLongName) + " ",
                                "README.TXT    "}) +
                kTail);

  load();
  // What is left is what no line could list, and the list's own files.
  EXPECT_EQ(orphans(), (std::vector<std::string>{"FILES.BAK", "FILES.BBS", "My Song.mp3", "a.zip",
                                                 "what*.zip", "\x82t\x82.zip"}));
  // Every file is listed once.
  std::map<std::string, int> lines;
  for (const std::string& line : testing::wholeLines(listBytes())) {
    if (!isTextLine(line) || mayListFileInLowerCase(line)) ++lines[fileLineName(line)];
  }
  for (const auto& [name, count] : lines) EXPECT_EQ(count, 1) << name;
  EXPECT_EQ(consistency(), "");

  // A second ^A finds the same four and adopts nothing.
  run("<c-a>");
  EXPECT_EQ(rowText(25), "4 files not listed (first: My Song.mp3: its name holds a blank)");
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(LinuxArea, RenameGivesAFileANameItsLineCanCarryOrChangesItsCase) {
  cursorTo("My Song.mp3");
  run("RMYSONG.MP3<enter>y");
  EXPECT_TRUE(fs::exists(area() / "MYSONG.MP3"));
  EXPECT_EQ(ctx.list.cursor->status, EntryStatus::Orphan) << "an orphan until A adopts it";
  run("a");
  EXPECT_EQ(testing::describeEntry(*ctx.list.cursor), "P|MYSONG.MP3|70|");

  cursorTo("readme.txt");
  run("Rreadme.txt<enter>y");
  EXPECT_TRUE(fs::exists(area() / "README.TXT"));
  EXPECT_FALSE(fs::exists(area() / "readme.txt"));
  EXPECT_EQ(ctx.list.cursor->name(), "README.TXT");

  // a.zip cannot take A.ZIP, which another file holds.
  cursorTo("a.zip");
  run("RA.ZIP<enter>y");
  EXPECT_TRUE(fs::exists(area() / "a.zip"));
  EXPECT_EQ(ctx.list.cursor->name(), "a.zip");
}

TEST_F(LinuxArea, RenamePromptAndQuestionKeepTheirEndsOnRow25) {
  cursorTo(kLongName);
  keyboard.snapshots.clear();
  run("RNEW.TGZ<enter>n");
  // The screens as R waited for the name's first key and for the answer.
  ASSERT_GE(keyboard.snapshots.size(), 10u);
  const ScreenModel& asking = keyboard.snapshots[1];
  // The field of 12 characters after the prompt stays on the row.
  EXPECT_EQ(asking.rowText(25).substr(0, 67),
            "Enter file name to rename a-very-long-file...in-it-2024.tar.gz to: ");
  EXPECT_EQ(asking.cursorColumn(), 68);
  // One column is left for the answer.
  EXPECT_EQ(keyboard.snapshots[9].rowText(25).substr(0, 78),
            "Rename a-very-long-file-name-of...y-words-in-it-2024.tar.gz to NEW.TGZ (Y/N)? ");
  EXPECT_TRUE(fs::exists(area() / kLongName)) << "answered N";
}

TEST_F(LinuxArea, SortOrdersWholeNamesUpperCasedAndWritesMovedLinesAsTheyWere) {
  run("<c-a>");
  run("7F1Ls");
  std::vector<std::string> names;
  for (const FileEntry& entry : ctx.list.entries) {
    if (entry.status != EntryStatus::Text) names.push_back(UpperCase(entry.name()));
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(at("LINUX-6.1.12.TAR.XZ"), at("LONGDESC.ZIP"));
  EXPECT_LT(at(UpperCase(kLongName)), at("A.ZIP"));
  run("wy");
  // Every line read is written again whole, wherever the sort put it.
  const std::vector<std::string> written = testing::wholeLines(listBytes());
  const std::multiset<std::string> lines(written.begin(), written.end());
  for (const std::string& line : kLines) EXPECT_EQ(lines.count(line), 1u) << line;
}

// The report and the adoption of DIZ files load the area as the list screen
// does: the same counts, and the same names refused.
TEST_F(LinuxArea, TheBatchRunsAgreeWithTheScreen) {
  const AreaSummary summary = summarizeArea(platform, ctx.skipList, areaText(), true);
  std::size_t listed = 0;
  std::size_t offline = 0;
  for (const FileEntry& entry : ctx.list.entries) {
    listed += entry.status == EntryStatus::Present || entry.status == EntryStatus::Offline;
    offline += entry.status == EntryStatus::Offline;
  }
  EXPECT_EQ(summary.listed, listed);
  EXPECT_EQ(summary.offline, offline);
  EXPECT_EQ(summary.present, 3u);
  EXPECT_EQ(summary.textLines, 3u);
  EXPECT_EQ(summary.bytes, ctx.list.totalBytes);
  // The orphans whole, as the host spells them.
  std::vector<std::string> expectedOrphans = kOrphansLoaded;
  expectedOrphans.erase(std::find(expectedOrphans.begin(), expectedOrphans.end(), "FILES.BBS"));
  expectedOrphans.back() = "\xC3\xA9t\xC3\xA9.zip";
  EXPECT_EQ(summary.orphanNames, expectedOrphans);

  const AreaAdoption adoption = planAdoption(platform, ctx.skipList, areaText());
  std::set<std::string> refused;
  for (const OrphanResult& orphan : adoption.orphans) {
    if (orphan.outcome == OrphanOutcome::NameNotListable) refused.insert(orphan.name);
  }
  run("<c-a>");
  std::set<std::string> leftByTheScreen;
  for (const std::string& name : orphans()) {
    if (name != "FILES.BBS") leftByTheScreen.insert(name);
  }
  EXPECT_EQ(refused, leftByTheScreen);
  EXPECT_EQ(refused.size(), 4u);
}

}  // namespace
}  // namespace pyx
