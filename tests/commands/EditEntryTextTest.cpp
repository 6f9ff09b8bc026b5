// E's editor on row 25: how long a text line or a description may grow, how
// it is stored, and the colour it is typed in.
#include <gtest/gtest.h>

#include <string>

#include "commands/EntryEditing.h"
#include "support/CommandFixture.h"
#include "support/ScreenAssertions.h"

namespace pyx {
namespace {

class EditEntryTextTest : public testing::CommandFixture {
 protected:
  // Edits the only entry of a list with the keys; its text afterwards.
  std::string edit(const std::string& entry, const std::string& keys) {
    setList({entry});
    keyboard.type(keys);
    EditEntryText(console, ctx.list);
    return std::string(ctx.list.head()->description());
  }
};

TEST_F(EditEntryTextTest, TextLinesTake79CharactersAndDescriptions141) {
  const std::string typed = "<end>" + std::string(20, 'x') + "<enter>";
  EXPECT_EQ(edit("T|" + std::string(70, 't'), typed), std::string(70, 't') + std::string(9, 'x'));
  EXPECT_EQ(edit("P|A.ZIP|1|" + std::string(130, 'd'), typed),
            std::string(130, 'd') + std::string(11, 'x'));
}

TEST_F(EditEntryTextTest, ALongerDescriptionIsKeptWhole) {
  EXPECT_EQ(edit("P|A.ZIP|1|" + std::string(250, 'd'), "<enter>"), std::string(250, 'd'));
  EXPECT_EQ(edit("P|A.ZIP|1|" + std::string(250, 'd'), "<end><bs><enter>"), std::string(249, 'd'));
}

// A text longer than the editor holds is not offered to it, as the editor
// would cut it: E says so and leaves the entry and the list as they were.
TEST_F(EditEntryTextTest, ATextLongerThanTheEditorHoldsIsNotEdited) {
  for (const std::string& entry :
       {"P|A.ZIP|1|" + std::string(256, 'd'), "T|" + std::string(300, '=')}) {
    setList({entry});
    run("e");
    EXPECT_EQ(describe(), (std::vector<std::string>{entry}));
    EXPECT_FALSE(ctx.list.modified);
    EXPECT_EQ(rowText(25), "Too long to edit here");
  }
  setList({"P|A.ZIP|1|" + std::string(255, 'd')});
  run("e<enter>");
  EXPECT_TRUE(ctx.list.modified) << "255 characters the editor holds";
}

TEST_F(EditEntryTextTest, EditsOnRow25FromColumn1) {
  EXPECT_EQ(edit("O|A.ZIP|0", "new<enter>"), "new");
  EXPECT_EQ(rowText(25), "new");
}

TEST_F(EditEntryTextTest, AfterAModeChangeAFileEntryIsTypedInCyan) {
  edit("P|A.ZIP|1|d", "<ins><enter>");
  EXPECT_EQ(console.screen().attribute(), testing::Attr(3));
  edit("T|text", "<ins><enter>");
  EXPECT_EQ(console.screen().attribute(), testing::Attr(15));
}

}  // namespace
}  // namespace pyx
