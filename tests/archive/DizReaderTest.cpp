// The description member of an archive, read through libarchive without
// extracting anything, and what hostile and damaged archives cost: their line
// in the output, nothing more.
#include "archive/DizReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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

class DizReaderTest : public ::testing::Test {
 protected:
  DizResult read(const std::string& bytes, const DizLimits& limits = {}) {
    const auto input = written(bytes);
    if (!input) return {};
    return readDiz(*input, limits);
  }
  // The same, read in a child process as --adopt-diz reads it.
  DizResult readInChild(const std::string& bytes, const ChildLimits& childLimits = {}) {
    const auto input = written(bytes);
    if (!input) return {};
    return readDizInChild(*input, {}, childLimits);
  }
  std::unique_ptr<InputFile> written(const std::string& bytes) {
    return upload.written(bytes, "UPLOAD.ARC");
  }

  testing::UploadedFile upload;
};

TEST_F(DizReaderTest, EveryKindOfArchiveGivesItsDescription) {
  const std::string diz = "DizTool 2.1\r\n  fast and small\r\n";
  for (const testing::ArchiveKindName& kind : kArchiveKinds) {
    SCOPED_TRACE(kind.name);
    const DizResult result =
        read(fixture::archiveBytes(kind.kind, {{"DOCS/README.TXT", "read me"},
                                               {"FILE_ID.DIZ", diz},
                                               {"TOOL.EXE", std::string(5000, 'x')}}));
    EXPECT_EQ(result.status, DizStatus::Found) << result.reason;
    EXPECT_EQ(result.text, diz);
  }
}

TEST_F(DizReaderTest, OnlyAMemberOfTheTopLevelIsTheDescription) {
  struct Case {
    std::vector<ArchiveMember> members;
    DizStatus status;
    std::string text;
  };
  const std::vector<Case> cases{
      {{{"file_id.diz", "lower"}}, DizStatus::Found, "lower"},
      {{{"./FILE_ID.DIZ", "dot"}}, DizStatus::Found, "dot"},
      {{{"Desc.Sdi", "sdi"}}, DizStatus::Found, "sdi"},
      // FILE_ID.DIZ before DESC.SDI, wherever each stands.
      {{{"DESC.SDI", "sdi"}, {"FILE_ID.DIZ", "diz"}}, DizStatus::Found, "diz"},
      {{{"FILE_ID.DIZ", "diz"}, {"DESC.SDI", "sdi"}}, DizStatus::Found, "diz"},
      {{{"DOCS/FILE_ID.DIZ", "deep"}}, DizStatus::NoDiz, ""},
      {{{"../FILE_ID.DIZ", "up"}}, DizStatus::NoDiz, ""},
      {{{"DOCS\\FILE_ID.DIZ", "dos path"}}, DizStatus::NoDiz, ""},
      {{{"FILE_ID.DIZ.BAK", "other"}, {"XFILE_ID.DIZ", "other"}}, DizStatus::NoDiz, ""},
      {{{"../FILE_ID.DIZ", "up"}, {"FILE_ID.DIZ", "top"}}, DizStatus::Found, "top"},
      {{{"FILE_ID.DIZ", ""}}, DizStatus::Found, ""},
      {{}, DizStatus::NoDiz, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members.empty() ? std::string("no member") : c.members.front().path);
    const DizResult result = read(fixture::archiveBytes(ArchiveKind::Zip, c.members));
    EXPECT_EQ(result.status, c.status) << result.reason;
    EXPECT_EQ(result.text, c.text);
  }
}

TEST_F(DizReaderTest, AFileOfNoArchiveFormatIsNotAnArchive) {
  const std::vector<std::pair<std::string, DizStatus>> cases{
      {"", DizStatus::NotArchive},
      {"Just a text file.\r\n", DizStatus::NotArchive},
      {std::string(3000, '\xCD'), DizStatus::NotArchive},
      // Blocks of zeros are how a tar archive ends: an empty one.
      {std::string(10240, '\0'), DizStatus::NoDiz},
      {"PK\x03\x04", DizStatus::Damaged},
      {"\x1F\x8B\x08\x00", DizStatus::NotArchive},
      // A compressed stream of no archive: compressed text.
      {fixture::gzipBytes("a text, compressed"), DizStatus::NotArchive},
  };
  for (const auto& [bytes, status] : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes.substr(0, 20)));
    const DizResult result = read(bytes);
    EXPECT_EQ(result.status, status) << result.reason;
    EXPECT_EQ(result.text, "");
  }
}

// Every cut of an upload that stopped half way: no crash, no hang, no
// description taken from the part that is there unless it is whole.
TEST_F(DizReaderTest, TruncatedArchivesAreDamagedOrGiveTheWholeDescription) {
  const std::string diz = "A description that must come whole or not at all.\r\n";
  for (const testing::ArchiveKindName& kind : kArchiveKinds) {
    SCOPED_TRACE(kind.name);
    const std::string whole = fixture::archiveBytes(
        kind.kind, {{"FILE_ID.DIZ", diz}, {"DATA.BIN", std::string(20000, 'd')}});
    int damaged = 0;
    for (std::size_t cut = 0; cut < whole.size(); cut += 1 + whole.size() / 40) {
      const DizResult result = read(whole.substr(0, cut));
      if (result.status == DizStatus::Found) {
        EXPECT_EQ(result.text, diz) << "cut at " << cut;
      } else if (result.status == DizStatus::Damaged) {
        ++damaged;
      }
    }
    EXPECT_GT(damaged, 0);
  }
}

