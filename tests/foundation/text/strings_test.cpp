/*
 * Checks the general string helpers: padding, searching, splitting, replacing, filtering and
 * breaking lines. Many cases mix bytes above 127 with plain letters, since widths and letter case
 * go by character although the text is UTF-8. The rest settle the edges: empty input, a missing
 * match, overlapping matches and a delimiter at the end. Positions count from one, and zero means
 * not found.
 */
#include <gtest/gtest.h>

#include "foundation/text/strings.h"

namespace tarvo {
namespace {

TEST(Strings, PaddingCutsToTheFirstCharacters) {
  // Each got is computed while the table is built, and the loop only compares. A value too long
  // for its width is cut without an error, even a number: 12345678901 at width nine becomes
  // 123456789.
  struct Case {
    std::string got, expected;
    const char* why;
  } cases[] = {
      {PadLeft("123456789012", 10, '0'), "1234567890", "a long value keeps its left part"},
      {PadRight("123456789012", 10), "1234567890", ""},
      {PadLeft("", 3, '0'), "000", ""},
      {PadLeft("abc", 0), "", "no width"},
      {PadRight("abc", -1), "", ""},
      {PadRight("S\xC3\xA3o", 4, '.'), "S\xC3\xA3o.", "widths count characters, not bytes"},
      {PadLeft("S\xC3\xA3o", 2), "S\xC3\xA3", "a cut never splits a character"},
      {Poem_Zeros(" 42 ", 5), "00042", "trimmed first"},
      {Poem_Zeros(12345678901, 9), "123456789", "the first nine digits"},
      {Poem_Zeros(-5, 4), "00-5", "the sign stays after the zeros"},
      {RemoveZerosEsquerda("000"), "0", "the last character stays"},
      {RemoveZerosEsquerda("00120"), "120", ""},
      {RemoveZerosEsquerda(""), "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

TEST(Strings, PadSpaceSpreadsTheFillOverTheSeparators) {
  // Nine columns less three letters leave six blanks, three for each separator. With ten columns
  // there are seven, split into three and four.
  EXPECT_EQ(PadSpace("A|B|C", 9, "|"), "A   B   C");
  EXPECT_EQ(PadSpace("A|B|C", 10, "|"), "A   B    C") << "the remainder goes to the last separator";
  EXPECT_EQ(PadSpace(" AB ", 6, "|"), " AB   ") << "no separator: padded on the right, not trimmed";
  EXPECT_EQ(PadSpace("A B C", 9, " ", ' '), "A   B   C") << "separator equal to the fill";
}

TEST(Strings, SearchingAndExtracting) {
  EXPECT_EQ(RetornarConteudoEntre("<a>x</a>", "<a>", "</a>"), "x");
  EXPECT_EQ(RetornarConteudoEntre("<a>x</a>", "<a>", "</a>", true), "<a>x</a>");
  EXPECT_EQ(RetornarConteudoEntre("x</a>", "<a>", "</a>"), "") << "start absent, end present";
  EXPECT_EQ(RetornarConteudoEntre("<a>x", "<a>", "</a>"), "");
  EXPECT_EQ(PosLast("aa", "aaa"), 2u) << "overlapping occurrences";
  EXPECT_EQ(PosLast("b", "aaa"), 0u);
  // Overlapping matches count here too: aa begins at the first and at the second character of aaa.
  // FastStringReplace, by contrast, goes on after the end of each match.
  EXPECT_EQ(CountStr("aaa", "aa"), 2);
  EXPECT_EQ(CountStr("aaa", ""), 0);
  // The search begins at the third character, so the b in second place is passed over.
  EXPECT_EQ(PosExA("b", "abab", 3), 4u);
  EXPECT_EQ(PosExA("", "abab", 1), 0u);
  // The comparison minds the case, so AB stays.
  EXPECT_EQ(RemoveString("ab", "xabyAB"), "xyAB");
  EXPECT_EQ(IfEmptyThen(" \t", "d"), "d");
  EXPECT_EQ(IfEmptyThen(" \t", "d", false), " \t");
  EXPECT_EQ(IfEmptyThen(" x ", "d"), " x ") << "the value itself is not trimmed";
  EXPECT_EQ(FindDelimiterInText("a|b,c"), ',') << "the list's order decides, not the text's";
  EXPECT_EQ(FindDelimiterInText("abc"), ' ');
  EXPECT_EQ(FindDelimiterInText("a-b", "-"), '-');
}

TEST(Strings, SplitHonoursQuotesAndAFinalDelimiter) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a;b ; c", {"a", "b ", " c"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {"\"x;y\";z", {"x;y", "z"}},
      {"\"say \"\"hi\"\"\";", {"say \"hi\"", ""}},
  };
  // An empty text has no fields, yet a lone delimiter makes two empty ones. Quotes shield a
  // delimiter inside them, and a doubled quote stands for one.
  for (const Case& c : cases) EXPECT_EQ(Split(';', c.text), c.fields) << c.text;
  std::vector<std::string> list{"kept"};
  // Returns the number of fields added and appends them after what the list already holds: one
  // kept plus two gives three.
  EXPECT_EQ(AddDelimitedTextToList("1|2", '|', list), 2);
  EXPECT_EQ(list.size(), 3u);
}

TEST(Strings, FastStringReplaceMatchesAPlainReplace) {
  EXPECT_EQ(FastStringReplace("a&b&c", "&", "&amp;"), "a&amp;b&amp;c");
  EXPECT_EQ(FastStringReplace("a&b&c", "&", "+", false), "a+b&c");
  EXPECT_EQ(FastStringReplace("aaaa", "aa", "b"), "bb") << "no overlaps";
  EXPECT_EQ(FastStringReplace("xAbxaB", "ab", "--", true, true), "x--x--");
  // Ignoring case also covers accented letters, so ã matches Ã although their bytes differ.
  EXPECT_EQ(FastStringReplace("S\xC3\xA3o S\xC3\x83O", "s\xC3\xA3o", "X", true, true), "X X");
  EXPECT_EQ(FastStringReplace("AbAB", "b", "", true, true), "AA") << "the rest keeps its case";
  EXPECT_EQ(FastStringReplace("abc", "", "x"), "abc");
  EXPECT_EQ(FastStringReplace("", "a", "x"), "");
}

TEST(Strings, ClassesAndFilters) {
  // An empty text is no number but passes as hexadecimal and as alphanumeric, so callers that need
  // content must test for it themselves.
  EXPECT_FALSE(StrIsNumber(""));
  EXPECT_TRUE(StrIsHexa(""));
  EXPECT_TRUE(StrIsAlphaNum(""));
  EXPECT_FALSE(StrIsAlphaNum("\xC3\xA1"));
  EXPECT_TRUE(StrIsBase64("QUJD"));
  EXPECT_TRUE(StrIsBase64("QQ=="));
  // At most two padding signs are allowed, and the length must be a multiple of four.
  EXPECT_FALSE(StrIsBase64("Q==="));
  EXPECT_FALSE(StrIsBase64("QUJ"));
  EXPECT_FALSE(StrIsBase64("QU J"));
  EXPECT_EQ(OnlyNumber("12.345.678/0001-95"), "12345678000195");
  EXPECT_EQ(OnlyNumber("abc\xEF\xBC\x91"), "") << "full-width digits are dropped";
  EXPECT_EQ(OnlyAlphaNum("a-1 \xC3\xA7"), "a1");
  // Ø turns into the digit 0 and ß into B. The tab, º and € each become one blank, while carriage
  // return, line feed and backspace stay.
  EXPECT_EQ(TiraAcentos("S\xC3\xA3o \xC3\x98 \xC3\x9F\ta\r\n\b \xC2\xBA\xE2\x82\xAC"), "Sao 0 B a\r\n\b   ");
  EXPECT_EQ(TiraAcentos("\xC3\x87\xC3\xB7\xC3\xBE\xC3\xBF"), "C/by");
}

TEST(Strings, LineBreaks) {
  // CR LF counts as one break, while a lone CR or LF is a break of its own.
  EXPECT_EQ(ChangeLineBreak("a\r\nb\rc\nd", "|"), "a|b|c|d");
  EXPECT_EQ(ChangeLineBreak("a\r\nb", "\n"), "a\nb");
  EXPECT_EQ(ChangeLineBreak("a\r\nb", ""), "ab");
  EXPECT_EQ(ChangeLineBreak(" \r\n ", "|"), " \r\n ") << "only blanks and breaks: unchanged";
  // Each line gets a final break, even the only line of an empty text. With true as the last
  // argument, lines are also filled with blanks up to the width.
  EXPECT_EQ(AjustaLinhas("", 80), "\n");
  EXPECT_EQ(AjustaLinhas("", 3, 0, true), "   \n");
  const std::string long_line(200, 'x');
  EXPECT_EQ(AjustaLinhas(long_line, 80),
            std::string(80, 'x') + "\n" + std::string(80, 'x') + "\n" + std::string(40, 'x') + "\n");
  EXPECT_EQ(AjustaLinhas("ab\r\ncd", 80), "ab\ncd\n");
  EXPECT_EQ(AjustaLinhas("1\n2\n3\n", 80, 2), "1\n2\n") << "at most two lines";
  // The first line grows to six characters although the width is four, so the width is not a hard
  // limit near a closing tag.
  EXPECT_EQ(AjustaLinhas("abc</x>", 4), "abc</x\n>\n") << "never cut right after </";
  EXPECT_EQ(AjustaLinhas("ab", 4, 0, true), "ab  \n");
}

}  // namespace
}  // namespace tarvo
