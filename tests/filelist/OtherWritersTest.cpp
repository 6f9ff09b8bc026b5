// W while another program writes FILES.BBS: the lines an upload processor
// adds at the end, at every moment of the write, are taken into the list and
// written with it; any other change is not written over until the sysop says
// so; and what the look compares is told apart by the append detection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AreaFixture.h"
#include "filelist/ListDigest.h"
#include "filelist/ListLook.h"
#include "support/OtherWriter.h"

namespace pyx::filelisttest {
namespace {

using testing::AppendMoment;
using ::testing::ElementsAre;
using testing::OtherWriter;

const std::string kLoaded = "A.ZIP     first\r\n";
const std::string kUpload = "NEW.ZIP new upload\r\n";

// An area whose FILES.BBS lists A.ZIP, NEW.ZIP an orphan that the upload
// processor is about to list, loaded; the sysop's change is a blank line at
// the head of the list, as I makes it.
class OtherWriters : public AreaFixtureOf<OtherWriter> {
 protected:
  OtherWriters() {
    addFile("A.ZIP", 1);
    addFile("NEW.ZIP", 2);
  }
  void loadWithBlankAtHead(const std::string& bytes = kLoaded) {
    writeListBytes(bytes);
    load();
    list.entries.emplace_front();
    list.modified = true;
  }
  FileEntry& entry(const std::string& name) {
    for (FileEntry& e : list.entries) {
      if (e.name() == name) return e;
    }
    ADD_FAILURE() << "no entry " << name;
    return list.entries.front();
  }
  std::string bbsRow() { return listOrphan("FILES.BBS"); }
};

class AppendDuringW : public OtherWriters, public ::testing::WithParamInterface<AppendMoment> {};

TEST_P(AppendDuringW, TheAddedLineIsTakenInAndWritten) {
  loadWithBlankAtHead();
  GetParam().arm(platform, area(), 0, kUpload);
  const ListWriteResult result = tryWrite();
  ASSERT_TRUE(platform.acted());
  EXPECT_EQ(result.outcome, ListWrite::Written);
  EXPECT_EQ(result.linesTakenIn, 1u);
  EXPECT_EQ(listBytes(), "\r\n" + kLoaded + kUpload);
  EXPECT_EQ(listBytes("FILES.BAK"), kLoaded + kUpload) << "the backup is the list before W";
  EXPECT_FALSE(has("FILES.PYX"));
  // The orphan is listed now; FILES.BBS shows its new size once the write
  // is settled.
  EXPECT_TRUE(settleWrittenList(platform, list));
  EXPECT_THAT(rows(), ElementsAre("T|", "P|A.ZIP|1|first", "P|NEW.ZIP|2|new upload", bbsRow()));
  EXPECT_EQ(list.fileCount, 2u);
  EXPECT_EQ(list.seen.digest, ListDigest::of(listBytes())) << "made again with the line taken in";

  // The list written is the one seen: the next W finds it in place.
  const ListWriteResult again = tryWrite();
  EXPECT_EQ(again.outcome, ListWrite::AlreadyThere);
  EXPECT_EQ(again.linesTakenIn, 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, AppendDuringW, ::testing::ValuesIn(testing::kAppendMoments),
                         testing::caseName<AppendMoment>);

// A write that takes nothing in knows the digest of what it wrote from the
// text it handed on; the settling after the screen leaves it as it is.
TEST_F(OtherWriters, AWriteHasTheDigestOfWhatItWrote) {
  loadWithBlankAtHead();
  EXPECT_EQ(tryWrite().outcome, ListWrite::Written);
  EXPECT_EQ(list.seen.digest, ListDigest::of(listBytes()));
  EXPECT_FALSE(list.seen.settled);
  settleWrittenList(platform, list);
  EXPECT_TRUE(list.seen.settled);
  EXPECT_EQ(list.seen.digest, ListDigest::of(listBytes()));
}

// A line added to the new list just after its install is that list's: it is
// there, and the next W takes it in.
TEST_F(OtherWriters, ALineAddedToTheNewListIsTakenInByTheNextWrite) {
  loadWithBlankAtHead();
  platform.before(OtherWriter::Call::Identify, 3,
                  [&] { fixture::appendBytes(area() / "FILES.BBS", kUpload); });
  EXPECT_EQ(tryWrite().linesTakenIn, 0u);
  ASSERT_TRUE(platform.acted());
  EXPECT_EQ(listBytes(), "\r\n" + kLoaded + kUpload);
  settleWrittenList(platform, list);
  list.entries.front().setDescription(" edited");
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Written);
  EXPECT_EQ(result.linesTakenIn, 1u);
  EXPECT_EQ(listBytes(), " edited\r\n" + kLoaded + kUpload);
}

struct TakeInCase {
  const char* name;
  std::string loaded;
  std::string added;
  std::string written;  // after the blank line of the head
  std::size_t lines;
  std::vector<std::string> skipPrefixes = {};
  friend void PrintTo(const TakeInCase& c, std::ostream* out) { *out << c.name; }
};

class TakeIn : public OtherWriters, public ::testing::WithParamInterface<TakeInCase> {};

TEST_P(TakeIn, AddedLinesAreReadAsTheLoadReadsThem) {
  const TakeInCase& c = GetParam();
  if (!c.skipPrefixes.empty()) {
    fixture::writeSkipList(temp.path(), c.skipPrefixes);
    skipList.load(platform, temp.path().string() + "/");
  }
  loadWithBlankAtHead(c.loaded);
  fixture::appendBytes(area() / "FILES.BBS", c.added);
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Written);
  EXPECT_EQ(result.linesTakenIn, c.lines);
  EXPECT_EQ(listBytes(), "\r\n" + c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TakeIn,
    ::testing::Values(TakeInCase{"CrLfList", kLoaded, kUpload, kLoaded + kUpload, 1},
                      TakeInCase{"LfOnlyList", "A.ZIP     first\n", "NEW.ZIP new upload\n",
                                 kLoaded + kUpload, 1},
                      TakeInCase{"AfterACtrlZTheyGoBeforeIt", kLoaded + "\x1A", kUpload,
                                 kLoaded + kUpload + "\x1A", 1},
                      TakeInCase{"TheSkipListDropsWhatItDrops",
                                 kLoaded,
                                 "SKIP.ME dropped\r\n" + kUpload,
                                 kLoaded + kUpload,
                                 1,
                                 {"SKIP"}},
                      TakeInCase{"TextLinesToo", kLoaded, " uploaded today:\r\n\r\n" + kUpload,
                                 kLoaded + " uploaded today:\r\n\r\n" + kUpload, 3},
                      TakeInCase{"ALowerCaseNameListsItsFile", kLoaded, "new.zip in lower case\r\n",
                                 kLoaded + "new.zip in lower case\r\n", 1}),
    testing::caseName<TakeInCase>);

TEST_F(OtherWriters, AddedLinesComeAfterTheLastLineReadNotAfterAdoptedFiles) {
  addFile("B.ZIP", 3);
  loadWithBlankAtHead();
  FileEntry& adopted = entry("B.ZIP");
  adopted.status = EntryStatus::Present;
  adopted.setDescription("adopted here");
  fixture::appendBytes(area() / "FILES.BBS", kUpload);
  EXPECT_EQ(tryWrite().linesTakenIn, 1u);
  EXPECT_EQ(listBytes(), "\r\n" + kLoaded + kUpload + "B.ZIP         adopted here\r\n");
}

// A file abandoned here keeps the lines of its description, unwritten; a
// line another program adds for it takes its place, and those lines go with
// the orphan instead of going on with the description of the file above.
TEST_F(OtherWriters, AnAbandonedFileListedThereTakesItsLinesAlong) {
  addFile("B.ZIP", 3);
  loadWithBlankAtHead(kLoaded + "B.ZIP     second\r\n    | more about B\r\n");
  entry("B.ZIP").status = EntryStatus::Orphan;
  fixture::appendBytes(area() / "FILES.BBS", "B.ZIP listed again\r\n");
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Written);
  EXPECT_EQ(result.linesTakenIn, 1u);
  EXPECT_EQ(listBytes(), "\r\n" + kLoaded + "B.ZIP listed again\r\n");
  settleWrittenList(platform, list);
  EXPECT_THAT(rows(), ElementsAre("T|", "P|A.ZIP|1|first", "P|B.ZIP|3|listed again", bbsRow(),
                                  "O|NEW.ZIP|2"));
}

TEST_F(OtherWriters, AFileAdoptedHereAndListedThereIsAChange) {
  loadWithBlankAtHead();
  FileEntry& adopted = entry("NEW.ZIP");
  adopted.status = EntryStatus::Present;
  adopted.setDescription("adopted by the sysop");
  fixture::appendBytes(area() / "FILES.BBS", kUpload);
  const ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Changed);
  EXPECT_EQ(listBytes(), kLoaded + kUpload) << "nothing written";
  EXPECT_FALSE(has("FILES.PYX"));
  EXPECT_EQ(list.entryCount(), 4u) << "nothing taken in";
}

