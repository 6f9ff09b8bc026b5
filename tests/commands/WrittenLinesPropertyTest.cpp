// Random lists on real areas, changed by random keys of the list screen and
// written: every line of an entry that nothing changed comes out byte for
// byte as it was read, and every entry read back is the entry W wrote, in
// the same order; an orphan stays an orphan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "filelist/FilesBbsLine.h"
#include "fixture/FixtureBuilder.h"
#include "model/ListFileNames.h"
#include "screen/ListView.h"
#include "support/CommandFixture.h"
#include "support/ListLines.h"
#include "support/Quoted.h"
#include "text/Strings.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

// Names of every kind a Linux area holds, each spelt on disk in one way.
const std::vector<std::string> kNames = {"A.ZIP",
                                         "BB.ARJ",
                                         "CCC",
                                         "E1234567.ZIP",
                                         "F-X.LZH",
                                         "G!@#.EXE",
                                         "HHHHHHHHHHHH",
                                         "readme.txt",
                                         "Tetris.Zip",
                                         "8n1.lha",
                                         "linux-6.1.12.tar.xz",
                                         "LONG-NAME-WITHOUT-DOTS",
                                         "ahp4.lha",
                                         "My Song.mp3",
                                         "a.b.c.d.e"};

class WrittenLines : public testing::CommandFixture,
                     public ::testing::WithParamInterface<unsigned> {
 protected:
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }
  // A text of the characters that decide how a line reads: case, blanks,
  // TABs, hyphens, box and accented characters.
  std::string text(std::size_t maxLength) {
    static const std::string kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     "
        "\t.,-|*?[]\x84\xB3\xC4\xDB";
    std::string out(below(maxLength + 1), ' ');
    for (char& c : out) c = kAlphabet[below(kAlphabet.size())];
    return out;
  }
  // What may be typed into the editor: no control character, no '<', which
  // key notation takes as the start of a key's name, and none that is a
  // command of the list, as E on an orphan leaves the text to the list.
  std::string typed(std::size_t maxLength) {
    static const std::string kTyped = "bgjoxyzBGJOXYZ456 -|=+_";
    std::string out(below(maxLength + 1), ' ');
    for (char& c : out) c = kTyped[below(kTyped.size())];
    return out;
  }
  std::string anyCase(std::string name) {
    for (char& c : name) c = below(2) == 0 ? LowerChar(c) : upperChar(c);
    return name;
  }

  std::vector<std::string> makeLines() {
    std::vector<std::string> lines;
    const std::vector<std::string> textLines = {
        "",         " | continued",       "   indented",
        "-----",    "readme first",       "\xC9\xCD\xCD\xBB box",
        "\ttabbed", std::string(300, '=')};
    const std::size_t count = 5 + below(35);
    for (std::size_t i = 0; i < count; ++i) {
      switch (below(5)) {
        case 0:
          lines.push_back(pick(textLines) + text(200));
          break;
        case 1:
          lines.push_back("A*.ZIP" + std::string(1 + below(3), ' ') + text(30));
          break;
        default: {
          const std::string& name = pick(kNames);
          // A name without a blank, in any case; with a TAB or a description
          // of any length after it.
          std::string first = name.find(' ') == std::string::npos ? anyCase(name) : name;
          lines.push_back(first + (below(6) == 0 ? "\t" : std::string(1 + below(12), ' ')) +
                          text(below(4) == 0 ? 250 : 40));
        }
      }
    }
    return lines;
  }

  std::string keys() {
    std::string keys;
    const std::size_t count = below(30);
    for (std::size_t i = 0; i < count; ++i) {
      switch (below(14)) {
        case 0:
        case 1:
          keys += "2";
          break;
        case 2:
          keys += "8";
          break;
        case 3:
          keys += "3";
          break;
        case 4:
          keys += "a";
          break;
        case 5:
          // E, the text typed over from its start; left alone now and then.
          keys += "e" + (below(3) == 0 ? std::string() : typed(20)) + "<enter>";
          break;
        case 6:
          keys += "i";
          break;
        case 7:
          keys += "k";
          break;
        case 8:
          keys += "u";
          break;
        case 9:
          keys += below(2) == 0 ? "<lt>" : ">";
          break;
        case 10:
          keys += below(2) == 0 ? "f" : "l";
          break;
        case 11:
          keys += below(2) == 0 ? "s" : "t";
          break;
        case 12:
          keys += "<c-x>";
          break;
        default:
          keys += "<c-a>";
      }
    }
    return keys;
  }

  std::mt19937 random{GetParam()};
  fixture::TempDir root;
};

