#include <gtest/gtest.h>

#include <vector>

#include "platform/ProcessExit.h"
#include "screen/LocalConsole.h"
#include "support/ScriptedKeyboard.h"

namespace pyx {
namespace {

struct ReadKeyCase {
  const char* name;
  const char* keys;
  std::vector<std::uint8_t> bytes;
  friend void PrintTo(const ReadKeyCase& c, std::ostream* out) { *out << c.name; }
};

class ReadKeyTest : public ::testing::TestWithParam<ReadKeyCase> {};

TEST_P(ReadKeyTest, GivesTheBytesInOrder) {
  testing::ScriptedKeyboard keyboard(GetParam().keys);
  LocalConsole console(keyboard);
  std::vector<std::uint8_t> got;
  for (std::size_t i = 0; i < GetParam().bytes.size(); ++i) got.push_back(console.ReadKey());
  EXPECT_EQ(got, GetParam().bytes);
  EXPECT_THROW(console.ReadKey(), InputEnded);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadKeyTest,
    ::testing::Values(ReadKeyCase{"Up", "<up>", {0, 72}},
                      // The separate cursor block marks its keys with 224.
                      ReadKeyCase{"CursorBlockUp", "<224,72>", {0, 72}},
                      ReadKeyCase{"CursorBlockDel", "<224,83>", {0, 83}},
                      ReadKeyCase{"AltV", "<a-v>", {0, 47}},
                      ReadKeyCase{"Mixed", "a<down>B<enter>", {'a', 0, 80, 'B', 13}},
                      ReadKeyCase{"TwoExtended", "<home><end>", {0, 71, 0, 79}},
                      ReadKeyCase{"Plain", "q", {'q'}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReadKey, PendingScanCodeComesWithoutWaiting) {
  // The second half of an extended key is returned even when no key is left.
  testing::ScriptedKeyboard keyboard("<pgdn>");
  LocalConsole console(keyboard);
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(keyboard.left(), 0u);
  // A scripted keyboard cannot tell whether a key waits; the scan code can.
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 81);
  EXPECT_FALSE(console.KeyPressed());
}

}  // namespace
}  // namespace pyx
