// Which names of directory files a new line of FILES.BBS can carry, how it
// writes them, and the other spellings that would take an orphan's line.
#include "filelist/ListedName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "filelist/FilesBbsLine.h"
#include "support/EntryText.h"
#include "support/Quoted.h"
#include "text/Strings.h"

namespace pyx {
namespace {

struct NameCase {
  std::string name;
  std::string listed;
  std::optional<std::string> refusal;
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << testing::quoted(c.name); }
};

class NameListing : public ::testing::TestWithParam<NameCase> {};

// A name that can be listed reads back from its line as itself, upper-cased;
// one that cannot says why.
TEST_P(NameListing, ListsWhatReadsBack) {
  const NameCase& c = GetParam();
  EXPECT_EQ(listedName(c.name), c.listed);
  EXPECT_EQ(unlistableName(c.name), c.refusal);
  if (!c.refusal) {
    const std::string line = listedName(c.name) + " a description";
    EXPECT_FALSE(isTextLine(line));
    EXPECT_EQ(fileLineName(line), UpperCase(c.name));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameListing,
    ::testing::Values(NameCase{"README.TXT", "README.TXT", std::nullopt},
                      NameCase{"readme.txt", "README.TXT", std::nullopt},
                      NameCase{"Tetris.Zip", "Tetris.Zip", std::nullopt},
                      NameCase{"caf\x82.zip", "CAF\x82.ZIP", std::nullopt},
                      NameCase{"linux-6.1.12.tar.xz", "LINUX-6.1.12.TAR.XZ", std::nullopt},
                      NameCase{"8n1.lha", "8n1.lha", std::nullopt},
                      NameCase{"\x8E"
                               "PFEL.ZIP",
                               "\x8E"
                               "PFEL.ZIP",
                               std::nullopt},
                      NameCase{"My Song.mp3", "My Song.mp3", "its name holds a blank"},
                      NameCase{"A\tB.ZIP", "A\tB.ZIP", "its name holds a TAB"},
                      NameCase{std::string("A\0B", 3), std::string("A\0B", 3),
                               "its name holds a control character"},
                      NameCase{"A\x7F.ZIP", "A\x7F.ZIP", "its name holds a control character"},
                      NameCase{"WHAT?.ZIP", "WHAT?.ZIP", "its name holds * or ?"},
                      NameCase{"ALL*.ZIP", "ALL*.ZIP", "its name holds * or ?"},
                      NameCase{"A\\B.ZIP", "A\\B.ZIP", "its name leaves the area"},
                      NameCase{"C:X.ZIP", "C:X.ZIP", "its name leaves the area"},
                      NameCase{"-DASH.ZIP", "-DASH.ZIP", "its name cannot begin a file line"},
                      NameCase{"\x82t\x82.zip", "\x82t\x82.zip",
                               "its name cannot begin a file line"},
                      NameCase{"|BAR", "|BAR", "its name cannot begin a file line"}));

struct TwinCase {
  const char* title;
  std::vector<std::string> entries;
  // For each orphan of the list, in order: the twin, or "" for none.
  std::vector<std::string> twins;
};

class TwinsInCase : public ::testing::TestWithParam<TwinCase> {};

// A line listing an orphan is read back upper-cased and finds the file spelt
// so exactly, else the first spelling in directory order: where that is
// another file, that file is the orphan's twin.
TEST_P(TwinsInCase, NameTheFileTheLineWouldFindInstead) {
  FileList list;
  for (const std::string& entry : GetParam().entries) list.append(testing::entryFrom(entry));
  std::vector<FileEntry*> orphans;
  for (FileEntry& entry : list.entries) {
    if (entry.status == EntryStatus::Orphan) orphans.push_back(&entry);
  }
  const CaseTwins twins(list, orphans);
  std::vector<std::string> found;
  for (const FileEntry* orphan : orphans) found.push_back(twins.twinOf(*orphan).value_or(""));
  EXPECT_EQ(found, GetParam().twins);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TwinsInCase,
    ::testing::Values(
        TwinCase{"UpperCaseFirst", {"O|A.ZIP|1", "O|a.zip|2"}, {"", "A.ZIP"}},
        TwinCase{"FirstInDirectoryOrder", {"O|a.Zip|1", "O|A.zip|2"}, {"A.zip", ""}},
        TwinCase{"ListedInUpperCase", {"P|A.ZIP|1|", "O|a.zip|2"}, {"A.ZIP"}},
        TwinCase{"OfflineListedToo", {"F|A.ZIP|", "O|a.zip|2"}, {"A.ZIP"}},
        TwinCase{"TextLinesAreNoFiles", {"T|A.ZIP listed?", "O|a.zip|2"}, {""}},
        TwinCase{"OtherNamesAreNoTwins", {"O|A.ZIPX|1", "O|a.zip|2", "O|b.zip|3"}, {"", "", ""}},
        TwinCase{"AloneInLowerCase", {"O|readme.txt|1"}, {""}}),
    [](const ::testing::TestParamInfo<TwinCase>& param) { return std::string(param.param.title); });

TEST(CaseTwins, AnAdoptedOrphanIsTheTwinOfItsOtherSpellings) {
  FileList list;
  for (const char* entry : {"O|Tetris.Zip|1", "O|tetris.zip|2"}) {
    list.append(testing::entryFrom(entry));
  }
  std::vector<FileEntry*> orphans{&list.entries.front(), &list.entries.back()};
  CaseTwins twins(list, orphans);
  EXPECT_EQ(adoptionRefusal(*orphans[0], twins), std::nullopt);
  EXPECT_EQ(adoptionRefusal(*orphans[1], twins), "Tetris.Zip differs only in case");
  twins.listed(*orphans[0]);
  EXPECT_EQ(twins.twinOf(*orphans[1]), "Tetris.Zip");
}

}  // namespace
}  // namespace pyx
