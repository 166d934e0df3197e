/*
 * Pins down how numbers pass to and from text: parsing with either decimal mark, writing with and
 * without masks, rounding, and hexadecimal byte text. Much of it concerns doubles that lie just
 * beside the decimal value they stand for. Conversions come in a raising form and in forms that
 * return a default or false instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"

namespace tarvo {
namespace {

TEST(Numbers, StringToFloatTakesTheLastSeparatorAsTheDecimalMark) {
  for (const char* text : {"1.234,56", "1,234.56", "1234.56", " 1234,56 ", "+1234.56"}) {
    EXPECT_DOUBLE_EQ(StringToFloat(text), 1234.56) << text;
  }
  EXPECT_DOUBLE_EQ(StringToFloat("-1,5E3"), -1500);
  // The C library's own parser would take inf, nan and 0x10; here they are errors like any other
  // stray text.
  for (const char* text : {"", " ", "abc", "1 2", "inf", "nan", "0x10", "1,2a"}) {
    EXPECT_THROW(StringToFloat(text), EConvertError) << text;
  }
  EXPECT_EQ(StringToFloatDef("", 7), 7);
  EXPECT_EQ(StringToFloatDef("x", 7), 7);
  EXPECT_EQ(StringToFloatDef("2,5", 7), 2.5);
  // The second argument is the number of implied decimals: 12345 with 2 is 12345 / 100.
  EXPECT_DOUBLE_EQ(StringDecimalToFloat("12345", 2), 123.45);
  EXPECT_DOUBLE_EQ(StringDecimalToFloat("5", 2), 0.05);
  EXPECT_DOUBLE_EQ(StringDecimalToFloat("5", 0), 5);
  EXPECT_THROW(StringDecimalToFloat("1a", 1), EConvertError);
}

TEST(Numbers, FloatToStringWritesNoGrouping) {
  struct Case {
    double value;
    char mark;
    const char* format;
    const char* text;
  } cases[] = {
      {1234.5, '.', "", "1234.5"},
      {1234.5, '.', "0.00", "1234.50"},
      {1234567.891, ',', "#,##0.00", "1234567,89"},
      {0.1 + 0.2, '.', "", "0.3"},
      {100, '.', "", "100"},
      {-0.5, '.', "", "-0.5"},
      {0.00001, '.', "", "0.00001"},
      {0.000001, '.', "", "1E-6"},
      {1e15, '.', "", "1E15"},
      {123456789012345.0, '.', "", "123456789012345"},
      {2.5e-7, ',', "", "2,5E-7"},
      {1.005, '.', "0.00", "1.01"},
      {-0.001, '.', "0.00", "0.00"},
  };
  // The double for 1.005 lies slightly below it and still gives 1.01, and 0.1 + 0.2 shows no
  // trailing digits. A value that rounds to zero drops its sign, so -0.001 gives 0.00. A grouping
  // mask adds no thousands marks here.
  for (const Case& c : cases) EXPECT_EQ(FloatToString(c.value, c.mark, c.format), c.text) << c.value;
  EXPECT_EQ(FloatMask(0), "0");
  EXPECT_EQ(FloatMask(2), ",0.00");
  EXPECT_EQ(FloatMask(3, false), "0.000");
}

TEST(Numbers, FormatFloatBrMasks) {
  struct Case {
    TFormatMask mask;
    double value;
    const char* text;
  } cases[] = {
      {msk4x2, 1234567.891, "1.234.567,89"},
      {msk15x2, 1234567.891, "1.234.567,89"},
      {msk6x3, 1234567.891, "1.234.567,891"},
      {msk6x4, 1234567.891, "1.234.567,8910"},
      {mskAliq, 18, "18%"},
      {mskAliq, 5, "05%"},
      {msk4x2, 0, "0,00"},
      {msk4x2, -1234.565, "-1.234,57"},
      {msk4x2, 999.995, "1.000,00"},
      {msk6x4, 1.5, "1,5000"},
  };
  // The second number in a mask's name gives the decimals, while the first does not limit the
  // width: msk4x2 and msk15x2 write the same text. Rounding may carry into a new group, as 999.995
  // does.
  for (const Case& c : cases) EXPECT_EQ(FormatFloatBr(c.mask, c.value), c.text) << c.value;
  EXPECT_EQ(FormatFloatBr(1234.5), "1.234,50") << "the empty mask groups with two decimals";
  EXPECT_EQ(FormatFloatBr(0.5, "#.##"), ",5");
  // FromScaled counts ten-thousandths: 12345675 is 1234.5675, which rounds to 1.234,57.
  EXPECT_EQ(FormatFloatBr(msk4x2, Currency::FromScaled(12345675)), "1.234,57") << "money exactly, not via double";
  EXPECT_EQ(FormatFloatBr(Currency::FromScaled(15000), ",0.0000"), "1,5000");
}

TEST(Numbers, RoundingIsHalfAwayFromZero) {
  EXPECT_EQ(SimpleRoundToEX(2.5, 0), 3);
  EXPECT_EQ(SimpleRoundToEX(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(SimpleRoundToEX(1.235, -2), 1.24);
  EXPECT_DOUBLE_EQ(SimpleRoundToEX(-1.235, -2), -1.24);
  // A positive exponent rounds to the left of the mark: 2 means hundreds, and 1250 lies halfway
  // between 1200 and 1300.
  EXPECT_EQ(SimpleRoundToEX(1250, 2), 1300);
  // A value within a tiny distance of the next whole number counts as that number; 2.99999 is too
  // far away and is cut to 2.
  EXPECT_EQ(TruncFix(2.9999999999), 3);
  EXPECT_EQ(TruncFix(2.99999), 2);
  EXPECT_EQ(TruncFix(-1.5), -1);
  EXPECT_EQ(TruncFix(4.5), 4);
  // The test for zero has no tolerance, and a NaN is not zero either.
  EXPECT_FALSE(EstaZerado(0.0000001));
  EXPECT_FALSE(EstaZerado(std::nan("")));
  EXPECT_TRUE(EstaZerado(0.0));
  EXPECT_FALSE(EstaVazio(" "));
}

TEST(Numbers, HexadecimalByteText) {
  EXPECT_EQ(AsciiToHex("AB"), "4142");
  EXPECT_EQ(AsciiToHex(std::string("\x00\xFF", 2)), "00FF");
  EXPECT_EQ(HexToAscii(" 4142 "), "AB");
  EXPECT_EQ(HexToAscii("414"), "A") << "a last odd character is ignored";
  EXPECT_THROW(HexToAscii("4G"), EConvertError);
  std::string value = "unchanged";
  EXPECT_FALSE(TryHexToAscii("4G", value));
  EXPECT_EQ(HexToAsciiDef("4G", "d"), "d");
  EXPECT_EQ(StringToBinaryString("a\\x41b\\x41"), "aAbA");
  EXPECT_EQ(StringToBinaryString("\\x0D\\x0A"), "\r\n");
  EXPECT_EQ(StringToBinaryString("\\xZZ\\x4"), "\\xZZ\\x4") << "escapes without two hexadecimal digits stay";
  // The two UTF-8 bytes of ç shrink to the one byte E7, the same that the escape after them
  // produces.
  EXPECT_EQ(StringToBinaryString("\xC3\xA7\\xE7"), "\xE7\xE7") << "code page 1252 bytes";
}

}  // namespace
}  // namespace tarvo
