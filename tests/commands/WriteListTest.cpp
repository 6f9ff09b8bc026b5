// W as the sysop meets it: the question on row 25, what each answer does to
// FILES.BBS and to `modified`, and what row 25 shows afterwards. How the list
// is written is the core's (tests/filelist/WriteListFileTest.cpp).
#include "commands/WriteList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture/FixtureBuilder.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kQuestion =
    "This will DELETE killed files and update FILES.BBS, Are you sure? ";

// An area on disk whose list in memory has been changed.
class WriteListTest : public testing::CommandFixture {
 protected:
  WriteListTest() {
    fixture::writeFilesBbs(area.path(), {"A.ZIP old"});
    setList({"F|A.ZIP|new"}, area.dirText());
    ctx.list.modified = true;
  }

  void write(std::string_view keys) {
    keyboard.type(keys);
    WriteList(ctx);
  }
  std::string listBytes() const { return fixture::readBytes(area.path() / "FILES.BBS"); }

  fixture::TempDir area;
};

struct AnswerCase {
  const char* name;
  const char* keys;
  bool written;
  std::string row25;  // afterwards
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class WriteListAnswers : public WriteListTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WriteListAnswers, WriteOrLeaveTheListAndParkTheCursor) {
  const AnswerCase& c = GetParam();
  write(c.keys);
  EXPECT_EQ(keyboard.left(), 0u) << "every key is taken, and none after the answer";
  EXPECT_EQ(listBytes(), c.written ? "A.ZIP new\r\n" : "A.ZIP old\r\n");
  EXPECT_EQ(fs::exists(area.path() / "FILES.BAK"), c.written);
  EXPECT_EQ(ctx.list.modified, !c.written);
  EXPECT_EQ(rowText(25), c.row25);
  EXPECT_EQ(console.screen().cursorRow(), 24);
  EXPECT_EQ(console.screen().cursorColumn(), 80);
}

INSTANTIATE_TEST_SUITE_P(Answers, WriteListAnswers,
                         ::testing::Values(AnswerCase{"Yes", "Y", true, ""},
                                           AnswerCase{"LowerCaseYesAfterAnotherKey", "xy", true,
                                                      ""},
                                           // Only Y and N answer: not digits, cursor keys, the scan
                                           // codes of Y and y, Alt-Y, Enter or Esc.
                                           AnswerCase{"NoAfterKeysThatAnswerNothing",
                                                      "abc19<down><0,89><0,121><a-y><enter><esc>n",
                                                      false, std::string(kQuestion) + "N"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WriteListTest, AListThatCannotBeWrittenIsNoLongerModified) {
  // No scratch file can be made under the name of a directory.
  fs::create_directories(area.path() / "FILES.PYX");
  write("y");
  EXPECT_EQ(listBytes(), "A.ZIP old\r\n");
  EXPECT_FALSE(ctx.list.modified);
  EXPECT_EQ(rowText(25), std::string(kQuestion) + "Y") << "the question and its answer stay";
}

}  // namespace
}  // namespace pyx