// Any change but lines added is the sysop's to decide: nothing is written
// over it, however often W is tried, until the list is taken as found.
struct ChangeCase {
  const char* name;
  std::string loaded;
  std::optional<std::string> changed;  // nothing: FILES.BBS removed
  friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class OtherChange : public OtherWriters, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OtherChange, IsNotWrittenOverUntilTheListIsTakenAsFound) {
  const ChangeCase& c = GetParam();
  loadWithBlankAtHead(c.loaded);
  if (c.changed) {
    fixture::writeBytes(area() / "FILES.BBS", *c.changed);
  } else {
    fs::remove(area() / "FILES.BBS");
  }
  const auto asLeft = [&] {
    EXPECT_EQ(has("FILES.BBS"), c.changed.has_value());
    if (c.changed) {
      EXPECT_EQ(listBytes(), *c.changed);
    }
    EXPECT_FALSE(has("FILES.PYX"));
    EXPECT_FALSE(has("FILES.BAK"));
  };
  ListWriteResult result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Changed);
  asLeft();
  EXPECT_EQ(tryWrite().outcome, ListWrite::Changed) << "asked again";
  asLeft();
  EXPECT_TRUE(list.modified);

  list.seen = result.found;  // the sysop's Overwrite
  result = tryWrite();
  EXPECT_EQ(result.outcome, ListWrite::Written);
  EXPECT_EQ(result.linesTakenIn, 0u);
  const std::string pyxList = "\r\n" + c.loaded + (c.loaded.ends_with('\n') ? "" : "\r\n");
  EXPECT_EQ(listBytes(), pyxList);
  EXPECT_EQ(has("FILES.BAK"), c.changed.has_value());
  if (c.changed) {
    EXPECT_EQ(listBytes("FILES.BAK"), *c.changed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OtherChange,
    ::testing::Values(ChangeCase{"ALineEdited", kLoaded, "A.ZIP     edited\r\n"},
                      ChangeCase{"ALineRemoved", kLoaded + kUpload, kLoaded},
                      ChangeCase{"Removed", kLoaded, std::nullopt},
                      ChangeCase{"AnAdditionWithoutItsLineEnd", kLoaded, kLoaded + "NEW.ZIP half"},
                      ChangeCase{"AnAdditionThatContinuesTheLastLine", "A.ZIP     first",
                                 "A.ZIP     first" + kUpload},
                      ChangeCase{"AnAdditionWithACtrlZ", kLoaded, kLoaded + kUpload + "\x1A\r\n"}),
    testing::caseName<ChangeCase>);

// A program that edits the old list in the moment between the install and the
// look at it cannot be undone: the new list stays, and the write says that
// the backup holds what that program left.
TEST_F(OtherWriters, AnEditOfTheOldListDuringTheInstallIsKeptAsTheBackup) {
  loadWithBlankAtHead();
  platform.before(OtherWriter::Call::Rename, 1, [&] {
    fixture::writeBytes(area() / "FILES.BAK", "A.ZIP     edited meanwhile\r\n");
  });
  const ListWriteResult result = tryWrite();
  ASSERT_TRUE(platform.acted());
  EXPECT_EQ(result.outcome, ListWrite::WrittenChangedMeanwhile);
  EXPECT_TRUE(result.written());
  EXPECT_EQ(listBytes(), "\r\n" + kLoaded);
  EXPECT_EQ(listBytes("FILES.BAK"), "A.ZIP     edited meanwhile\r\n");
}

// The list's rows show the list files as they are after a write is settled.
TEST_F(OtherWriters, TheListFilesRowsShowTheirNewSizesAndDates) {
  const DateTime longAgo{1995, 6, 15, 12, 30, 0};
  fixture::writeBytes(area() / "FILES.BAK", "x");
  fixture::setModified(area() / "FILES.BAK", longAgo);
  writeListBytes(kLoaded);
  fixture::setModified(area() / "FILES.BBS", longAgo);
  load();
  list.entries.emplace_front();
  const DosStamp loadedStamp = entry("FILES.BBS").stamp;
  write();
  EXPECT_TRUE(settleWrittenList(platform, list));
  EXPECT_FALSE(settleWrittenList(platform, list)) << "settled once";
  EXPECT_THAT(rows(),
              ElementsAre("T|", "P|A.ZIP|1|first", "O|FILES.BAK|" + std::to_string(kLoaded.size()),
                          bbsRow(), "O|NEW.ZIP|2"));
  EXPECT_EQ(entry("FILES.BAK").stamp, loadedStamp) << "the old list keeps its date";
  EXPECT_GT(entry("FILES.BBS").stamp, loadedStamp) << "the new list is of today";
}

// The append detection on its own: what the bytes there now are against the
// bytes seen.
struct DetectionCase {
  const char* name;
  std::optional<std::string> seen;  // nothing: no list was there
  std::optional<std::string> now;
  ListChange change;
  std::string added = {};
  friend void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.name; }
};

