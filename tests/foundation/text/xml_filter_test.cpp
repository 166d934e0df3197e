/*
 * Checks the two directions of text in XML: FiltrarTextoXML cleans and escapes text on its way
 * out, and ReverterFiltroTextoXML turns raw element content back into text. The filter is lossy,
 * since it may drop accents, line breaks and controls, so only the escaping itself is tested as a
 * strict round trip. The last check chains both functions, reading content and writing it back.
 */
#include <gtest/gtest.h>

#include "foundation/text/xml_filter.h"

namespace tarvo {
namespace {

// The first argument collapses runs of blanks, but the ends are trimmed with either value. The
// third removes accents and is on by default, the fourth replaces line breaks, and the fifth is
// their separator, ";" by default. CR LF counts as one break: "l1\r\nl2" gives "l1;l2", not
// "l1;;l2".
TEST(XmlFilter, FilterEscapesOnceAndBlanksForbiddenControls) {
  // The rows hold finished results instead of inputs because the calls differ in how many
  // arguments they pass.
  struct Case {
    std::string got, expected;
    const char* why;
  } cases[] = {
      {FiltrarTextoXML(false, "a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;", "the five characters"},
      {FiltrarTextoXML(false, "&lt;x&gt;"), "&amp;lt;x&amp;gt;", "entities in the text are text"},
      {FiltrarTextoXML(true, "  a   b  "), "a b", "runs collapsed and trimmed"},
      {FiltrarTextoXML(false, "a  b"), "a  b", ""},
      {FiltrarTextoXML(true, "a  b"), "a b", "a run inside plain text"},
      {FiltrarTextoXML(false, " a b "), "a b", "plain text trimmed"},
      {FiltrarTextoXML(false,
                       "a\x7F"
                       "b"),
       "a b", "DEL is no plain text: accent removal blanks it"},
      {FiltrarTextoXML(false, "l1\r\nl2\rl3\nl4"), "l1;l2;l3;l4", "line breaks to the separator"},
      {FiltrarTextoXML(false, "l1\r\nl2", true, true, ""), "l1l2", "an empty separator removes them"},
      {FiltrarTextoXML(false, "S\xC3\xA3o Jo\xC3\xA3o"), "Sao Joao", "accents removed"},
      {FiltrarTextoXML(false, "S\xC3\xA3o", false), "S\xC3\xA3o", "accents kept"},
      {FiltrarTextoXML(false,
                       "a\bb\x01"
                       "c\x1F"
                       "d",
                       false),
       "a b c d", "XML forbids these controls"},
      {FiltrarTextoXML(false, "a\bb", true), "a b", "also after accent removal, which keeps backspace"},
      {FiltrarTextoXML(false, "\xE4\xB8\xAD", false), "?", "outside code page 1252"},
      {FiltrarTextoXML(false, "a\tb", false, false), "a\tb", "TAB is allowed"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

// Decoded output must not be scanned again. "&amp;lt;" gives "&lt;"; replacing "&amp;" in a pass
// of its own before the others would turn it into "<" and change the text.
TEST(XmlFilter, ReverseUnescapesInOnePass) {
  struct Case {
    const char* raw;
    const char* text;
    const char* why;
  } cases[] = {
      {"&lt;x&gt; &amp; &quot;q&quot; &#39;", "<x> & \"q\" '", "the five entities"},
      {"&amp;lt;x&amp;gt;", "&lt;x&gt;", "an escaped entity stays one level escaped"},
      {"&#x41;&#x20AC;&#xe7;", "A\xE2\x82\xAC\xC3\xA7", "hexadecimal references"},
      {"Rejei&#231;&#227;o", "Rejei\xC3\xA7\xC3\xA3o", "decimal references"},
      {"&#38;&#60;&#x3C;&#39;", "&<<'", "markup characters by number"},
      {"&#38;#231;", "&#231;", "decoded once: the ampersand's reference gives text"},
      {"&amp;#231;", "&#231;", "an escaped reference stays one level escaped"},
      {"&#0000231;&#x0000000000E7;", "\xC3\xA7\xC3\xA7", "leading zeros"},
      {"&#128512;&#x10FFFF;", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "beyond the first plane"},
      {"a&#9;&#10;&#13;b", "a\t\n\rb", "the controls XML allows"},
      {"&copy; & x &#; &#x; &#12 &#X41; &#-1; &#1a;", "&copy; & x &#; &#x; &#12 &#X41; &#-1; &#1a;",
       "what is no reference stays as it stands"},
      {"&#xZZ; &#0; &#1; &#x1F; &#xD800; &#57343; &#xFFFE; &#x110000; &#99999999999999999999;",
       "&#xZZ; &#0; &#1; &#x1F; &#xD800; &#57343; &#xFFFE; &#x110000; &#99999999999999999999;",
       "a reference to no character XML allows stays as it stands"},
      {" <![CDATA[<a>&amp;</a>]]> ", "<a>&amp;</a>", "CDATA keeps its content raw"},
      // The rows below read as xmllint --xpath 'string(/f)' reads <f>raw</f>.
      {"Frete &amp; seguro <![CDATA[(ver anexo)]]>", "Frete & seguro (ver anexo)", "escaped text before CDATA"},
      {"<![CDATA[A]]><![CDATA[ B]]>", "A B", "two sections, each as it stands"},
      {"<![CDATA[x]]> &#231;", "x \xC3\xA7", "a reference after a section"},
      {"&lt;<![CDATA[&lt;]]>&lt;", "<&lt;<", "unescaped outside, raw inside"},
      {"a<![CDATA[]]>b", "ab", "an empty section"},
      {"<![CDATA[ ]]]]><![CDATA[>]]>", "]]>", "the end marker split over two sections"},
      {"a<!-- &amp; -->&amp;b", "a&b", "a comment is no text"},
      {"<![CDATA[a&b", "a&b", "a section without its end runs to the end"},
      {"  a  ", "a", "trimmed"},
  };
  // CDATA content is joined to the unescaped text around it, and the trim also reaches blanks
  // inside a section at either end: " ]]" and ">" join to " ]]>", which comes out as "]]>". A
  // blank between two pieces stays, as in "A B".
  for (const Case& c : cases) EXPECT_EQ(ReverterFiltroTextoXML(c.raw), c.text) << c.why;
  EXPECT_EQ(UnescapeXml(EscapeXml("<&'\">")), "<&'\">");
  // "&#38;" is first decoded to "&" and then escaped as "&amp;", while the decoded accents stay
  // because accent removal is off.
  EXPECT_EQ(FiltrarTextoXML(false, ReverterFiltroTextoXML("Rejei&#231;&#227;o &#38; cia"), false),
            "Rejei\xC3\xA7\xC3\xA3o &amp; cia")
      << "read and written back, a reference is the character, never \"&amp;#231;\"";
}

}  // namespace
}  // namespace tarvo
