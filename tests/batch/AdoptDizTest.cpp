// Orphan archives adopted with their FILE_ID.DIZ: which orphans are, the lines
// added at the end of FILES.BBS with every old byte kept, the backup, the dry
// run, a second run, and a disk that fails half way.
#include "batch/AdoptDiz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "fixture/ArchiveBuilder.h"
#include "fixture/FixtureBuilder.h"
#include "model/SkipList.h"
#include "platform/FileFailure.h"
#include "support/FaultPlatform.h"
#include "support/ListFaults.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;
using fixture::ArchiveKind;

std::string zipWithDiz(const std::string& diz) {
  return fixture::archiveBytes(ArchiveKind::Zip, {{"FILE_ID.DIZ", diz}, {"PROG.EXE", "MZ"}});
}

class AdoptDizTest : public ::testing::Test {
 protected:
  AdoptDizTest() { fs::create_directories(area()); }
  fs::path area() const { return root.path() / "area"; }
  std::string areaText() const { return area().string() + "/"; }
  void put(const std::string& name, const std::string& bytes) {
    fixture::writeBytes(area() / name, bytes);
  }
  std::string bytesOf(const std::string& name) const { return fixture::readBytes(area() / name); }

  // Every file of the area with its contents.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(area())) {
      files[entry.path().filename().string()] = fixture::readBytes(entry.path());
    }
    return files;
  }

  int run(bool dryRun, std::string* output = nullptr, std::string* errors = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        runAdoptDiz(BatchRun{platform, skipList, {areaText()}, out, err, false}, dryRun);
    if (output != nullptr) *output = out.str();
    if (errors != nullptr) *errors = err.str();
    return status;
  }

  fixture::TempDir root;
  testing::FaultPlatform platform{DriveMap{}};
  SkipList skipList;
};

TEST_F(AdoptDizTest, EachOrphanIsAdoptedOrSaysWhyNot) {
  put("DIZTOOL.ZIP", zipWithDiz("DizTool 2.1\r\n  fast\r\n"));
  put("NODIZ.ZIP", fixture::archiveBytes(ArchiveKind::Zip, {{"PROG.EXE", "MZ"}}));
  put("NOTES.TXT", "not an archive");
  // Cut off inside the description's own bytes.
  put("BROKEN.ZIP", zipWithDiz("A description long enough to be cut off half way").substr(0, 50));
  // Listed in upper case, spelt in lower case on disk: the listed file, no
  // orphan.
  put("listed.zip", zipWithDiz("listed"));
  // A long name is listed whole.
  put("LONGARCHIVENAME.ZIP", zipWithDiz("long"));
  put("-DASH.ZIP", zipWithDiz("dash"));
  put("TWO WORDS.ZIP", zipWithDiz("blank"));
  put("FILES.BAK", zipWithDiz("the list's backup is no orphan to adopt"));
  put("FILES.PYX", zipWithDiz("nor a scratch list left behind"));
  // Listed, its name would read as a path that leaves the area.
  put("\\..\\VV", zipWithDiz("a caller's upload"));
  fixture::writeFilesBbs(area(), {"LISTED.ZIP    Listed"});

  const AreaAdoption adoption = planAdoption(platform, skipList, areaText());
  EXPECT_EQ(adoption.error, "");
  std::map<std::string, OrphanOutcome> outcomes;
  std::map<std::string, std::string> reasons;
  for (const OrphanResult& orphan : adoption.orphans) {
    outcomes[orphan.name] = orphan.outcome;
    if (orphan.outcome == OrphanOutcome::NameNotListable) reasons[orphan.name] = orphan.reason;
  }
  const std::map<std::string, OrphanOutcome> expected{
      {"-DASH.ZIP", OrphanOutcome::NameNotListable},
      {"BROKEN.ZIP", OrphanOutcome::Damaged},
      {"DIZTOOL.ZIP", OrphanOutcome::Adopted},
      {"LONGARCHIVENAME.ZIP", OrphanOutcome::Adopted},
      {"NODIZ.ZIP", OrphanOutcome::NoDiz},
      {"NOTES.TXT", OrphanOutcome::NotArchive},
      {"TWO WORDS.ZIP", OrphanOutcome::NameNotListable},
      {"\\..\\VV", OrphanOutcome::NameNotListable},
  };
  EXPECT_EQ(outcomes, expected);
  EXPECT_EQ(reasons, (std::map<std::string, std::string>{
                         {"-DASH.ZIP", "its name cannot begin a file line"},
                         {"TWO WORDS.ZIP", "its name holds a blank"},
                         {"\\..\\VV", "its name leaves the area"},
                     }));
  EXPECT_EQ(adoption.newLines(),
            (std::vector<std::string>{"DIZTOOL.ZIP   DizTool 2.1", "                fast",
                                      "LONGARCHIVENAME.ZIP long"}));
}

