// An archive's members as the viewer lists them, read through libarchive
// without extracting anything: every kind of upload, its description, and
// what damaged, hostile and huge archives give.
#include "archive/ArchiveListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "support/ArchiveKinds.h"
#include "support/UploadedFile.h"

namespace pyx {
namespace {

using fixture::ArchiveKind;
using fixture::ArchiveMember;
using testing::kArchiveKinds;

// A member as the listing gives it, to compare whole.
std::string described(const ListedMember& member) {
  // A size or date the archive does not give shows as "-", which keeps it apart from a real 0: an
  // empty member reads "EMPTY.DAT 0 1700000000". A folder gets " /" at the end.
  return member.path + " " + (member.size ? std::to_string(*member.size) : "-") + " " +
         (member.modified ? std::to_string(*member.modified) : "-") + (member.folder ? " /" : "");
}

// Keeps the listing's own order, so a comparison with the result tests the order of the members as
// well as their fields.
std::vector<std::string> described(const ArchiveListing& listing) {
  std::vector<std::string> members;
  for (const ListedMember& member : listing.members) members.push_back(described(member));
  return members;
}

class ArchiveListingTest : public ::testing::Test {
 protected:
  ArchiveListing list(const std::string& bytes, const ListingLimits& limits = {}) {
    // The input has to live until the listing is made. A null one gives a default listing instead
    // of being dereferenced.
    const auto input = written(bytes);
    return input ? listArchive(*input, limits) : ArchiveListing{};
  }
  // Takes the same bytes and limits as list(), so a test can hold the two results against each
  // other.
  ArchiveListing listInChild(const std::string& bytes, const ListingLimits& limits = {}) {
    const auto input = written(bytes);
    return input ? listArchiveInChild(*input, limits) : ArchiveListing{};
  }
  // Every upload gets the same .TXT name, whatever its kind, so no test can pass because a file's
  // extension gave the format away.
  std::unique_ptr<InputFile> written(const std::string& bytes) {
    return upload.written(bytes, "UPLOAD.TXT");
  }

