// A caller's upload whose host name holds backslashes (Linux allows them) is
// an orphan like any other, but its name read as a DOS path leads out of the
// area: "\..\VV" is VV on the drive's root. Every command that would act on
// the file refuses it with a message naming it, and nothing in the area or
// outside it changes: not VV, which the name would reach, nor the upload.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"
#include "support/TransferFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHostile = "\\..\\VV";
constexpr DateTime kOld{1994, 3, 2, 10, 20, 30};

struct Refusal {
  const char* command;
  bool listed;  // the entry listed (Present), as a list made in memory has it
  const char* keys;
  const char* row25;
  friend void PrintTo(const Refusal& c, std::ostream* out) { *out << c.command; }
};

class NamesLeavingTheArea : public testing::TransferFixture,
                            public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    fixture::writeBytes(driveC.path() / "VV", "above the area");
    fixture::setModified(driveC.path() / "VV", kOld);
    fixture::makeFile(area(), {kHostile, 17, kOld});
    fixture::makeFile(area(), {"FOO.ZIP", 3, kOld});
  }
  void expectNothingChanged() {
    EXPECT_EQ(fixture::readBytes(driveC.path() / "VV"), "above the area");
    EXPECT_EQ(fixture::modifiedOf(driveC.path() / "VV"), kOld) << "not re-dated";
    EXPECT_TRUE(fs::exists(area() / kHostile));
    EXPECT_EQ(fixture::modifiedOf(area() / kHostile), kOld);
    EXPECT_EQ(namesIn(other()), std::vector<std::string>{}) << "nothing copied or listed there";
    EXPECT_EQ(namesIn(driveC.path()), (std::vector<std::string>{"VV", "area", "other"}));
  }
};

TEST_P(NamesLeavingTheArea, AreRefusedNamingTheFile) {
  const Refusal& c = GetParam();
  if (c.listed) {
    setList({std::string("*P|") + kHostile + "|17|a caller's upload|1994-03-02", "P|FOO.ZIP|3|foo"},
            "C:\\AREA\\");
  } else {
    load();
    // In directory order, by name byte by byte: FOO.ZIP, then the upload.
    run("2");
  }
  ASSERT_EQ(ctx.list.cursor->name(), kHostile);
  run(c.keys);
  EXPECT_EQ(rowText(25), c.row25);
  expectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NamesLeavingTheArea,
    ::testing::Values(
        Refusal{"A", false, "a", "Cannot list \\..\\VV: its name leaves the area"},
        Refusal{"AdoptAll", false, "<c-a>",
                "1 file not listed (\\..\\VV: its name leaves the area)"},
        Refusal{"R", true, "r", "Cannot rename \\..\\VV: its name leaves the area"},
        Refusal{"D", true, "d", "Cannot set the date of \\..\\VV: its name leaves the area"},
        Refusal{"KillAndWrite", false, "kwy", "Cannot erase \\..\\VV: its name leaves the area"},
        Refusal{"C", true, "co<enter>y", "Cannot copy \\..\\VV: its name leaves the area"},
        Refusal{"M", true, "mo<enter>y", "Cannot move \\..\\VV: its name leaves the area"},
        Refusal{"MassCopy", true, "$o<enter>y", "Cannot copy \\..\\VV: its name leaves the area"},
        Refusal{"MassMove", true, "#o<enter>y", "Cannot move \\..\\VV: its name leaves the area"},
        Refusal{"AltV", true, "<a-v>", "Cannot view \\..\\VV: its name leaves the area"}),
    [](const auto& refusal) { return std::string(refusal.param.command); });

// The A that refuses changes nothing of the list either: the orphan stays an
// orphan and the list is not modified; ^A adopts the others.
TEST_F(NamesLeavingTheArea, AdoptingAllListsTheOthers) {
  load();
  run("<c-a>");
  EXPECT_EQ(describe(),
            (std::vector<std::string>{"P|FOO.ZIP|3|", std::string("O|") + kHostile + "|17"}));
  EXPECT_TRUE(ctx.list.modified);
  run("2a");
  EXPECT_EQ(describe().back(), std::string("O|") + kHostile + "|17");
}

// A long name keeps the reason whole: the name gives way in its middle.
TEST_F(NamesLeavingTheArea, ALongNameIsShortenedInItsMiddle) {
  const std::string name = "\\..\\" + std::string(90, 'L') + "END";
  setList({"P|" + name + "|1|long", "P|FOO.ZIP|3|foo"}, "C:\\AREA\\");
  run("r");
  const std::string row = rowText(25);
  EXPECT_EQ(row.size(), 79u);
  EXPECT_TRUE(row.starts_with("Cannot rename \\..\\LLL")) << row;
  EXPECT_NE(row.find("L...L"), std::string::npos) << row;
  EXPECT_TRUE(row.ends_with("LLLEND: its name leaves the area")) << row;
}

}  // namespace
}  // namespace pyx
