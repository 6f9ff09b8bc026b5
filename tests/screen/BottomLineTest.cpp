// The texts of row 25 that hold a name or a path: a name that does not fit is
// shortened in its middle so that the text's end stays on the row, and a
// path before a name gives way first.
#include "screen/BottomLine.h"

#include <gtest/gtest.h>

#include <string>

namespace pyx {
namespace {

// The bottom row of an 80-column screen.
const std::size_t kWidth = bottomLineWidth(kStandardLayout);

TEST(BottomLineTexts, ANameGivesWaySoThatTheEndStays) {
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"A.ZIP", "Cannot list A.ZIP: its name holds a blank"},
      {std::string(43, 'n'), "Cannot list " + std::string(43, 'n') + ": its name holds a blank"},
      // 12 + 80 + 24 characters: the name keeps 43, its ends around "...".
      {std::string(40, 'a') + std::string(40, 'z'), "Cannot list " + std::string(20, 'a') + "..." +
                                                        std::string(20, 'z') +
                                                        ": its name holds a blank"},
  };
  for (const Case& c : cases) {
    const std::string text =
        withNameFitted("Cannot list ", c.name, ": its name holds a blank", kWidth);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), kWidth);
  }
  // Where the rest leaves almost no room, the name keeps a few characters of
  // each end, and the row cuts what passes it.
  EXPECT_EQ(withNameFitted(std::string(75, '-'), "linux-6.1.12.tar.xz", "!", kWidth),
            std::string(75, '-') + "li....xz!");
}

TEST(BottomLineTexts, APathBeforeANameGivesWayFirst) {
  const std::string name = "linux-6.1.12.tar.xz";
  EXPECT_EQ(pathWithName("C:\\FILES\\", name, kWidth), "C:\\FILES\\" + name);
  const std::string path = "/srv/bbs/" + std::string(70, 'd') + "/uploads/";
  const std::string shown = pathWithName(path, name, kWidth);
  EXPECT_EQ(shown.size(), kWidth);
  EXPECT_TRUE(shown.starts_with("/srv/bbs/ddd")) << shown;
  EXPECT_TRUE(shown.ends_with("dd/uploads/" + name)) << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;
  // A name too long for the row beside even a short path.
  const std::string longName(100, 'x');
  const std::string both = pathWithName(path, longName, kWidth);
  EXPECT_EQ(both.size(), kWidth);
  EXPECT_EQ(both.substr(0, 16), "/srv/b...ploads/");
}

}  // namespace
}  // namespace pyx
