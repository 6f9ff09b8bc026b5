// Alt-V and Alt-F on archives: the members with their sizes and dates, the
// description first, the contents deciding which view a file gets whatever
// its name, the list's keys moving through it, and what damaged, huge and
// hostile archives leave: a message on the bottom row, the list as it was.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

using fixture::ArchiveKind;
using fixture::ArchiveMember;

constexpr std::string_view kViewKeys =
    "Esc or Q: back to the list    Home End PgUp PgDn Up Down: move";
constexpr std::string_view kHeading = "      Size  Date     Time   Name";

// A member's date and time as the local clock reads it.
std::string localStamp(std::int64_t when) {
  const auto moment = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&moment, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%m/%d/%y %H:%M", &local);
  return text.data();
}

std::string memberRow(std::int64_t size, std::int64_t when, std::string_view path) {
  std::string sizeText = std::to_string(size);
  return std::string(10 - sizeText.size(), ' ') + sizeText + "  " + localStamp(when) + "  " +
         std::string(path);
}

class ArchiveViewTest : public testing::CommandFixture {
 protected:
  // The area holds the file and one other; the cursor is on the file.
  void viewing(const std::string& name, const std::string& bytes) {
    fixture::writeBytes(area.path() / name, bytes);
    fixture::writeBytes(area.path() / "OTHER.TXT", "x");
    setList(
        {"P|" + name + "|" + std::to_string(bytes.size()) + "|The file", "P|OTHER.TXT|1|Another"},
        area.dirText());
  }
  void emptyArea() {
    for (const auto& file : std::filesystem::directory_iterator(area.path())) {
      std::filesystem::remove(file.path());
    }
  }
  std::string shown(std::size_t n, int row) const {
    return testing::TrimmedRow(seen(first, n), row);
  }
  void type(std::string_view keys) {
    first = keyboard.snapshots.size();
    run(keys);
  }
  // The list's rows as they were before the keys, the bottom row aside.
  void expectListAsBefore() const {
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(testing::RowText(console.screen(), row), testing::RowText(seen(first, 0), row))
          << row;
    }
    EXPECT_FALSE(ctx.list.modified);
  }
  // Whether any screen the keys left showed a view.
  bool anyViewShown() const {
    for (std::size_t n = first; n < keyboard.snapshots.size(); ++n) {
      if (testing::TrimmedRow(keyboard.snapshots[n], 25) == kViewKeys) return true;
    }
    return testing::TrimmedRow(console.screen(), 25) == kViewKeys;
  }

  fixture::TempDir area;
  std::size_t first = 0;
};

