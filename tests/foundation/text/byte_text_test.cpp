/*
 * Checks text helpers that work on bytes rather than characters: making control bytes visible,
 * scrambling, comparing versions and Base64.
 */
#include <gtest/gtest.h>

#include "foundation/text/byte_text.h"
#include "platform/base64.h"

namespace tarvo {
namespace {

TEST(ByteText, TranslateUnprintableNamesControls) {
  // The length is given because the text begins with a zero byte, which would otherwise end it.
  EXPECT_EQ(TranslateUnprintable(std::string("\x00\x04\r\n\x7F\xC8 ok", 9)), "[NUL][4][CR][LF][127][200] ok");
}

TEST(ByteText, StrCryptUndoesItselfAndAddsNoZeroBytes) {
  const std::string key = "chave";
  for (const std::string text : {"senha secreta", "chave", "\x01\xFF\x80", "c"}) {
    const std::string scrambled = StrCrypt(text, key);
    // The text equal to the key meets its own byte at each position, where a plain exclusive or
    // would yield zeros.
    EXPECT_EQ(scrambled.find('\0'), std::string::npos) << text;
    EXPECT_EQ(StrCrypt(scrambled, key), text) << text;
  }
  EXPECT_EQ(StrCrypt("c", "c"), "c") << "a byte equal to its key byte stays";
  EXPECT_EQ(StrCrypt("abc", ""), "abc");
}

TEST(ByteText, CompareVersionsWeighsEarlierParts) {
  struct Case {
    const char* a;
    const char* b;
    double result;
  } cases[] = {
      {"1.0", "1.0.0", 0}, {" 2.1 ", "2.1", 0}, {"1.2.3", "1.10.0", -9}, {"1.1.0", "1.0.9", 9},
      {"2", "10", -1},     {"1.b", "1.a", 1},   {"3.0", "2.99", 9},
  };
  // The result weighs the parts: 1.2.3 against 1.10.0 is -10 for the second part plus 1 for the
  // third, so -9.
  for (const Case& c : cases) EXPECT_EQ(CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(ByteText, Base64) {
  EXPECT_EQ(platform::Base64Encode(""), "");
  EXPECT_EQ(platform::Base64Encode("ab"), "YWI=");
  EXPECT_EQ(platform::Base64Decode("YW\r\nI="), "ab");
  EXPECT_EQ(platform::Base64Decode("YWJj"), "abc");
  for (const char* bad : {"YWI", "Y=WI", "YW!=", "Y==="}) EXPECT_FALSE(platform::Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace tarvo
