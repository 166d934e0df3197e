/*
 * Covers the text-level XML helpers, which work on strings without building a tree. ParseText
 * escapes and decodes entities and sorts out UTF-8 from code page 1252. A second group finds,
 * replaces, removes or inserts the XML declaration. SeparaDados and its relatives cut an element's
 * content out by name, and the last group walks and strips HTML tags.
 */
#include "foundation/xml/xml_text.h"

#include <gtest/gtest.h>

#include "foundation/xml/escape.h"

namespace tarvo {
namespace {

// With false as the second argument ParseText escapes; otherwise it decodes. Decoding takes off a
// single level, so "&amp;amp;" becomes "&amp;" and not "&".
TEST(ParseText, EscapesAndDecodesOnce) {
  EXPECT_EQ(ParseText(R"(a&b<c>"d'e)", false), "a&amp;b&lt;c&gt;&quot;d&#39;e");
  const struct {
    const char* raw;
    const char* text;
    const char* why;
  } cases[] = {
      {"&amp;amp;", "&amp;", "one level per decoding"},
      {"&amp;lt;x&amp;gt;", "&lt;x&gt;", "an escaped tag stays text"},
      {"&Aacute;&Iacute;&ccedil;&#45;&otilde;&apos;", "ÁÍç-õ'", "the named letters"},
      {"&amp;aacute;", "&aacute;", "an escaped letter is decoded once as well"},
      {"&copy; &", "&copy; &", "others stay"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseText(c.raw), c.text) << c.why;
  EXPECT_EQ(ParseText("\xC1\xCD\xE7", true, false), "ÁÍç") << "code page 1252 bytes";
  EXPECT_EQ(ParseText("\xC1\xCD\xE7", true, true), "ÁÍç") << "bytes that are not UTF-8 are code page 1252";
  // Á is C3 81 and Í is C3 8D in UTF-8, and code page 1252 has no character for 81 or 8D. These
  // bytes must therefore be recognised as UTF-8 and not passed through 1252.
  EXPECT_EQ(ParseText("\xC3\x81\xC3\x8D\xC3\xA7"), "ÁÍç") << "UTF-8 whose bytes 1252 leaves undefined";
}

TEST(XmlDeclaration, DetectConvertAndRemove) {
  EXPECT_TRUE(XmlEhUTF8(R"(<?xml version="1.0" encoding="UTF-8"?><a/>)"));
  EXPECT_TRUE(XmlEhUTF8(R"(<?xml version="1.0" encoding='utf-8'?>)"));
  // The spaces move the word encoding from offset 20 to 65, beyond the 50 characters that are
  // examined.
  EXPECT_FALSE(XmlEhUTF8(std::string(45, ' ') + R"(<?xml version="1.0" encoding="UTF-8"?>)")) << "past 50";
  EXPECT_FALSE(XmlEhUTF8(R"(<?xml utf-8 version="1.0" encoding="x"?>)")) << "utf-8 before encoding";

  EXPECT_EQ(ConverteXMLtoUTF8(R"(<?xml version="1.0" encoding="ISO-8859-1"?><a>Á</a>)"),
            R"(<?xml version="1.0" encoding="UTF-8"?><a>Á</a>)")
      << "the other declaration is replaced, never kept beside";
  // The lone byte C1 is not valid UTF-8, so it is converted from code page 1252 as the declaration
  // is added.
  EXPECT_EQ(ConverteXMLtoUTF8("<a>\xC1</a>"), std::string(kUtf8Declaration) + "<a>Á</a>");
  const std::string utf8 = std::string(kUtf8Declaration) + "<a>Í</a>";
  EXPECT_EQ(ConverteXMLtoUTF8(utf8), utf8);
  EXPECT_EQ(ConverteXMLtoNativeString(utf8), "<a>Í</a>");
  EXPECT_EQ(ConverteXMLtoNativeString("<a>ç</a>"), "<a>ç</a>");

  // The declaration is found even behind other text and ends at the first "?>". One that is never
  // closed yields an empty string.
  EXPECT_EQ(ObtemDeclaracaoXML("x<?xml a?><b/>"), "<?xml a?>");
  EXPECT_EQ(ObtemDeclaracaoXML("<?xml a"), "");
  // Only the first declaration goes by default; passing true removes the later one as well.
  EXPECT_EQ(RemoverDeclaracaoXML("<?x?><a/><?x?>"), "<a/><?x?>");
  EXPECT_EQ(RemoverDeclaracaoXML("<?x?><a/><?x?>", true), "<a/>");
  EXPECT_EQ(InserirDeclaracaoXMLSeNecessario("<a/>"), std::string(kUtf8Declaration) + "<a/>");
  EXPECT_EQ(InserirDeclaracaoXMLSeNecessario("<?x?><a/>"), "<?x?><a/>");
  // The declaration offered here lacks its closing "?>", so the text comes back unchanged.
  EXPECT_EQ(InserirDeclaracaoXMLSeNecessario("<a/>", "<?x"), "<a/>");
}

// A name matches only when it ends where the tag name ends: in
// "<cStatus>1</cStatus><cStat>2</cStat>" the search for cStat passes over cStatus and returns "2".
// The same holds for the end tag, which is looked for after the matched start. A failed search
// gives an empty string, even when the tags were asked for.
TEST(SeparaDados, FindsTheWholeNameAndItsOwnEnd) {
  const struct {
    const char* why;
    const char* xml;
    const char* name;
    bool keep, prefix, ignore_case;
    const char* found;
  } cases[] = {
      {"a longer name is another element", "<cStatus>1</cStatus><cStat>2</cStat>", "cStat", false, true, true, "2"},
      {"start tag with attributes", R"(<infProt Id="1"><a/></infProt>)", "infProt", false, true, true, "<a/>"},
      {"with its tags", "<r><cStat>2</cStat></r>", "cStat", true, true, true, "<cStat>2</cStat>"},
      {"the end is sought after the start", "<cStat>9</cStat><x><cStatus>1</cStatus><cStat>2</cStat>", "cStatus", true,
       true, true, "<cStatus>1</cStatus>"},
      {"the end must be the whole name", "<ab>1</abc></ab>", "ab", false, true, true, "1</abc>"},
      {"through a namespace prefix", R"(<ns2:ret xmlns:ns2="x"><ns2:cStat>100</ns2:cStat></ns2:ret>)", "cStat", false,
       true, true, "100"},
      {"prefix not allowed", "<ns2:cStat>100</ns2:cStat>", "cStat", false, false, true, ""},
      {"case ignored", "<CSTAT>5</CSTAT>", "cStat", false, true, true, "5"},
      {"case kept", "<CSTAT>5</CSTAT>", "cStat", false, true, false, ""},
      {"no end", "<cStat>5", "cStat", false, true, true, ""},
      {"no end, with tags", "<cStat>5", "cStat", true, true, true, ""},
      {"raw, never unescaped", "<x>&lt;a&gt;</x>", "x", false, true, true, "&lt;a&gt;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeparaDados(c.xml, c.name, c.keep, c.prefix, c.ignore_case), c.found) << c.why;
  }
  // Names are tried in the order given and blank content counts as missing. Here a holds two
  // spaces, so b is taken and trimmed to "2", and c is not used.
  EXPECT_EQ(SeparaDadosArray({"a", "b", "c"}, "<a>  </a><b> 2 </b><c>3</c>"), "2");
  EXPECT_EQ(SeparaDadosArray({"a", "z"}, "<a>  </a>"), "");
  EXPECT_EQ(LerTagXML("<r><XMOTIVO>ok</XMOTIVO></r>", "xMotivo"), "ok");
}

TEST(Html, TagsAndStripping) {
  std::string tag;
  std::size_t position = 0;
  // Positions count from 1. The '<' at 3 is dropped because another opens before any '>', so the
  // tag starts at 4, and it is returned in lower case.
  AcharProximaTag("ab<<B>c", 1, tag, position);
  EXPECT_EQ(tag, "<b>");
  EXPECT_EQ(position, 4u);
  // Without a closing '>' the tag is emptied and the position is 0, which can't be a real position
  // when counting from 1.
  AcharProximaTag("ab<c", 1, tag, position);
  EXPECT_EQ(tag, "");
  EXPECT_EQ(position, 0u);
  AcharProximaTag("<a><b>", 2, tag, position);
  EXPECT_EQ(tag, "<b>");

  // Only complete tags are removed; entities and line breaks stay as they are.
  EXPECT_EQ(StripHTML("a<b>c</b>d"), "acd");
  EXPECT_EQ(StripHTML("a &amp;<br>\r\nb < c"), "a &amp;\r\nb < c") << "a lone < stays with what follows";
}

}  // namespace
}  // namespace tarvo
