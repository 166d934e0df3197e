/*
 * Checks Currency, a decimal amount kept as a 64-bit count of ten-thousandths, so 1.5 is stored as
 * 15000. Values come in from doubles, integers, text or the raw count, and go out as text or as
 * the count again. Most checks compare ToScaled, since the stored integer shows rounding that
 * printed text could hide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/core/errors.h"
#include "foundation/values/currency.h"

namespace tarvo {
namespace {

// 1.23455 is 12345.5 units and becomes 12346; 0.1 + 0.2 is slightly above 0.3 as a double and
// still gives 3000.
TEST(Currency, FromDoubleRoundsHalvesAwayFromZeroToFourPlaces) {
  struct Case {
    double value;
    std::int64_t scaled;
    const char* why;
  } cases[] = {
      {1.23455, 12346, "a half of the fifth place goes up"}, {-1.23455, -12346, "and away from zero when negative"},
      {0.00004, 0, "below half a unit is dropped"},          {1234.5, 12345000, "exact values stay"},
      {0.1 + 0.2, 3000, "binary noise is rounded off"},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).ToScaled(), c.scaled) << c.why;
  // Neither value fits a 64-bit count, and NaN has no value at all, so both must throw before any
  // cast to an integer.
  EXPECT_THROW(Currency::FromDouble(1e300), EConvertError);
  EXPECT_THROW(Currency::FromDouble(std::nan("")), EConvertError);
}

// A scaled 125 is 0.0125 and prints as 0.01, while 150 is 0.0150 and prints as 0.02. A negative
// that rounds to zero loses its sign, as -4 does at three places.
TEST(Currency, TextRoundsWithIntegersOnly) {
  struct Case {
    std::int64_t scaled;
    int places;
    const char* text;
  } cases[] = {
      {12345000, 2, "1234.50"}, {5, 3, "0.001"},  {-5, 3, "-0.001"}, {-4, 3, "0.000"},
      {125, 2, "0.01"},         {150, 2, "0.02"}, {0, 0, "0"},       {-15000, 0, "-2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Currency::FromScaled(c.scaled).Text(c.places), c.text) << c.scaled << " to " << c.places;
  }
  EXPECT_EQ(Currency::FromScaled(12345000).Text(2, ','), "1234,50");
  EXPECT_EQ(Currency::FromScaled(15000).PlainText(), "1.5");
  EXPECT_EQ(Currency::FromScaled(-30000).PlainText(), "-3");
  // The largest 64-bit count. A detour through double, with its 53 bits of precision, would change
  // the last digits.
  EXPECT_EQ(Currency::FromScaled(9223372036854775807).Text(4), "922337203685477.5807");
}

TEST(Currency, ParsesDecimalTextExactly) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t scaled;
  } cases[] = {
      {" 1234.56 ", true, 12345600},
      {"1234,56", true, 12345600},
      {"-0.00005", true, -1},
      {"0.00004", true, 0},
      {"7", true, 70000},
      {".5", true, 5000},
      {"1.2.3", false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"-", false, 0},
      {"999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // 42 is a marker: when TryParse fails it must leave the caller's value as it was.
    // 999999999999999 fails because ten thousand times as many units don't fit in 64 bits.
    Currency value = Currency::FromScaled(42);
    EXPECT_EQ(Currency::TryParse(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value.ToScaled(), c.ok ? c.scaled : 42) << c.text;
  }
}

TEST(Currency, ArithmeticIsExact) {
  Currency sum;
  // Ten double additions of 0.1 fall just short of 1; ten times 1000 units is exactly 10000.
  for (int i = 0; i < 10; ++i) sum += Currency::FromDouble(0.1);
  EXPECT_EQ(sum, Currency::FromInt(1));
  EXPECT_EQ((Currency::FromDouble(1.5) * Currency::FromDouble(0.0001)).ToScaled(), 2) << "0.00015 rounds up";
  EXPECT_EQ((Currency::FromDouble(-1.5) * Currency::FromDouble(0.0001)).ToScaled(), -2);
  // The raw counts are 9e12 and 1e8. Their product, 9e20, is past the 64-bit limit of about
  // 9.2e18, and only dividing by 10000 brings it back into range.
  EXPECT_EQ((Currency::FromInt(900000000) * Currency::FromInt(10000)).ToScaled(), 90000000000000000)
      << "the product needs more than 64 bits on its way";
  EXPECT_EQ((Currency::FromInt(2) / Currency::FromInt(3)).ToScaled(), 6667);
  EXPECT_THROW(Currency::FromInt(1) / Currency(), EConvertError);
  EXPECT_LT(Currency::FromScaled(-1), Currency());
  EXPECT_EQ(Currency::FromScaled(12345).Rounded(2).ToScaled(), 12300);
}

}  // namespace
}  // namespace tarvo
