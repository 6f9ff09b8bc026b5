// ^X: the cursor entry takes the whole description of the entry before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/EntryEditing.h"
#include "support/CommandFixture.h"

namespace pyx {
namespace {

using Rows = std::vector<std::string>;

// Pins both ends of ^X: on the first entry it changes nothing and leaves the list unmodified,
// while further down it copies, marks the list modified and redraws the row.
class CopyPreviousDescriptionTest : public testing::CommandFixture {};

TEST_F(CopyPreviousDescriptionTest, NothingBeforeTheFirstEntry) {
  const Rows list = {"P|ONE.ZIP|2048|first", "P|TWO.ZIP|4096|second"};
  setList(list);
  run("<c-x>");
  EXPECT_EQ(describe(), list);
  EXPECT_FALSE(ctx.list.modified);
}

TEST_F(CopyPreviousDescriptionTest, AFileAfterATextLineTakesTheWholeLine) {
  setList({"T| Uploads of the week", "P|ONE.ZIP|2048|first", "P|TWO.ZIP|4096|second"});
  // The second ^X reads what the first one wrote: TWO.ZIP gets the header's text by way of
  // ONE.ZIP.
  run("2<c-x>2<c-x>");
  EXPECT_EQ(describe(), (Rows{"T| Uploads of the week", "P|ONE.ZIP|2048| Uploads of the week",
                              "P|TWO.ZIP|4096| Uploads of the week"}));
  EXPECT_TRUE(ctx.list.modified);
  // Descriptions start in column 33; the blank there is the text line's own.
  EXPECT_EQ(rowText(2).substr(32), " Uploads of the week") << "drawn at once";
  EXPECT_EQ(rowText(3).substr(32), " Uploads of the week");
}

}  // namespace
}  // namespace pyx