TEST_F(AdoptDizTest, TwinsInCaseAreListedOnceAndLowerCaseNamesInUpperCase) {
  // In directory order, by name byte by byte, NewTool.Zip comes first: the
  // line NEWTOOL.ZIP finds it, so newtool.zip cannot be listed.
  put("newtool.zip", zipWithDiz("the same name in another case"));
  put("NewTool.Zip", zipWithDiz("New tool"));
  put("readme.zip", zipWithDiz("Read me"));
  std::string output;
  EXPECT_EQ(run(false, &output), 0);
  const std::string listed = "NewTool.Zip   New tool\r\nREADME.ZIP    Read me\r\n";
  EXPECT_EQ(bytesOf("FILES.BBS"), listed);
  EXPECT_NE(output.find("  - newtool.zip: a name FILES.BBS cannot list (NewTool.Zip differs only "
                        "in case)\n"),
            std::string::npos)
      << output;
  // The next run finds both listed files where they are, and leaves the twin.
  EXPECT_EQ(run(false, &output), 0);
  EXPECT_EQ(bytesOf("FILES.BBS"), listed);
  EXPECT_NE(output.find("  - newtool.zip: a name FILES.BBS cannot list (NEWTOOL.ZIP differs only "
                        "in case)\n"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("readme.zip"), std::string::npos) << output;
}

// The old list stays byte for byte before the new lines, whatever its last
// line looks like.
TEST_F(AdoptDizTest, TheOldListIsKeptByteForByte) {
  struct Case {
    const char* what;
    std::string old;
    std::string expected;
  };
  const std::string added = "NEW.ZIP       New\r\n";
  const std::vector<Case> cases{
      {"ends in CR LF", " Header\r\nOLD.ZIP Old one\r\n", " Header\r\nOLD.ZIP Old one\r\n" + added},
      {"no line end", " Header\r\nOLD.ZIP Old one", " Header\r\nOLD.ZIP Old one\r\n" + added},
      {"line feeds alone", " Header\nOLD.ZIP Old\n", " Header\nOLD.ZIP Old\n" + added},
      {"a lone CR at the end", "OLD.ZIP Old\r", "OLD.ZIP Old\r\n" + added},
      {"tabs, long lines, CP437", "\tx\r\n" + std::string(300, '\xB0') + "\r\n",
       "\tx\r\n" + std::string(300, '\xB0') + "\r\n" + added},
      // A Ctrl-Z ends the list for its readers: the lines go before it.
      {"Ctrl-Z at the end", "OLD.ZIP Old\r\n\x1A", "OLD.ZIP Old\r\n" + added + "\x1A"},
      {"Ctrl-Z after a last line without end", "OLD.ZIP Old\x1A\x1A junk",
       "OLD.ZIP Old\r\n" + added + "\x1A\x1A junk"},
      {"empty list", "", added},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(area());
    put("NEW.ZIP", zipWithDiz("New"));
    put("OLD.ZIP", "");
    put("FILES.BBS", c.old);
    EXPECT_EQ(run(false), 0);
    EXPECT_EQ(bytesOf("FILES.BBS"), c.expected);
    EXPECT_EQ(bytesOf("FILES.BAK"), c.old);
    EXPECT_FALSE(fs::exists(area() / "FILES.PYX"));
  }
}

TEST_F(AdoptDizTest, AnAreaWithoutListGetsOneAndALowerCaseListKeepsItsSpelling) {
  put("NEW.ZIP", zipWithDiz("New"));
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(snapshot(), (std::map<std::string, std::string>{{"FILES.BBS", "NEW.ZIP       New\r\n"},
                                                            {"NEW.ZIP", zipWithDiz("New")}}));

  fs::remove_all(area());
  put("NEW.ZIP", zipWithDiz("New"));
  put("files.bbs", " old\r\n");
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(bytesOf("files.bbs"), " old\r\nNEW.ZIP       New\r\n");
  EXPECT_EQ(bytesOf("files.bak"), " old\r\n");
  EXPECT_FALSE(fs::exists(area() / "FILES.BBS"));
}

TEST_F(AdoptDizTest, ADryRunSaysWhatItWouldAddAndWritesNothing) {
  put("A.ZIP", zipWithDiz("First\r\nsecond"));
  put("B.ZIP", fixture::archiveBytes(ArchiveKind::Zip, {{"X", "x"}}));
  fixture::writeFilesBbs(area(), {" Header"});
  const auto before = snapshot();
  std::string output;
  EXPECT_EQ(run(true, &output), 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(output, areaText() +
                        "\n"
                        "  + A.ZIP         First\n"
                        "  +               second\n"
                        "  - B.ZIP: no FILE_ID.DIZ\n"
                        "  1 file would be added to FILES.BBS\n"
                        "Dry run, nothing written: 1 file would be adopted in 1 area, 1 orphan "
                        "left alone.\n");
}

TEST_F(AdoptDizTest, NothingToAdoptWritesNothing) {
  put("B.ZIP", fixture::archiveBytes(ArchiveKind::Zip, {{"X", "x"}}));
  fixture::writeFilesBbs(area(), {" Header"});
  const auto before = snapshot();
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(snapshot(), before) << "no FILES.BAK either";
}

// Each call of the write failing in turn, or failing for good from that call
// on: the area has its old list or its new one, never a part, and the next
// run puts it right; only a file system without second names, failing from
// the install on, ends between the two (the program's fatal end).
TEST_F(AdoptDizTest, AFailingDiskLeavesTheOldListOrTheNewOne) {
  const std::string old = " Header\r\nOLD.ZIP Old\r\n";
  const std::string added = old + "NEW.ZIP       New\r\n";
  for (const testing::ListFault& fault : testing::kListFaults) {
    SCOPED_TRACE(fault.name);
    int failures = 0;
    int betweenStates = 0;
    for (int call = 1;; ++call) {
      SCOPED_TRACE(call);
      fs::remove_all(area());
      put("NEW.ZIP", zipWithDiz("New"));
      put("FILES.BBS", old);
      testing::FaultPlatform faulty{DriveMap{}};
      const AreaAdoption adoption = planAdoption(faulty, skipList, areaText());
      fault.applyTo(faulty, call);
      testing::ListWriteRun written;
      try {
        written = testing::ListWriteRun::of(
            appendToList(faulty, adoption.directory, adoption.newLines()));
      } catch (const AreaLeftBetweenStates& error) {
        written = testing::ListWriteRun::of(error);
      }
      if (!faulty.failed()) {
        EXPECT_FALSE(written.failure);
        EXPECT_EQ(bytesOf("FILES.BBS"), added);
        break;
      }
      ++failures;
      testing::expectOldListOrNew(area(), old, added, written, fault);
      if (written.betweenStates) {
        ++betweenStates;
        continue;
      }
      if (!written.installed) {
        EXPECT_EQ(run(false), 0);
        EXPECT_EQ(bytesOf("FILES.BBS"), added);
      }
    }
    EXPECT_GE(failures, 5) << "read, create, write, close, link or rename, rename, sync";
    EXPECT_EQ(betweenStates, fault.canEndBetweenStates() ? 1 : 0);
  }
}

TEST_F(AdoptDizTest, AListThatCannotBeWrittenIsToldAndTheRunGoesOn) {
  put("NEW.ZIP", zipWithDiz("New"));
  fixture::writeFilesBbs(area(), {" Header"});
  // Every call from the first file created on fails: the scratch list.
  platform.failWritesAfter(0);
  std::string output;
  std::string errors;
  EXPECT_EQ(run(false, &output, &errors), kStatusListNotWritten);
  EXPECT_EQ(bytesOf("FILES.BBS"), " Header\r\n");
  EXPECT_NE(output.find("  nothing added: FILES.BBS could not be written\n"), std::string::npos);
  EXPECT_EQ(errors, "pyx: " +
                        failureMessage("Not written", {"write", (area() / "FILES.PYX").string(),
                                                       std::strerror(ENOSPC)}) +
                        "\n");
  EXPECT_NE(output.find("0 files adopted in 0 areas, 1 orphan left alone."), std::string::npos)
      << output;
}

}  // namespace
}  // namespace pyx
