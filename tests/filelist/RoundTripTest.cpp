#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/FilesBbsLine.h"
#include "filelist/ValidNameChars.h"
#include "text/Strings.h"
#include "text/TextLines.h"

namespace pyx::filelisttest {
namespace {

class RoundTrip : public AreaFixture {};

// A hand-made list in the written form, with what real lists hold: a header
// block, separator lines, continuation lines indented with blanks or '|',
// CP437 box and accented characters, offline lines, a tab inside a
// description.
const std::vector<std::string> kCanonical = {
    " \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    " \xBA  Utilities   \xBA",
    " \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
    "",
    "ARJ241.EXE    [2] ARJ archiver 2.41 - self-extracting",
    "                  | continued with a bar",
    "                    continued with blanks",
    "PKZ204G.EXE   PKZIP 2.04g \x84\x94\x81 tab\there",
    "-------------------------------------------------------------",
    "MISSING.ZIP   not on disk",
    "A.B          short name",
    "VERYLONG.ZIP  twelve characters",
    " indented text line",
    "--- end of list ---",
};

TEST_F(RoundTrip, UnchangedListIsRewrittenByteForByte) {
  for (const char* name : {"ARJ241.EXE", "PKZ204G.EXE", "A.B", "VERYLONG.ZIP", "EXTRA.TXT"}) {
    addFile(name, 10);
  }
  writeList(kCanonical);
  const std::string before = listBytes();
  load();
  write();
  EXPECT_EQ(listBytes(), before);
  EXPECT_EQ(listBytes("FILES.BAK"), before);
}

TEST_F(RoundTrip, LfOnlyAndCtrlZListIsRewrittenWithCrLf) {
  std::string lfOnly;
  for (const auto& line : kCanonical) lfOnly += line + "\n";
  writeListBytes(lfOnly + "\x1A");
  load();
  write();
  EXPECT_EQ(listBytes(), fixture::crlfLines(kCanonical));
}

// Random lists: what is read back after writing is what was loaded, except in
// the three ways the written form cannot keep: padding that pushes the end of
// a long description past what is read, a text entry that begins like a file
// name, and a file entry whose name cannot begin a file line.
class RoundTripProperty : public RoundTrip, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::mt19937 random{GetParam()};

  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }
  std::string text(std::size_t maxLength) {
    static const std::string kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789     "
        "\t.,-|*?[]\x84\xB3\xC4\xDB";
    std::string out(below(maxLength + 1), ' ');
    for (char& c : out) c = kAlphabet[below(kAlphabet.size())];
    return out;
  }
};

