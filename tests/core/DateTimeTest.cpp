/*
 * Checks the calendar fields, tick counts and 64-bit binary form of DateTime against one another.
 * The expected ticks are literals, so an error shared by both directions of the conversion still
 * shows. Bad input has to give an empty optional, while adding past either end of the range stops
 * at that end.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

using namespace mk;

// Tick counts worked out apart from the game: whole seconds since
// 0001-01-01 00:00:00 times 10^7.
TEST(DateTime, TicksAndFieldsOfKnownDates) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 3, 1, 1, 2, 3, 51013230000000},
      {1900, 3, 1, 0, 0, 0, 599317056000000000},  // 1900 is no leap year
      {1970, 1, 1, 0, 0, 0, 621355968000000000},
      {1980, 1, 1, 0, 0, 0, 624511296000000000},
      {2019, 5, 1, 23, 59, 58, 636923519980000000},
      {2024, 12, 31, 23, 59, 59, 638712863990000000},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000},
  };
  for (const Case& c : cases) {
    DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(dt.ticks(), c.ticks) << dt.ToString();
    EXPECT_EQ(dt.ToBinary(), c.ticks) << "no kind bits on the game's own date-times";
    auto back = DateTime::FromBinary(c.ticks);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Year(), c.y);
    EXPECT_EQ(back->Month(), c.mo);
    EXPECT_EQ(back->Day(), c.d);
    EXPECT_EQ(back->Hour(), c.h);
    EXPECT_EQ(back->Minute(), c.mi);
    EXPECT_EQ(back->Second(), c.s);
  }
}

TEST(DateTime, KindBitsRoundTripAndInvalidInputIsRefused) {
  auto utc = DateTime::FromTicks(636923519980000000, DateTimeKind::Utc);
  ASSERT_TRUE(utc.has_value());
  // Utc adds 1 << 62, which lies above the largest tick count (about 4.61e18 against 3.16e18), so
  // kind and ticks can be split again.
  EXPECT_EQ(utc->ToBinary(), (int64_t{1} << 62) + 636923519980000000);
  auto back = DateTime::FromBinary(utc->ToBinary());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->kind(), DateTimeKind::Utc);
  EXPECT_EQ(*back, *utc);

  EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1).has_value());
  // 2019 has no 29 February but 2020 has, so the day limit must depend on the year as well as the
  // month.
  EXPECT_FALSE(DateTime::TryCreate(2019, 2, 29, 0, 0, 0).has_value());
  EXPECT_TRUE(DateTime::TryCreate(2020, 2, 29, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::TryCreate(2019, 13, 1, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::TryCreate(2019, 5, 1, 24, 0, 0).has_value());
}

TEST(DateTime, AddingSpansCrossesDaysAndStaysInRange) {
  DateTime dt(2019, 5, 1, 23, 59, 58);
  EXPECT_EQ(dt.AddSeconds(2).ToString(), "2019-05-02 00:00:00");
  EXPECT_EQ(dt.AddDays(1).ToString(), "2019-05-02 23:59:58");
  EXPECT_EQ(DateTime(2020, 2, 28, 12, 0, 0).AddDays(1).ToString(), "2020-02-29 12:00:00");
  EXPECT_EQ((dt.AddDays(1) - dt).TotalSeconds(), 86400.0);
  // From 23:59:58 it is 2 s to midnight, then 1:02:03 more, which makes 1 h 2 min 5 s.
  TimeSpan left = DateTime(2019, 5, 2, 1, 2, 3) - dt;
  EXPECT_EQ(left.Hours(), 1);
  EXPECT_EQ(left.Minutes(), 2);
  EXPECT_EQ(left.Seconds(), 5);
  // The sum is clamped, not refused: ten days past 9999-12-31 gives MaxTicks, and five seconds
  // before year 1 gives tick 0.
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(10).ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(-5).ticks(), 0);
}
