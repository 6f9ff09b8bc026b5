/*
 * Checks the packing of a DateTime into a 32-bit DOS stamp and back, the clamping of years and the
 * test for real calendar moments. The three are separate steps: packing drops odd seconds,
 * clamping changes only moments outside 1980 to 2107, and the validity test changes nothing.
 */
#include "platform/DosDate.h"

#include <gtest/gtest.h>

#include <vector>

namespace pyx {
namespace {

TEST(DosDate, PacksTheDosLayout) {
  struct Case {
    DateTime moment;
    DosStamp stamp;
  };
  // From the top, the fields are years since 1980, month, day, hour, minute and half the seconds.
  // 2024-02-29 07:08:10 gives year 44 and seconds 5. Each case has even seconds, since an odd one
  // would not survive the way back.
  const std::vector<Case> cases = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000u},
      {{1995, 6, 15, 12, 30, 0}, (15u << 25 | 6u << 21 | 15u << 16) | (12u << 11 | 30u << 5)},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7Du},
      {{2024, 2, 29, 7, 8, 10}, (44u << 25 | 2u << 21 | 29u << 16) | (7u << 11 | 8u << 5 | 5u)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(packStamp(c.moment), c.stamp);
    EXPECT_EQ(unpackStamp(c.stamp), c.moment);
  }
}

TEST(DosDate, OddSecondsBecomeTheEvenOneBelow) {
  // 59 / 2 is stored as 29, which unpacks as 58.
  EXPECT_EQ(unpackStamp(packStamp({2000, 3, 4, 5, 6, 59})), (DateTime{2000, 3, 4, 5, 6, 58}));
}

TEST(DosDate, ClampsToThePackableYears) {
  struct Case {
    DateTime in;
    DateTime out;
  };
  // A moment inside the range is returned untouched, so 23:59:59 on the last day of 2107 keeps its
  // odd second. One year later the result is the fixed upper limit, which ends in 58.
  const std::vector<Case> cases = {
      {{1979, 12, 31, 23, 59, 59}, {1980, 1, 1, 0, 0, 0}},
      {{1970, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{1980, 1, 1, 0, 0, 0}, {1980, 1, 1, 0, 0, 0}},
      {{2107, 12, 31, 23, 59, 59}, {2107, 12, 31, 23, 59, 59}},
      {{2108, 1, 1, 0, 0, 0}, {2107, 12, 31, 23, 59, 58}},
      {{9999, 6, 1, 1, 1, 1}, {2107, 12, 31, 23, 59, 58}},
  };
  for (const auto& c : cases) EXPECT_EQ(clampToDosRange(c.in), c.out);
}

TEST(DosDate, RealMoments) {
  struct Case {
    DateTime moment;
    bool real;
  };
  // Each field is tried just outside its bounds. 2000 is a leap year because 400 divides it, while
  // 2100 is not, as 100 divides it and 400 does not.
  const std::vector<Case> cases = {
      {{1980, 1, 1, 0, 0, 0}, true},    {{2107, 12, 31, 23, 59, 59}, true},
      {{1979, 12, 31, 0, 0, 0}, false}, {{2108, 1, 1, 0, 0, 0}, false},
      {{2000, 2, 29, 0, 0, 0}, true},   {{1900 + 100, 2, 30, 0, 0, 0}, false},
      {{2100, 2, 29, 0, 0, 0}, false},  {{1996, 2, 29, 0, 0, 0}, true},
      {{1997, 2, 29, 0, 0, 0}, false},  {{1999, 4, 31, 0, 0, 0}, false},
      {{1999, 0, 1, 0, 0, 0}, false},   {{1999, 13, 1, 0, 0, 0}, false},
      {{1999, 1, 0, 0, 0, 0}, false},   {{1999, 1, 1, 24, 0, 0}, false},
      {{1999, 1, 1, 0, 60, 0}, false},  {{1999, 1, 1, 0, 0, 60}, false},
      {{1999, 1, 1, -1, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.moment.year << "-" << c.moment.month << "-" << c.moment.day << " "
                 << c.moment.hour << ":" << c.moment.minute << ":" << c.moment.second);
    EXPECT_EQ(isRealDosMoment(c.moment), c.real);
  }
}

}  // namespace
}  // namespace pyx