  testing::UploadedFile upload;
};

TEST_F(ArchiveListingTest, EveryKindListsItsMembersInOrderWithSizesAndDates) {
  const std::vector<ArchiveMember> members{
      {"README.TXT", "read me\r\n", 803'217'600},
      {"DOCS/MANUAL.DOC", std::string(5000, 'm'), 946'684'800},
      {"FILE_ID.DIZ", "The game of the year\r\nShareware\r\n", 1'000'000'000},
      {"EMPTY.DAT", "", 1'700'000'000},
  };
  for (const testing::ArchiveKindName& k : kArchiveKinds) {
    SCOPED_TRACE(k.name);
    const ArchiveListing listing = list(fixture::archiveBytes(k.kind, members));
    // A failed ASSERT leaves the whole test, so the kinds after the failing one are not tried; the
    // trace names the one that failed.
    ASSERT_EQ(listing.status, ListingStatus::Listed) << listing.reason;
    EXPECT_EQ(described(listing),
              (std::vector<std::string>{"README.TXT 9 803217600", "DOCS/MANUAL.DOC 5000 946684800",
                                        "FILE_ID.DIZ 33 1000000000", "EMPTY.DAT 0 1700000000"}));
    EXPECT_EQ(listing.dizPath, "FILE_ID.DIZ");
    EXPECT_EQ(listing.diz, "The game of the year\r\nShareware\r\n");
    EXPECT_FALSE(listing.cut);
  }
}

// The description as --adopt-diz takes it: FILE_ID.DIZ over DESC.SDI
// wherever each stands, only at the top level, none where there is none.
TEST_F(ArchiveListingTest, TheDescriptionIsTheOneReadDizTakes) {
  struct Case {
    const char* name;
    std::vector<ArchiveMember> members;
    const char* dizPath;
    const char* diz;
  };
  // FirstDiz needs a later member to rank strictly higher before it replaces the one found: a
  // second FILE_ID.DIZ does not, while in DizAfterSdi the FILE_ID.DIZ does.
  const std::vector<Case> cases{
      {"DescSdiAlone", {{"A.EXE", "a"}, {"desc.sdi", "sdi"}}, "desc.sdi", "sdi"},
      {"DizAfterSdi", {{"DESC.SDI", "sdi"}, {"file_id.diz", "diz"}}, "file_id.diz", "diz"},
      {"FirstDiz", {{"FILE_ID.DIZ", "one"}, {"FILE_ID.DIZ", "two"}}, "FILE_ID.DIZ", "one"},
      {"InAFolder", {{"SUB/FILE_ID.DIZ", "deep"}, {"../FILE_ID.DIZ", "up"}}, "", ""},
      {"None", {{"A.EXE", "a"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArchiveListing listing = list(fixture::archiveBytes(ArchiveKind::Zip, c.members));
    ASSERT_EQ(listing.status, ListingStatus::Listed) << listing.reason;
    // Being passed over as the description does not take a member out of the listing: both paths
    // of InAFolder are still counted, and so are both members of the same name in FirstDiz.
    EXPECT_EQ(listing.members.size(), c.members.size());
    // The path keeps the archive's own spelling, such as "desc.sdi", though names are matched
    // without regard to case.
    EXPECT_EQ(listing.dizPath, c.dizPath);
    EXPECT_EQ(listing.diz, c.diz);
  }
}

TEST_F(ArchiveListingTest, WhatIsNoArchiveOrADamagedOneSaysSo) {
  const std::string zip = fixture::archiveBytes(ArchiveKind::Zip, {{"A.TXT", "some text"}});
  const std::string tarGz =
      fixture::archiveBytes(ArchiveKind::TarGz, {{"A.TXT", std::string(300'000, 'a')}});
  struct Case {
    const char* name;
    std::string bytes;
    ListingStatus status;
  };
  // GzippedText shows that compression alone makes no archive. ZipHeaderOnly keeps the 30 fixed
  // bytes of a zip's first local header, which end before the member's name: enough to be known as
  // a zip, too little to list.
  const std::vector<Case> cases{
      {"Text", "Just a text file\r\nnamed like an archive\r\n", ListingStatus::NotArchive},
      {"Empty", "", ListingStatus::NotArchive},
      {"GzippedText", fixture::gzipBytes("plain text\n"), ListingStatus::NotArchive},
      {"ZipCutInHalf", zip.substr(0, zip.size() / 2), ListingStatus::Damaged},
      {"TarGzCutInHalf", tarGz.substr(0, tarGz.size() / 2), ListingStatus::Damaged},
      {"ZipHeaderOnly", zip.substr(0, 30), ListingStatus::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArchiveListing listing = list(c.bytes);
    EXPECT_EQ(listing.status, c.status) << listing.reason;
    // A damaged archive gives no members at all, not even a partial list of those before the
    // damage.
    EXPECT_TRUE(listing.members.empty());
    if (c.status == ListingStatus::Damaged) {
      EXPECT_FALSE(listing.reason.empty());
    }
  }
}

// Millions of members, or of bytes of their names, cost no more than the
// limits: the first are listed and the listing says there are more.
TEST_F(ArchiveListingTest, MembersAndTheirPathsAreListedUpToTheLimits) {
  std::vector<ArchiveMember> many;
  for (int i = 0; i < 40; ++i) many.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  const std::string archive = fixture::archiveBytes(ArchiveKind::Tar, many);
  EXPECT_FALSE(list(archive).cut);
  EXPECT_EQ(list(archive).members.size(), 40U);

  ListingLimits fewMembers;
  fewMembers.members = 10;
  const ArchiveListing cut = list(archive, fewMembers);
  // Reaching a limit is no failure: the status stays Listed and only the flag tells that members
  // were left out.
  EXPECT_EQ(cut.status, ListingStatus::Listed);
  EXPECT_TRUE(cut.cut);
  ASSERT_EQ(cut.members.size(), 10U);
  EXPECT_EQ(cut.members.back().path, "F9.TXT");

  ListingLimits fewBytes;
  // Each of these paths has 6 bytes: three make 18, still under 20, and the fourth makes 24. The
  // path that crosses the limit is still listed, hence 4 members.
  fewBytes.pathBytes = 20;  // "F0.TXT" to "F3.TXT" pass it
  EXPECT_EQ(list(archive, fewBytes).members.size(), 4U);
  EXPECT_TRUE(list(archive, fewBytes).cut);

  // Exactly as many members as the limit is no cut.
  ListingLimits exact;
  // So the flag may be set only once a further member is known to follow, not as soon as the count
  // reaches the limit.
  exact.members = 40;
  EXPECT_FALSE(list(archive, exact).cut);

  // A path longer than any row is kept to its first bytes.
  const std::string longName(5000, 'n');
  const ArchiveListing longPath = list(fixture::archiveBytes(ArchiveKind::Zip, {{longName, "x"}}));
  ASSERT_EQ(longPath.members.size(), 1U);
  EXPECT_EQ(longPath.members[0].path, longName.substr(0, kMemberPathBytes));
}

TEST_F(ArchiveListingTest, AStreamThatExpandsBeyondTheLimitOrTakesTooLongIsTooLarge) {
  // The 64 MiB of zeros stand before AFTER.TXT, and a compressed tar has no index to jump by:
  // finding the second member means decompressing them all.
  const std::string bomb = fixture::archiveBytes(
      ArchiveKind::TarGz, fixture::LargeMember{"ZEROS.BIN", std::uint64_t{64} << 20, '\0'},
      {{"AFTER.TXT", "x"}});
  ListingLimits tight;
  tight.expandedBytes = std::int64_t{1} << 20;
  const ArchiveListing expanded = list(bomb, tight);
  EXPECT_EQ(expanded.status, ListingStatus::TooLarge);
  EXPECT_EQ(expanded.reason, "gave up: it expands beyond 1048576 bytes");

  ListingLimits noTime;
  // A negative allowance is spent before reading starts, so the result does not depend on how fast
  // the machine is.
  noTime.time = std::chrono::milliseconds(-1);
  const ArchiveListing late = list(bomb, noTime);
  EXPECT_EQ(late.status, ListingStatus::TooLarge);
  EXPECT_EQ(late.reason, "gave up: reading it takes too long");
}

// In a child, a listing comes back as it was made, whatever bytes its names
// hold; an archive whose reading needs more memory than the child has (an xz
// dictionary of 1.5 GiB) is too large, and a damaged one stays damaged.
TEST_F(ArchiveListingTest, InAChildTheListingComesBackWholeAndABombIsTooLarge) {
  std::string everyByte;
  // Byte 0 is left out because it would end a C string, and '/' because it would split the name
  // into folders. That leaves 254 bytes, line feed and blank among them.
  for (int i = 1; i < 256; ++i) {
    if (i != '/') everyByte += static_cast<char>(i);
  }
  // Names with digits, a colon, blanks or control bytes would break a result handed back as text
  // split at such marks.
  const std::vector<ArchiveMember> members{
      {"\x1b[2J\x1b]0;owned\x07.TXT", "escape"},
      {everyByte, "every byte"},
      {"12:34 5.TXT", ""},
      {"FILE_ID.DIZ", "desc\r\n\x1b[31mred\r\n"},
  };
  const std::string zip = fixture::archiveBytes(ArchiveKind::Zip, members);
  const ArchiveListing here = list(zip);
  const ArchiveListing there = listInChild(zip);
  ASSERT_EQ(there.status, ListingStatus::Listed) << there.reason;
  EXPECT_EQ(described(there), described(here));
  // Compared with the original bytes too, since two listings that spoil a name alike would still
  // equal each other.
  EXPECT_EQ(there.members.at(0).path, members[0].path);
  EXPECT_EQ(there.members.at(1).path, everyByte);
  EXPECT_EQ(there.diz, members[3].bytes);
  EXPECT_EQ(there.dizPath, "FILE_ID.DIZ");

  ListingLimits fewMembers;
  fewMembers.members = 2;
  EXPECT_TRUE(listInChild(zip, fewMembers).cut);

  const std::string tarXz =
      fixture::archiveBytes(ArchiveKind::TarXz, {{"A.TXT", "a"}, {"FILE_ID.DIZ", "d"}});
  // The unaltered archive lists in the child, so the refusal below comes from the dictionary size
  // alone.
  EXPECT_EQ(listInChild(tarXz).members.size(), 2U);

  const ArchiveListing bomb = listInChild(fixture::withHugeXzDictionary(tarXz));
  EXPECT_EQ(bomb.status, ListingStatus::TooLarge) << bomb.reason;
  EXPECT_TRUE(bomb.members.empty());

  const ArchiveListing damaged = listInChild(tarXz.substr(0, tarXz.size() / 2));
  EXPECT_EQ(damaged.status, ListingStatus::Damaged);
  EXPECT_FALSE(damaged.reason.empty());
  EXPECT_EQ(listInChild("plain text").status, ListingStatus::NotArchive);
}

}  // namespace
}  // namespace pyx