// The entry as the reader makes it of its line: a text line, or a file line's
// name and description.
struct ReadBack {
  bool fileLine = false;
  std::string name;
  std::string description;
  bool operator==(const ReadBack&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadBack& entry) {
  return out << (entry.fileLine ? "file " : "text ") << testing::quoted(entry.name) << " "
             << testing::quoted(entry.description);
}

ReadBack readBack(const FileEntry& entry) {
  return {entry.status != EntryStatus::Text, std::string(entry.name()),
          std::string(entry.description())};
}

TEST_P(WrittenLines, UnchangedLinesStayAndChangedEntriesReadBack) {
  const fs::path area = root.path() / "area";
  for (const std::string& name : kNames) {
    if (below(3) != 0) fixture::makeFiles(area, {{name, below(5000)}});
  }
  fs::create_directories(area);
  const std::vector<std::string> lines = makeLines();
  fixture::writeFilesBbs(area, lines);
  const std::multiset<std::string> linesRead(lines.begin(), lines.end());

  ctx.list.areaPath = area.string() + "/";
  loadArea(ctx);
  ShowListAt(console, ctx.list);
  const std::string pressed = keys();
  run(pressed + "wy");
  SCOPED_TRACE("keys " + pressed);

  // What was written, line by line, beside the entries that wrote it.
  std::vector<const FileEntry*> written;
  for (const FileEntry& entry : ctx.list.entries) {
    if (entry.status != EntryStatus::Orphan) written.push_back(&entry);
  }
  const std::vector<std::string> writtenLines =
      testing::wholeLines(fixture::readBytes(area / "FILES.BBS"));
  ASSERT_EQ(writtenLines.size(), written.size());
  // The files now there: a line beginning in lower case lists one of them.
  std::set<std::string> onDisk;
  for (const auto& item : fs::directory_iterator(area)) {
    onDisk.insert(UpperCase(item.path().filename().string()));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!keepsItsLine(*written[i])) continue;
    ++kept;
    EXPECT_EQ(writtenLines[i], written[i]->line()) << "line " << i;
    EXPECT_TRUE(linesRead.contains(writtenLines[i])) << "line " << i << " was never read";
  }

  // Read back, each entry is the one written, and no orphan is lost or gained
  // but for the files a written line names.
  std::vector<ReadBack> expected;
  std::set<std::string> namedByALine;
  std::set<std::string> orphans;
  for (const FileEntry* entry : written) {
    ReadBack entryBack = readBack(*entry);
    if (!keepsItsLine(*entry)) {
      // A file line's name reads back upper-cased and its description
      // without blanks at its ends. What the written form cannot carry: a
      // text that begins like a file line, a name that cannot begin one.
      if (entryBack.fileLine) {
        entryBack.name = UpperCase(entryBack.name);
        entryBack.description = Trim(entryBack.description);
      }
      const std::string line = formatEntryLine(*entry, entry == &ctx.list.entries.back());
      const bool listsFile = !isTextLine(line) || (mayListFileInLowerCase(line) &&
                                                   onDisk.contains(UpperCase(firstWord(line))) &&
                                                   !isAreaListFile(firstWord(line)));
      if (listsFile != entryBack.fileLine) {
        entryBack = listsFile
                        ? ReadBack{true, fileLineName(line), std::string(fileLineDescription(line))}
                        : ReadBack{false, "", line};
      }
    }
    if (entryBack.fileLine) namedByALine.insert(entryBack.name);
    expected.push_back(entryBack);
  }
  for (const FileEntry& entry : ctx.list.entries) {
    const std::string upper = UpperCase(entry.name());
    if (entry.status == EntryStatus::Orphan && !isAreaListFile(upper) &&
        !namedByALine.contains(upper)) {
      orphans.insert(upper);
    }
  }

  ctx.list.clear();
  loadArea(ctx);
  std::vector<ReadBack> reread;
  std::set<std::string> orphansAgain;
  for (const FileEntry& entry : ctx.list.entries) {
    if (entry.status == EntryStatus::Orphan) {
      if (!isAreaListFile(entry.name())) orphansAgain.insert(UpperCase(entry.name()));
    } else {
      reread.push_back(readBack(entry));
    }
  }
  ASSERT_EQ(reread.size(), expected.size());
  for (std::size_t i = 0; i < reread.size(); ++i) {
    EXPECT_EQ(reread[i], expected[i]) << "entry " << i << " of the written ones";
  }
  // Entries left on the push stack are not written: their files may be
  // orphans now too.
  EXPECT_TRUE(
      std::includes(orphansAgain.begin(), orphansAgain.end(), orphans.begin(), orphans.end()))
      << ::testing::PrintToString(orphans) << " in " << ::testing::PrintToString(orphansAgain);
  // Without a key, every line is kept.
  if (pressed.empty()) {
    EXPECT_EQ(kept, written.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WrittenLines, ::testing::Range(1u, 81u));

}  // namespace
}  // namespace pyx