TEST_F(DizReaderTest, ADescriptionOfGigabytesIsReadToItsFirst64KilobytesOnly) {
  // A bomb: 200 MB of 'A' that pack into a few hundred kilobytes.
  const std::string bomb = fixture::archiveBytes(
      ArchiveKind::Zip, fixture::LargeMember{"FILE_ID.DIZ", 200 << 20, 'A'}, {});
  ASSERT_LT(bomb.size(), std::size_t{2} << 20);
  const auto start = std::chrono::steady_clock::now();
  const DizResult result = read(bomb);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(result.status, DizStatus::Found) << result.reason;
  EXPECT_EQ(result.text, std::string(std::size_t{64} * 1024, 'A'));
}

// A tar header may claim any size: the member's bytes end where the file
// ends, and the read stops there.
TEST_F(DizReaderTest, ADescriptionClaimingGigabytesThatAreNotThereIsDamaged) {
  std::string tar = fixture::archiveBytes(ArchiveKind::Tar, {{"FILE_ID.DIZ", "short"}});
  // The size field, octal, then the checksum over the header with the
  // checksum field as blanks.
  const std::string claimed = "77777777777";
  tar.replace(124, claimed.size(), claimed);
  tar.replace(148, 8, std::string(8, ' '));
  unsigned sum = 0;
  for (std::size_t i = 0; i < 512; ++i) sum += static_cast<unsigned char>(tar[i]);
  char field[8];
  std::snprintf(field, sizeof field, "%06o", sum);
  tar.replace(148, 7, std::string(field, 6) + '\0');
  const DizResult result = read(tar.substr(0, 2048));
  EXPECT_EQ(result.status, DizStatus::Damaged) << result.text.size();
  EXPECT_EQ(result.text, "");
}

TEST_F(DizReaderTest, AStreamThatExpandsBeyondTheLimitIsGivenUp) {
  // 64 MB of zeros before the description, in a compressed tar: reaching it
  // means decompressing them all.
  const std::string bomb =
      fixture::archiveBytes(ArchiveKind::TarGz, fixture::LargeMember{"ZEROS.BIN", 64 << 20, '\0'},
                            {{"FILE_ID.DIZ", "behind the zeros"}});
  EXPECT_EQ(read(bomb).text, "behind the zeros") << "the default limits reach it";

  DizLimits tight;
  tight.expandedBytes = 8 << 20;
  const DizResult result = read(bomb, tight);
  EXPECT_EQ(result.status, DizStatus::Damaged);
  EXPECT_EQ(result.reason, "gave up: it expands beyond 8388608 bytes");
}

// What an archive makes its reader allocate is the child's, which may have
// 64 MB: an xz stream that asks for a dictionary of 1.5 GiB is too large to
// read, and costs the program nothing. An archive within the limits reads in
// the child as it does in the program, its description whole, blanks and all.
TEST_F(DizReaderTest, InAChildAnArchiveThatNeedsTooMuchMemoryIsTooLargeToRead) {
  const std::string normal =
      fixture::archiveBytes(ArchiveKind::TarXz, {{"FILE_ID.DIZ", "  the description  \r\n"}});
  const DizResult read = readInChild(normal);
  EXPECT_EQ(read.status, DizStatus::Found) << read.reason;
  EXPECT_EQ(read.text, "  the description  \r\n");

  const std::string hostile = fixture::withHugeXzDictionary(normal);
  ASSERT_EQ(hostile.size(), normal.size());
  const DizResult refused = readInChild(hostile);
  EXPECT_EQ(refused.status, DizStatus::TooLarge) << refused.reason;
  EXPECT_EQ(refused.text, "");

  // A damaged archive stays damaged, in its own words.
  const DizResult damaged = readInChild(normal.substr(0, normal.size() / 2));
  EXPECT_EQ(damaged.status, DizStatus::Damaged);
  EXPECT_FALSE(damaged.reason.empty());
}

TEST_F(DizReaderTest, TimeAndMembersAreBounded) {
  std::vector<ArchiveMember> many;
  many.reserve(51);
  for (int i = 0; i < 50; ++i) many.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  many.push_back({"FILE_ID.DIZ", "last"});
  const std::string archive = fixture::archiveBytes(ArchiveKind::Tar, many);
  EXPECT_EQ(read(archive).text, "last");

  DizLimits fewMembers;
  fewMembers.members = 10;
  EXPECT_EQ(read(archive, fewMembers).reason, "gave up: too many members");

  DizLimits noTime;
  noTime.time = std::chrono::milliseconds(-1);
  EXPECT_EQ(read(archive, noTime).reason, "gave up: reading it takes too long");
}

TEST(DizRank, NamesTheDescriptionMembers) {
  EXPECT_EQ(dizRank("FILE_ID.DIZ"), 2);
  EXPECT_EQ(dizRank("File_Id.Diz"), 2);
  EXPECT_EQ(dizRank("./file_id.diz"), 2);
  EXPECT_EQ(dizRank("DESC.SDI"), 1);
  EXPECT_EQ(dizRank("../FILE_ID.DIZ"), 0);
  EXPECT_EQ(dizRank("/FILE_ID.DIZ"), 0);
  EXPECT_EQ(dizRank("A/FILE_ID.DIZ"), 0);
  EXPECT_EQ(dizRank(".//FILE_ID.DIZ"), 0);
  EXPECT_EQ(dizRank("FILE_ID.DIZ "), 0);
}

}  // namespace
}  // namespace pyx