TEST_F(ArchiveViewTest, TheMembersShowWithSizesAndDatesTheDescriptionFirst) {
  const std::vector<ArchiveMember> members{
      {"README.TXT", "read me\r\n", 803'217'600},
      {"FILE_ID.DIZ", "Doom shareware\r\n\x1b[31mepisode one\r\n", 946'728'000},
      {"DOCS/MANUAL.DOC", std::string(12'345, 'm'), 1'000'000'000},
  };
  const std::string zip = fixture::archiveBytes(ArchiveKind::Zip, members);
  viewing("DOOM1.ZIP", zip);
  type("<a-v><esc>");
  EXPECT_EQ(shown(1, 1), "FILE_ID.DIZ");
  EXPECT_EQ(shown(1, 2), "Doom shareware");
  EXPECT_EQ(shown(1, 3), " [31mepisode one");
  EXPECT_EQ(shown(1, 4), "");
  EXPECT_EQ(shown(1, 5), kHeading);
  EXPECT_EQ(shown(1, 6), memberRow(9, 803'217'600, "README.TXT"));
  EXPECT_EQ(shown(1, 7), memberRow(34, 946'728'000, "FILE_ID.DIZ"));
  EXPECT_EQ(shown(1, 8), memberRow(12'345, 1'000'000'000, "DOCS/MANUAL.DOC"));
  EXPECT_EQ(shown(1, 9), "");
  EXPECT_EQ(shown(1, 10), "3 members, 12388 bytes");
  EXPECT_EQ(shown(1, 11), "");
  EXPECT_TRUE(shown(1, 24).starts_with(" DOOM1.ZIP  " + std::to_string(zip.size()) +
                                       " bytes, 3 members, 12388 bytes "))
      << shown(1, 24);
  EXPECT_TRUE(shown(1, 24).ends_with("100%")) << shown(1, 24);
  EXPECT_EQ(shown(1, 25), kViewKeys);
  expectListAsBefore();
  EXPECT_EQ(rowText(25), area.dirText());
}

// What a file holds decides the view, not its name; Alt-F and Alt-L force one.
TEST_F(ArchiveViewTest, TheContentsDecideTheViewAndTheForcingKeysChooseOne) {
  const std::string tarGz = fixture::archiveBytes(
      ArchiveKind::TarGz, {{"GAME.EXE", "MZ"}, {"DESC.SDI", "Described by its SDI"}});
  const std::string text = "A plain text\r\nnamed as an archive\r\n";
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    const char* keys;
    std::string firstRow;   // of the view; empty for none
    std::string bottomRow;  // after it
  };
  const std::string cannotView = "Cannot view ";
  const std::vector<Case> cases{
      {"ArchiveNamedAsText", "NOTES.TXT", tarGz, "<a-v>q", "DESC.SDI", ""},
      {"ArchiveForced", "NOTES.TXT", tarGz, "<a-f>q", "DESC.SDI", ""},
      {"ArchiveAsText", "NOTES.TXT", tarGz, "<a-l>q", std::string(1, '\x1f'), ""},
      {"TextNamedAsArchive", "FAKE.ZIP", text, "<a-v>q", "A plain text", ""},
      {"TextAsText", "FAKE.ZIP", text, "<a-l>q", "A plain text", ""},
      {"TextForcedAsArchive", "FAKE.ZIP", text, "<a-f>", "",
       cannotView + "FAKE.ZIP: it is no archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emptyArea();
    viewing(c.file, c.bytes);
    type(c.keys);
    if (c.firstRow.empty()) {
      EXPECT_FALSE(anyViewShown());
    } else {
      // The gzip stream's first byte is a control byte, drawn as a blank.
      const std::string row = testing::RowText(seen(first, 1), 1);
      if (c.firstRow == std::string(1, '\x1f')) {
        EXPECT_EQ(row.substr(0, 2), " \x8b") << row;
      } else {
        EXPECT_EQ(shown(1, 1), c.firstRow);
      }
      EXPECT_EQ(shown(1, 25), kViewKeys);
    }
    if (std::string(c.firstRow) == "DESC.SDI") {
      EXPECT_EQ(shown(1, 2), "Described by its SDI");
      EXPECT_EQ(shown(1, 5), memberRow(2, fixture::kMemberDate, "GAME.EXE"));
    }
    expectListAsBefore();
    EXPECT_EQ(rowText(25), c.bottomRow.empty() ? area.dirText() : c.bottomRow);
  }
}

// Damaged and huge archives show nothing and say why on the bottom row, the
// name whole and the library's words after it as far as the row goes; the
// dictionary of 1.5 GiB the bomb asks for is more than the reader's child
// may have, which costs the program nothing.
TEST_F(ArchiveViewTest, ADamagedOrTooLargeArchiveIsToldOnTheBottomRow) {
  const std::string zip =
      fixture::archiveBytes(ArchiveKind::Zip, {{"A.TXT", std::string(4000, 'a')}});
  const std::string tarXz = fixture::archiveBytes(ArchiveKind::TarXz, {{"A.TXT", "a"}});
  struct Case {
    const char* name;
    std::string bytes;
    const char* keys;
    std::string message;  // the bottom row begins so
  };
  const std::vector<Case> cases{
      {"CutZip", zip.substr(0, zip.size() / 2), "<a-v>",
       "Cannot view UPLOAD.ZIP: the archive is damaged ("},
      {"CutZipForced", zip.substr(0, zip.size() / 2), "<a-f>",
       "Cannot view UPLOAD.ZIP: the archive is damaged ("},
      {"CutTarXz", tarXz.substr(0, tarXz.size() - 20), "<a-v>",
       "Cannot view UPLOAD.ZIP: the archive is damaged ("},
      {"DictionaryBomb", fixture::withHugeXzDictionary(tarXz), "<a-v>",
       "Cannot view UPLOAD.ZIP: the archive is too large to read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emptyArea();
    viewing("UPLOAD.ZIP", c.bytes);
    type(c.keys);
    EXPECT_FALSE(anyViewShown());
    EXPECT_TRUE(rowText(25).starts_with(c.message)) << rowText(25);
    expectListAsBefore();
  }
}

TEST_F(ArchiveViewTest, TheListsKeysMoveThroughTheMembers) {
  std::vector<ArchiveMember> members;
  for (int i = 1; i <= 60; ++i) members.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  viewing("MANY.ZIP", fixture::archiveBytes(ArchiveKind::Zip, members));
  // Rows: the heading, 60 members, a blank, the total: 63 in all.
  type("<a-v><pgdn><down><end><down><pgup><up><home>3<esc>");
  const auto member = [](int i) {
    return memberRow(1, fixture::kMemberDate, "F" + std::to_string(i) + ".TXT");
  };
  const std::string total = "60 members, 60 bytes";
  const std::vector<std::pair<std::string, std::string>> tops = {
      {std::string(kHeading), member(22)},
      {member(22), member(44)},
      {member(23), member(45)},
      {member(40), total},
      {member(40), total},
      {member(18), member(40)},
      {member(17), member(39)},
      {std::string(kHeading), member(22)},
      {member(22), member(44)},
  };

  for (std::size_t n = 0; n < tops.size(); ++n) {
    EXPECT_EQ(shown(n + 1, 1), tops[n].first) << "key " << n;
    EXPECT_EQ(shown(n + 1, 23), tops[n].second) << "key " << n;
  }
  expectListAsBefore();
}

// A resize draws the view again at the new size; rows that a wider screen
// no longer needs (names that wrapped at 80 columns) leave the view at its
// end, not past it.
TEST_F(ArchiveViewTest, AWiderScreenAtTheEndShowsTheEnd) {
  std::vector<ArchiveMember> members;
  for (int i = 1; i <= 60; ++i) {
    members.push_back({std::string(100, 'D') + "/F" + std::to_string(i) + ".TXT", "x"});
  }
  viewing("LONG.ZIP", fixture::archiveBytes(ArchiveKind::Zip, members));
  keyboard.resizeAt(2, Layout{25, 200});
  type("<a-v><end><home><esc>");
  const std::string total = "60 members, 60 bytes";
  EXPECT_EQ(shown(1, 2), memberRow(1, fixture::kMemberDate, std::string(52, 'D')))
      << "at 80 columns a name goes on below";
  EXPECT_EQ(shown(2, 23), total) << "End, then 200 columns: the end, each name on one row";
  EXPECT_EQ(shown(2, 22), "");
  EXPECT_EQ(shown(2, 21), memberRow(1, fixture::kMemberDate, std::string(100, 'D') + "/F60.TXT"));
  EXPECT_EQ(shown(3, 1), kHeading);
}

// Names are a caller's: escape sequences in them show as blanks, a name
// too long for its row goes on below, and an archive of more members than the
// viewer lists shows the first of them and says there are more.
TEST_F(ArchiveViewTest, HostileNamesShowAsBlanksAndManyMembersAreCut) {
  const std::string longName = std::string(60, 'a') + std::string(60, 'b');
  viewing("NAMES.ZIP",
          fixture::archiveBytes(
              ArchiveKind::Zip,
              {{"\x1b[2J\x1b]0;owned\x07X.TXT", "e"}, {longName, "l"}, {"\r\nBELL\x07.TXT", "b"}}));
  type("<a-v><esc>");
  EXPECT_EQ(shown(1, 2), memberRow(1, fixture::kMemberDate, " [2J ]0;owned X.TXT"));
  EXPECT_EQ(shown(1, 3), memberRow(1, fixture::kMemberDate, longName.substr(0, 52)));
  EXPECT_EQ(shown(1, 4), std::string(28, ' ') + longName.substr(52, 52));
  EXPECT_EQ(shown(1, 5), std::string(28, ' ') + longName.substr(104));
  EXPECT_EQ(shown(1, 6), memberRow(1, fixture::kMemberDate, "  BELL .TXT"));
  EXPECT_EQ(shown(1, 8), "3 members, 3 bytes");
  expectListAsBefore();

  std::vector<ArchiveMember> many;
  for (int i = 0; i < 5'001; ++i) many.push_back({"M" + std::to_string(i), "x"});
  emptyArea();
  viewing("HUGE.TAR", fixture::archiveBytes(ArchiveKind::Tar, many));
  type("<a-v><end><esc>");
  EXPECT_EQ(shown(1, 2), memberRow(1, fixture::kMemberDate, "M0"));
  EXPECT_EQ(shown(2, 21), memberRow(1, fixture::kMemberDate, "M4999"));
  EXPECT_EQ(shown(2, 23), "The first 5000 members, 5000 bytes: the archive holds more");
  EXPECT_TRUE(shown(2, 24).find("the first 5000 members") != std::string::npos) << shown(2, 24);
  expectListAsBefore();
}

}  // namespace
}  // namespace pyx