class AppendDetection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(AppendDetection, TellsAddedLinesFromOtherChanges) {
  const DetectionCase& c = GetParam();
  const ListSeen seen = seenOf(c.seen, FileIdentity{});
  EXPECT_EQ(compareWithSeen(seen, c.now), c.change);
  if (c.change == ListChange::Added) {
    EXPECT_EQ(addedLines(seen, *c.now), c.added);
  }
}

const std::string kCrLf = "A.ZIP first\r\nB.ZIP second\r\n";
const std::string kLf = "A.ZIP first\nB.ZIP second\n";

INSTANTIATE_TEST_SUITE_P(
    Changes, AppendDetection,
    ::testing::Values(
        DetectionCase{"TheSameBytes", kCrLf, kCrLf, ListChange::None},
        DetectionCase{"StillNoList", std::nullopt, std::nullopt, ListChange::None},
        DetectionCase{"CrLfLines", kCrLf, kCrLf + "C.ZIP\r\nD.ZIP x\r\n", ListChange::Added,
                      "C.ZIP\r\nD.ZIP x\r\n"},
        DetectionCase{"LfOnlyLines", kLf, kLf + "C.ZIP x\n", ListChange::Added, "C.ZIP x\n"},
        DetectionCase{"AfterACtrlZ", kCrLf + "\x1A", kCrLf + "\x1A" + "C.ZIP x\r\n",
                      ListChange::Added, "C.ZIP x\r\n"},
        DetectionCase{"AfterWhatFollowsACtrlZ", kCrLf + "\x1Aold\r\n",
                      kCrLf + "\x1Aold\r\nC.ZIP x\r\n", ListChange::Added, "C.ZIP x\r\n"},
        DetectionCase{"ToNoList", std::nullopt, "C.ZIP x\r\n", ListChange::Added, "C.ZIP x\r\n"},
        DetectionCase{"WithoutTheLastLineEnd", kCrLf, kCrLf + "C.ZIP x", ListChange::Other},
        DetectionCase{"WithACrButNoLf", kCrLf, kCrLf + "C.ZIP x\r", ListChange::Other},
        DetectionCase{"ContinuingALastLineWithoutItsEnd", "A.ZIP first", "A.ZIP first more\r\n",
                      ListChange::Other},
        DetectionCase{"ContinuingWhatFollowsACtrlZ", kCrLf + "\x1Aold",
                      kCrLf + "\x1Aold" + "C.ZIP x\r\n", ListChange::Other},
        DetectionCase{"WithACtrlZ", kCrLf, kCrLf + "C.ZIP x\r\n\x1A\r\n", ListChange::Other},
        DetectionCase{"ALineEdited", kCrLf, "A.ZIP first\r\nB.ZIP SECOND\r\n", ListChange::Other},
        DetectionCase{"ALineEditedAndOneAdded", kCrLf, "A.ZIP FIRST\r\nB.ZIP second\r\nC.ZIP\r\n",
                      ListChange::Other},
        DetectionCase{"ALineRemoved", kCrLf, "A.ZIP first\r\n", ListChange::Other},
        DetectionCase{"Emptied", kCrLf, "", ListChange::Other},
        DetectionCase{"Removed", kCrLf, std::nullopt, ListChange::Other},
        DetectionCase{"LineEndsChanged", kCrLf, kLf + "\n\n", ListChange::Other}),
    testing::caseName<DetectionCase>);

