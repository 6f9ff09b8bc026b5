// The one form of a failure's message, within the row it must fit: the
// reason first and whole while it can be, the path shortened in its middle
// down to its last component and a few characters of its start, then both
// giving way, and what still does not fit cut off at the end.
#include "platform/FileFailure.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/Strings.h"

namespace pyx {
namespace {

// At 47 characters this path is too long for most of the rows below, and its last component,
// FILES.PYX, is the part that should survive longest.
const std::string kPath = "/tmp/newcomer/mybbs/c/Bbs/Files/Games/FILES.PYX";
const std::string kFull = "No space left on device";
const std::string kLong =
    "a reason as long as a sentence that a file system of its own might well give";

struct MessageCase {
  const char* name;
  const char* outcome;
  // Its parts are the operation, the path and the reason, in that order; the message puts the
  // reason before the other two.
  FileFailure failure;
  std::size_t width;
  std::string expected;
  friend void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }
};

class FailureMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessage, KeepsTheReasonAndThePathReadable) {
  const MessageCase& c = GetParam();
  const std::string message = failureMessage(c.outcome, c.failure, c.width);
  EXPECT_EQ(message, c.expected);
  // Checked apart from the text, so that an expected string typed too long for its row fails as
  // well.
  EXPECT_LE(message.size(), c.width);
}

// In ALongPath the fixed parts and the reason take 45 of 79 characters, so the path is cut to 34:
// its start, three dots and "/Games/FILES.PYX". In ANarrowRow 22 of 40 go to the outcome, the
// operation and the punctuation, and the remaining 18 are split evenly: "No ...ice" and
// "/...S.PYX" have 9 each. In the last case the outcome and the operation alone fill the 20, so
// the reason is left empty and the path is cut off.
INSTANTIATE_TEST_SUITE_P(
    Widths, FailureMessage,
    ::testing::Values(
        MessageCase{"ThatFits",
                    "Written, but not erased",
                    {"erase", "/srv/bbs/GONE.ZIP", kFull},
                    79,
                    "Written, but not erased: No space left on device (erase /srv/bbs/GONE.ZIP)"},
        MessageCase{"OnALineOfItsOwn",
                    "FILES.BBS is missing, the old list is FILES.BAK, the new one FILES.PYX",
                    {"rename FILES.BAK to", kPath, kFull},
                    kWholeLine,
                    "FILES.BBS is missing, the old list is FILES.BAK, the new one FILES.PYX: No "
                    "space left on device (rename FILES.BAK to " +
                        kPath + ")"},
        MessageCase{
            "ALongPath",
            "Not written",
            {"write", kPath, kFull},
            79,
            "Not written: No space left on device (write /tmp/newcomer/m.../Games/FILES.PYX)"},
        MessageCase{"ALongReason",
                    "Not written",
                    {"write", "/srv/FILES.PYX", kLong},
                    79,
                    "Not written: a reason as long as ... own might well give (write "
                    "/srv/FILES.PYX)"},
        MessageCase{
            "ALongReasonAndALongPath",
            "Not written",
            {"write", kPath, kLong},
            79,
            "Not written: a reason as long a...own might well give (write /tmp.../FILES.PYX)"},
        MessageCase{
            "ALongOperationLeavesBothHalfTheRoom",
            "FOO.ZIP copied, not listed",
            {"rename FILES.PYX to", kPath, kFull},
            79,
            "FOO.ZIP copied, not listed: No sp...device (rename FILES.PYX to /.../FILES.PYX)"},
        MessageCase{"ANarrowRow",
                    "Not written",
                    {"write", kPath, kFull},
                    40,
                    "Not written: No ...ice (write /...S.PYX)"},
        MessageCase{"APathWithoutDirectories",
                    "Not moved",
                    {"move FOO.ZIP to", "Q:\\FILES\\FOO.ZIP", kFull},
                    40,
                    "Not moved: N...e (move FOO.ZIP to Q...P)"},
        MessageCase{"NarrowerThanTheOutcomeAndTheOperation",
                    "Not written",
                    {"write", kPath, kFull},
                    20,
                    "Not written:  (write"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pyx
