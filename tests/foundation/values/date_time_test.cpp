/*
 * Checks DateTime, a moment stored as a count of days from 30 December 1899 with the time as the
 * fraction. Encode and Decode translate between that number and calendar parts, and the arithmetic
 * has to stay right on both sides of the base day, where the fraction doesn't run with the
 * number's sign. The current time comes from a clock that a test can replace.
 */
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/values/date_time.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

TEST(DateTime, EncodesOnTheDayCountSince1899_12_30) {
  struct Case {
    DateTime::Parts parts;
    double days;
  } cases[] = {
      {{1899, 12, 30}, 0.0},      {{1900, 1, 1}, 2.0}, {{2024, 5, 10, 12}, 45422.5},
      {{1899, 12, 29, 6}, -1.25},  // before the base day the fraction still counts forward
      {{2000, 2, 29}, 36585.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(DateTime::Encode(c.parts).Days(), c.days) << c.days;
  for (const DateTime::Parts bad : {DateTime::Parts{2023, 2, 29}, {2024, 13, 1}, {2024, 1, 1, 24}, {0, 1, 1}}) {
    // Seven days is a marker: TryEncode must leave the target alone when it refuses the parts,
    // while Encode throws for the same ones.
    DateTime untouched = DateTime::FromDays(7);
    EXPECT_FALSE(DateTime::TryEncode(bad, untouched));
    EXPECT_EQ(untouched.Days(), 7);
    EXPECT_THROW(DateTime::Encode(bad), EConvertError);
  }
}

TEST(DateTime, DecodeRoundsToTheMillisecond) {
  // 14:07:09 as a double lies a hair below the exact second; truncating would give 14:07:08.
  const DateTime moment = DateTime::Encode(2026, 12, 28, 14, 7, 9);
  const DateTime::Parts parts = moment.Decode();
  EXPECT_EQ(parts.hour, 14);
  EXPECT_EQ(parts.minute, 7);
  EXPECT_EQ(parts.second, 9);
  EXPECT_EQ(parts.millisecond, 0);
  // Steps of seven seconds meet every value of the seconds field over the day, so a time whose
  // double falls just below its second would be caught. ASSERT stops at the first miss rather than
  // reporting thousands.
  for (int second = 0; second < 86400; second += 7) {
    const DateTime t = DateTime::Encode(2026, 1, 2, second / 3600, second / 60 % 60, second % 60);
    const DateTime::Parts p = t.Decode();
    ASSERT_EQ(p.hour * 3600 + p.minute * 60 + p.second, second);
    ASSERT_EQ(p.day, 2);
  }
  // The whole part, -1, gives 29 December and the fraction, 0.25, gives 06:00.
  const DateTime::Parts before = DateTime::FromDays(-1.25).Decode();
  EXPECT_EQ(before.day, 29);
  EXPECT_EQ(before.hour, 6);
  // The missing part of the day is under a thousandth of a millisecond, so rounding carries into
  // the 31st.
  EXPECT_EQ(DateTime::FromDays(0.99999999999).Decode().day, 31) << "rounds into the next day";
}

TEST(DateTime, ArithmeticRunsOnTheTimelineAcrossTheBaseDay) {
  const DateTime base;
  // Subtracting 0.75 from zero directly would give -0.75, which reads as 18:00 on the 30th. The
  // right answer is 06:00 on the 29th, -1.25.
  EXPECT_EQ(base.AddHours(-18).Days(), -1.25);
  EXPECT_EQ(DateTime::FromDays(-1.25).AddHours(18), base);
  EXPECT_EQ(DateTime::Encode(2024, 2, 28, 23, 30).AddMinutes(60), DateTime::Encode(2024, 2, 29, 0, 30));
  EXPECT_EQ(DateTime::Encode(2024, 5, 10, 13, 45).DateOnly(), DateTime::Encode(2024, 5, 10));
  EXPECT_EQ(DateTime::Encode(2024, 5, 10).DayOfWeek(), 5) << "a Friday";
  EXPECT_EQ(DateTime::Encode(1970, 1, 1).ToUnixMilliseconds(), 0);
}

TEST(DateTime, NowComesFromTheReplaceableClock) {
  // Now must be this moment plus the offset: 13:00 less 180 minutes is 10:00.
  const std::int64_t utc = DateTime::Encode(2024, 5, 10, 13).ToUnixMilliseconds();
  platform::ScopedSystemServices clock(
      {.utc_now = [&] { return utc; }, .local_offset = [](std::int64_t) { return -180; }});
  EXPECT_EQ(DateTime::NowUtc(), DateTime::Encode(2024, 5, 10, 13));
  EXPECT_EQ(DateTime::Now(), DateTime::Encode(2024, 5, 10, 10));
}

}  // namespace
}  // namespace tarvo