TEST(AppendDetection, AListNeverSeenIsAnotherProgramsWhenItIsThere) {
  EXPECT_EQ(compareWithSeen(ListSeen{}, std::string("A.ZIP\r\n")), ListChange::Other);
  EXPECT_EQ(compareWithSeen(ListSeen{}, std::nullopt), ListChange::None);
  ListSeen withoutDigest = seenOf(kCrLf, FileIdentity{});
  withoutDigest.digest.reset();
  EXPECT_EQ(compareWithSeen(withoutDigest, kCrLf + "C.ZIP\r\n"), ListChange::Other);
}

// The digest of a list does not depend on how its bytes come in, and tells a
// change anywhere in them, across the pieces it cuts.
TEST(ListDigest, TheSameBytesHoweverCutAndAnyChangeTold) {
  std::string bytes;
  for (int i = 0; bytes.size() < 3 * ListDigest::kPiece + 123; ++i) {
    bytes += "FILE" + std::to_string(i) + ".ZIP  a description\r\n";
  }
  const std::uint64_t whole = ListDigest::of(bytes);
  for (const std::size_t cut : {std::size_t{1}, std::size_t{4096}, ListDigest::kPiece - 1,
                                ListDigest::kPiece, ListDigest::kPiece + 7}) {
    ListDigest digest;
    for (std::size_t at = 0; at < bytes.size(); at += cut) {
      digest.add(std::string_view(bytes).substr(at, cut));
    }
    EXPECT_EQ(digest.value(), whole) << "cut every " << cut;
    EXPECT_EQ(digest.size(), static_cast<std::int64_t>(bytes.size()));
  }
  for (const std::size_t at :
       {std::size_t{0}, ListDigest::kPiece - 1, ListDigest::kPiece, bytes.size() - 1}) {
    std::string changed = bytes;
    changed[at] ^= 1;
    EXPECT_NE(ListDigest::of(changed), whole) << "a byte changed at " << at;
  }
  EXPECT_NE(ListDigest::of(bytes.substr(0, ListDigest::kPiece)),
            ListDigest::of(bytes.substr(0, ListDigest::kPiece + 1)));
  EXPECT_NE(ListDigest::of(bytes + "x"), whole);
}

}  // namespace
}  // namespace pyx::filelisttest