TEST_P(RoundTripProperty, WriteThenLoadGivesTheSameEntries) {
  const std::vector<std::string> names = {"A.ZIP",        "BB.ARJ",  "CCC",      "DDDD.TXT",
                                          "E1234567.ZIP", "F-X.LZH", "G!@#.EXE", "\x8E\x99.ZIP",
                                          "HHHHHHHHHHHH", "I.I",     "JJ.J"};
  std::vector<std::string> onDisk;
  for (const auto& name : names) {
    if (below(3) == 0) continue;
    // Some files are spelt in lower case on disk: present and orphan at once.
    const std::string hostName = below(5) == 0 ? LowerCase(name) : name;
    if (name[0] == '\x8E') continue;
    addFile(hostName, below(5000));
    onDisk.push_back(hostName);
  }
  std::vector<std::string> lines;
  const std::vector<std::string> textLines = {
      "", " | continued", "   indented", "-----", "readme first", "\xC4\xC4\xC4 box", "\ttabbed"};
  const std::size_t count = below(40);
  for (std::size_t i = 0; i < count; ++i) {
    switch (below(4)) {
      case 0:
        lines.push_back(pick(textLines) + text(200));
        break;
      case 1:
        lines.push_back("A*.ZIP" + std::string(1 + below(3), ' ') + text(30));
        break;
      default: {
        std::string name = pick(names);
        if (below(4) == 0) name = LowerCase(name.substr(0, 1)) + name.substr(1);
        if (!ValidNameChars.contains(name[0])) name = UpperCase(name);
        lines.push_back(name + std::string(1 + below(12), ' ') + text(220));
      }
    }
  }
  writeList(lines);
  load();

  // Edits of the kind the commands make.
  for (FileEntry& entry : list.entries) {
    if (entry.status != EntryStatus::Text || below(6) != 0) continue;
    if (below(2) == 0) {
      entry.description = "NEWNAME.ZIP" + text(20);  // begins like a file line
    } else {
      entry.status = EntryStatus::Offline;  // a text line made offline
      entry.name = below(2) == 0 ? "" : "lower.txt";
      entry.description = Trim(text(150).substr(0, 144));
    }
  }
  const std::vector<FileEntry> before(list.entries.begin(), list.entries.end());
  write();
  load();

  std::vector<std::string> expected;
  std::vector<const FileEntry*> written;
  for (const FileEntry& entry : before) {
    if (entry.status != EntryStatus::Orphan) written.push_back(&entry);
  }
  for (std::size_t i = 0; i < written.size(); ++i) {
    const FileEntry& entry = *written[i];
    const bool lastEntry = &entry == &before.back();
    if (entry.status == EntryStatus::Text) {
      if (isTextLine(entry.description)) {
        expected.push_back("T|" + entry.description);
      } else {
        // Reads back as a file line; no file of that name is on disk.
        expected.push_back("F|" + fileLineName(entry.description) + "|" +
                           fileLineDescription(entry.description));
      }
      continue;
    }
    const std::size_t blanks = lastEntry ? 1 : std::min<std::size_t>(9, 13 - entry.name.size()) + 1;
    if (entry.name.empty() || isTextLine(entry.name)) {
      const std::string line = entry.name + std::string(blanks, ' ') + entry.description;
      expected.push_back("T|" + line.substr(0, 144));
      continue;
    }
    FileEntry reread = entry;
    reread.description = Trim(entry.description.substr(0, 144 - (blanks - 1)));
    expected.push_back(testing::describeEntry(reread));
  }
  // The orphans again, in directory order, with the new list and its backup.
  std::set<std::string> orphans;
  for (const FileEntry& entry : before) {
    if (entry.status == EntryStatus::Orphan) orphans.insert(entry.name);
  }
  if (has("FILES.BAK")) orphans.insert("FILES.BAK");
  for (const std::string& name : orphans) {
    expected.push_back("O|" + name + "|" + std::to_string(fs::file_size(area() / name)));
  }
  EXPECT_EQ(rows(), expected) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTripProperty, ::testing::Range(1u, 61u));

// The real lists beside the project: loading and writing them twice gives the
// same file the second time, and every line becomes one entry.
TEST_F(RoundTrip, RealListsSettleAfterOneWrite) {
  const fs::path dir = PYX_TESTDATA_DIR "/files-bbs";
  if (!fs::exists(dir)) GTEST_SKIP() << "no real lists at " << dir;
  std::size_t tried = 0;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.path().extension() != ".bbs") continue;
    SCOPED_TRACE(item.path().filename().string());
    fs::remove_all(area());
    fs::create_directories(area());
    const std::string original = fixture::readBytes(item.path());
    writeListBytes(original);
    load();
    std::size_t lines = 0;
    forEachLine(original, [&](std::string_view) { ++lines; });
    const auto listed =
        std::count_if(list.entries.begin(), list.entries.end(),
                      [](const FileEntry& e) { return e.status != EntryStatus::Orphan; });
    EXPECT_EQ(static_cast<std::size_t>(listed), lines);
    write();
    const std::string first = listBytes();
    load();
    write();
    EXPECT_EQ(listBytes(), first);
    ++tried;
  }
  EXPECT_GT(tried, 0u);
}

}  // namespace
}  // namespace pyx::filelisttest
