/*
 * Pins down the conversions between UTF-8, code page 1252 and UTF-16, along with validation and
 * cutting by character. Results are compared with literal bytes as well as with round trips, so
 * two errors that cancel each other out still show. Malformed or unmappable input is expected to
 * be replaced or passed through, depending on the conversion.
 */
#include <gtest/gtest.h>

#include "foundation/text/utf8.h"

namespace tarvo {
namespace {

// UTF-8 of "Á", "Í" and "ç": the first two hold 81 and 8D, bytes that code page 1252 leaves undefined.
constexpr char kAccents[] = "\xC3\x81\xC3\x8D\xC3\xA7";

TEST(Utf8, AccentsSurviveEveryConversion) {
  EXPECT_EQ(Utf8ToCp1252(kAccents), "\xC1\xCD\xE7");
  EXPECT_EQ(Cp1252ToUtf8("\xC1\xCD\xE7"), kAccents);
  EXPECT_EQ(Utf8ToUtf16(kAccents), u"\u00C1\u00CD\u00E7");
  EXPECT_EQ(Utf16ToUtf8(u"\u00C1\u00CD\u00E7"), kAccents);
  // UTF-8 bytes carried one character per byte through a 1252 conversion come back whole.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(kAccents)), kAccents);
  EXPECT_EQ(DecodeText(kAccents, true), kAccents);
  EXPECT_EQ(DecodeText("\xC1", true), "\xC3\x81") << "not UTF-8, so read as code page 1252";
  // With false the valid UTF-8 is not recognised as such: its six bytes are read as six code page
  // 1252 characters.
  EXPECT_EQ(DecodeText(kAccents, false), Cp1252ToUtf8(kAccents));
}

TEST(Utf8, Cp1252CoversItsHighRowAndSubstitutesTheRest) {
  EXPECT_EQ(Cp1252ToUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8") << "euro sign and Y diaeresis";
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?") << "a character the code page lacks";
  EXPECT_EQ(Utf8ToCp1252("a\xFF"), "a\xFF") << "stray bytes are kept as they are";
  // The counter is an int because a char cannot reach 256, the value that ends the loop.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    ASSERT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte) << b;
  }
}

TEST(Utf8, RejectsMalformedSequences) {
  struct Case {
    const char* bytes;
    bool valid;
    const char* why;
  } cases[] = {
      {"plain", true, "ASCII"},
      {"\xF0\x9F\x98\x80", true, "four bytes"},
      {"\xC0\xAF", false, "overlong"},
      {"\xED\xA0\x80", false, "a surrogate"},
      {"\xC3", false, "cut short"},
      {"\xF4\x90\x80\x80", false, "past U+10FFFF"},
      {"plain \xC3", false, "cut short after plain text"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.why;
  // The same kind of stray byte that Utf8ToCp1252 keeps becomes U+FFFD here, as UTF-16 has no
  // place for a raw byte.
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

TEST(Utf8, CountsAndCutsCharacters) {
  const std::string text = std::string("S\xC3\xA3o") + "\xE2\x82\xAC";
  // Four characters take 1 + 2 + 1 + 3 = 7 bytes, so a byte count would fail here.
  EXPECT_EQ(Utf8Length(text), 4u);
  EXPECT_EQ(Utf8Left(text, 2), "S\xC3\xA3");
  EXPECT_EQ(Utf8Left(text, 10), text);
  EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB\xBFx"), "x");
}

}  // namespace
}  // namespace tarvo
