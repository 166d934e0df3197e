/*
 * Reads fields, groups and attributes out of XML replies by two ways, the TLeitor reader and the
 * XmlElement view, and fixes what they return. TLeitor keeps a whole text and a current group:
 * rExtrai cuts a group at a level out of the level above, and rCampo and rAtributo then look in
 * that group. ReadField turns the content into a ReadValue by field type, unless the shared hook
 * answers first. TextForReader and CarregarArquivo prepare raw bytes beforehand, and character
 * references are decoded once, when a value is read.
 */
#include "foundation/xml/reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/codes/codes.h"
#include "foundation/core/errors.h"
#include "foundation/xml/escape.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Left out, the time is midnight, which is how the date-only types are expected to read.
DateTime Moment(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::Encode(y, mo, d, h, mi, s); }

TEST(Reader, GroupsByLevelAndItem) {
  TLeitor r;
  r.SetArquivo(
      "<?xml version=\"1.0\"?><ret><lote><prot><n>1</n></prot><prot><n>2</n><prot><n>2a</n></prot></prot></lote>"
      "<prot><n>3</n></prot></ret>");
  // Level 1 searches the whole text; level n searches what level n-1 last cut out. A level must
  // therefore be cut before the one below it is asked for.
  const std::string_view lote = r.rExtrai(1, "lote");
  EXPECT_EQ(lote, r.Grupo());
  EXPECT_TRUE(lote.starts_with("<lote>") && lote.ends_with("</lote>"));
  // The last argument counts matches from 1. The count steps over a whole element at a time, so
  // the prot with 2a inside the second one is not the third.
  EXPECT_EQ(r.rExtrai(2, "prot", "", 2), "<prot><n>2</n><prot><n>2a</n></prot></prot>")
      << "a nested namesake belongs to its group";
  EXPECT_EQ(r.rCampo(tcStr, "n").AsText(), "2");
  EXPECT_EQ(r.rExtrai(2, "prot", "", 3), "") << "the third is outside level 1";
  EXPECT_EQ(r.Grupo(), "");
  // The failed cut emptied the current group only. Level 3 still searches the second prot, where
  // the first n is 2.
  EXPECT_EQ(r.rExtrai(3, "n"), "<n>2</n>") << "level 2 kept its text after the failed cut";

  std::vector<std::string> numbers;
  // An empty result ends the walk. Level 1 sees the whole text, so the prot outside lote is now
  // the third item.
  for (int item = 1; !r.rExtrai(1, "prot", "", item).empty(); ++item) numbers.push_back(r.rCampo(tcStr, "n"));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"})) << "items never look inside an item found";

  EXPECT_EQ(r.rExtrai(1, "lote", "prot"), "<lote><prot><n>1</n></prot>") << "up to the first end tag given";
  EXPECT_EQ(r.rExtrai(1, "Lote"), "") << "groups match in their exact case";
  // Levels run from 1 to 10, and a number on either side of that range throws instead of returning
  // an empty group.
  EXPECT_THROW(r.rExtrai(0, "ret"), EListError);
  EXPECT_THROW(r.rExtrai(11, "ret"), EListError);
}

TEST(Reader, NamespacePrefixesAndMarkupThatIsNotMarkup) {
  TLeitor r;
  r.SetArquivo(
      "<ns2:retCons xmlns:ns2=\"x\"><!-- <cStat>9</cStat> --><ns2:xObs>a &lt;cStat&gt;1&lt;/cStat&gt; b</ns2:xObs>"
      "<![CDATA[<cStat>8</cStat>]]><ns2:cStat>100</ns2:cStat><x a=\"<cStat>7</cStat>\"/></ns2:retCons>");
  r.rExtrai(1, "retCons");
  // Each decoy has its own number, so a wrong result tells where it came from: 9 the comment, 1
  // the remark, 8 the CDATA section, 7 the attribute value.
  EXPECT_EQ(r.rCampo(tcInt, "cStat").AsInt(), 100) << "not in a comment, a CDATA section, a value or a remark";
  EXPECT_EQ(r.rCampo(tcStr, "xObs").AsText(), "a <cStat>1</cStat> b") << "a remark is unescaped once, as text";
}

TEST(Reader, FieldsInAnyCaseAndUpToAStopTag) {
  TLeitor r;
  r.SetArquivo(R"(<g><emit><CNPJ>111</CNPJ></emit><dest><cpf>222</cpf></dest><xNome a="1"> Nome </xNome><vazio/></g>)");
  EXPECT_EQ(r.rCampo(tcStr, "cnpj").AsText(), "111");
  // A stop tag limits the search to what stands before its start tag. CNPJ comes before dest and
  // is found; cpf is inside dest and is not. An absent stop tag sets no limit.
  EXPECT_EQ(r.rCampo(tcStr, "CNPJ", "dest").AsText(), "111") << "the stop tag opens after it";
  EXPECT_EQ(r.rCampo(tcStr, "CPF", "dest").AsText(), "") << "the stop tag opens before it";
  EXPECT_EQ(r.rCampo(tcStr, "CPF", "absent").AsText(), "222");
  EXPECT_EQ(r.rCampo(tcStr, "xNome").AsText(), "Nome") << "start tag with attributes, content trimmed";
  EXPECT_EQ(r.rCampo(tcStr, "vazio").AsText(), "");
  EXPECT_EQ(r.rCampo(tcInt, "nada").AsInt(), 0);
  // The whole text has both numbers and the CNPJ is taken. Once dest is the current group only the
  // CPF is in reach, so that is returned.
  EXPECT_EQ(r.rCampoCNPJCPF(), "111");
  r.rExtrai(1, "dest");
  EXPECT_EQ(r.rCampoCNPJCPF(), "222");
}

TEST(Reader, FieldTypes) {
  // Numbers are lenient and give zero when they cannot be read. Money is scaled by 10,000, so
  // 10,50 is expected as 105000, and tcInt keeps digits only, so the minus sign of -5 is lost.
  const struct {
    const char* why;
    TkfnTipoCampo type;
    const char* content;
    ReadValue expected;
  } cases[] = {
      {"the digits of an integer", tcInt, "-5", ReadValue(std::int64_t{5})},
      {"an empty integer", tcInt, "", ReadValue(std::int64_t{0})},
      {"too big for 32 bits", tcInt, "99999999999", ReadValue(std::int64_t{0})},
      {"64 bits", tcInt64, "99999999999", ReadValue(std::int64_t{99999999999})},
      {"a comma as decimal mark", tcDe2, "10,50", ReadValue(Currency::FromScaled(105000))},
      {"money is exact", tcDe2, "1234567890123.45", ReadValue(Currency::FromScaled(12345678901234500))},
      {"grouping marks", tcDe2, "1.234,56", ReadValue(Currency::FromScaled(12345600))},
      {"more places than money holds", tcDe6, "0.123456", ReadValue(0.123456)},
      {"not a number is zero", tcDe2, "abc", ReadValue(0.0)},
      {"digits field as written", tcEsp, "0012", ReadValue(std::string("0012"))},
      {"a date", tcDat, "2021-03-05", ReadValue(Moment(2021, 3, 5))},
      {"an empty date", tcDat, "", ReadValue(DateTime())},
      {"the written clock time, offset ignored", tcDatHor, "2021-03-05T14:07:09-03:00",
       ReadValue(Moment(2021, 3, 5, 14, 7, 9))},
      {"without seconds", tcDatHor, "2021-03-05T14:07", ReadValue(Moment(2021, 3, 5, 14, 7))},
      {"day first with a T", tcDatHor, "05/03/2021T14:07:09", ReadValue(Moment(2021, 3, 5, 14, 7, 9))},
      {"day first without a separator", tcDatHor, "05/03/202114:07:09", ReadValue(Moment(2021, 3, 5, 14, 7, 9))},
      {"a time", tcHor, "09:05:01", ReadValue(Moment(1899, 12, 30, 9, 5, 1))},
      {"compact date-time", tcDatHorCFe, "20210201235958", ReadValue(Moment(2021, 2, 1, 23, 59, 58))},
      {"due date", tcDatVcto, "01/02/2021", ReadValue(Moment(2021, 2, 1))},
      {"bank date", tcDatBol, "01022021", ReadValue(Moment(2021, 2, 1))},
  };
  for (const auto& c : cases) {
    const ReadValue got = ReadField(c.type, "X", c.content);
    // Text and number are compared, not the kind held inside: text shows the exact digits of
    // money, and the number shows a date's day and time.
    EXPECT_EQ(got.AsText(), c.expected.AsText()) << c.why;
    EXPECT_EQ(got.AsDouble(), c.expected.AsDouble()) << c.why;
  }
  // With the last argument true, the type's count of decimals places the mark: 12345 with two is
  // 123.45, and 5 with three is 0.005.
  EXPECT_EQ(ReadField(tcDe2, "X", "12345", true).AsCurrency(), Currency::FromScaled(1234500)) << "implied decimals";
  EXPECT_EQ(ReadField(tcDe3, "X", "5", true).AsDouble(), 0.005);
  // Unlike numbers, a date that is filled in but impossible throws; only an empty one gives the
  // empty DateTime.
  EXPECT_THROW(ReadField(tcDat, "X", "2021-02-30"), EConvertError) << "no such day";
  EXPECT_THROW(ReadField(tcDatHor, "X", "2021-xx-05T10:00:00"), EConvertError);
  for (TkfnTipoCampo unreadable : {tcBoolStr, tcStrOrig, tcNumStr, tcDe1}) {
    try {
      // Getting past this call means that nothing was thrown, which the next line reports. The
      // message is compared whole, with the tag and the content in it.
      ReadField(unreadable, "VALOR", "1");
      ADD_FAILURE() << unreadable;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Tag <VALOR> com conteúdo inválido. 1");
    }
  }
}

TEST(Reader, ValuesConvertOnlyWhenTheyCan) {
  const ReadValue text("abc");
  EXPECT_THROW(text.AsInt(), EConvertError);
  EXPECT_THROW(text.AsCurrency(), EConvertError);
  EXPECT_THROW(text.AsDateTime(), EConvertError);
  EXPECT_EQ(ReadValue("12").AsInt(), 12);
  EXPECT_EQ(ReadValue("1,5").AsCurrency(), Currency::FromScaled(15000));
  EXPECT_EQ(ReadValue("").AsInt(), 0) << "an absent field is zero for every kind";
  // Above 2147483647, so it does not fit an int and throws. ReadField gives zero for a tcInt that
  // is too big, before any ReadValue is asked to convert.
  EXPECT_THROW(ReadValue(std::int64_t{3000000000}).AsInt(), EConvertError);
  // These two convert without a named call, which lets a caller assign a field straight to its
  // variable. The text of money drops trailing zeros, so 2.5000 is 2.5.
  const int as_int = ReadValue(std::int64_t{7});
  const std::string as_text = ReadValue(Currency::FromScaled(25000));
  EXPECT_EQ(as_int, 7);
  EXPECT_EQ(as_text, "2.5");
}

TEST(Reader, HookReplacesTheReading) {
  // The hook gets the tag in capitals, however the caller or the document writes it. It sets a
  // result for x too, but with processed false that is ignored and the ordinary reading stands.
  OnLeitorLerValorCampo() = [](TkfnTipoCampo, std::string_view tag, std::string_view content, bool& processed,
                               ReadValue& result) {
    processed = tag == "CSTAT";
    result = ReadValue(std::string(content) + "!");
  };
  TLeitor r;
  r.SetArquivo("<a><cStat>1</cStat><x>2</x></a>");
  EXPECT_EQ(r.rCampo(tcStr, "cstat").AsText(), "1!");
  EXPECT_EQ(r.rCampo(tcStr, "x").AsText(), "2");
  // The hook is shared by all readers in the process, so it is cleared here or later tests would
  // read cStat with the added mark.
  OnLeitorLerValorCampo() = nullptr;
}

TEST(Reader, Attributes) {
  TLeitor r;
  r.SetArquivo(
      R"(<a versao="1.00"><infCte Id='CTe123' versao = "4.00"><x xObs="a &amp;lt; &quot;b&quot;"/></infCte></a>)");
  // With no element named, the first match in the text wins, which is the one on a.
  EXPECT_EQ(r.rAtributo("versao"), "1.00");
  EXPECT_EQ(r.rAtributo("versao", "infCte"), "4.00") << "from the start tag named on";
  EXPECT_EQ(r.rAtributo("Id="), "CTe123") << "apostrophes, and the name given with its equals sign";
  EXPECT_EQ(r.rAtributo("id"), "") << "attributes match in their exact case";
  EXPECT_EQ(r.rAtributo("xObs"), "a &lt; \"b\"") << "unescaped once";
  EXPECT_EQ(r.rAtributo(" "), "");
}

TEST(Reader, StoredGroupsAndForeignGroups) {
  TLeitor r;
  r.SetArquivo("<a><b>1</b><c>2</c></a>");
  r.rExtrai(1, "b");
  r.GroupStore();
  r.rExtrai(1, "c");
  r.GroupRestore();
  EXPECT_EQ(r.Grupo(), "<b>1</b>");
  // The one stored group was used up by the restore above, so this second call finds none.
  r.GroupRestore();
  EXPECT_EQ(r.Grupo(), r.Arquivo()) << "with nothing stored, the whole text";

  r.SetGrupo(std::string("<d>3</d>"));
  // The copy is made before the original takes another text. Its group must still be readable
  // afterwards, so it cannot depend on what the original holds.
  const TLeitor copy = r;
  r.SetArquivo("<e/>");
  EXPECT_EQ(copy.rCampo(tcInt, "d").AsInt(), 3) << "a copy keeps its own texts alive";
}

TEST(Reader, FilesByTheirByteOrderMark) {
  test::TempDir dir;
  // The length is given because the text contains zero bytes, at which a plain C string would end:
  // a two-byte mark and nine characters of two bytes make 20.
  const std::string utf16 = dir.Write("a.xml", std::string("\xFF\xFE<\0a\0>\0\xC7\0\n\0<\0/\0a\0>\0", 20));
  const std::string utf8 = dir.Write("b.xml", "\xEF\xBB\xBF<a>\xC3\x81\xC3\x8D\xC3\xA7</a>\r\n<b/>");
  const std::string ansi = dir.Write("c.xml", "<a>\xC1\xCD\xE7</a>");
  TLeitor r;
  ASSERT_TRUE(r.CarregarArquivo(utf16));
  // A lone line feed becomes CR LF and the last line gets an ending too. The next file shows that
  // an existing CR LF is not doubled.
  EXPECT_EQ(r.Arquivo(), "<a>\xC3\x87\r\n</a>\r\n");
  ASSERT_TRUE(r.CarregarArquivo(utf8));
  EXPECT_EQ(r.Arquivo(), "<a>ÁÍç</a>\r\n<b/>\r\n");
  ASSERT_TRUE(r.CarregarArquivo(ansi));
  EXPECT_EQ(r.rCampo(tcStr, "a").AsText(), "ÁÍç") << "code page 1252 when the bytes are not UTF-8";
  EXPECT_THROW(r.CarregarArquivo(dir.File("none.xml")), Exception);
}

TEST(Reader, TextForReaderTakesBytesAsTheyCame) {
  EXPECT_EQ(TextForReader("\xEF\xBB\xBF<a>&lt;b&gt;</a>"), "<a>&lt;b&gt;</a>") << "entities stay for the fields";
  // Text that begins with an escaped tag is taken as wrapped: the leading space goes and one level
  // is undone, so &amp;amp; becomes &amp; and is left for the field reading.
  EXPECT_EQ(TextForReader(" &lt;retCTe&gt;&lt;x&gt;a &amp;amp; b&lt;/x&gt;&lt;/retCTe&gt;"),
            "<retCTe><x>a &amp; b</x></retCTe>")
      << "an escaped body is unescaped one level";
  EXPECT_EQ(TextForReader("<![CDATA[<a>1</a>]]>"), "<a>1</a>");
  EXPECT_EQ(TextForReader("<a>\xC1</a>"), "<a>Á</a>");

  TLeitor r;
  // The two levels together: TextForReader leaves 1 &lt; 2 inside x, and rCampo turns that into 1
  // < 2.
  r.SetArquivo(TextForReader("&lt;a&gt;&lt;x&gt;1 &amp;lt; 2&lt;/x&gt;&lt;/a&gt;"));
  EXPECT_EQ(r.rCampo(tcStr, "x").AsText(), "1 < 2");
}

// Every way a field or an attribute is read decodes character references, and decodes them once.
TEST(Reader, CharacterReferencesDecodedOnceOnEveryPath) {
  const std::string xml =
      "<retConsSitCTe><infProt Id=\"ID&#49;&#x32;\" xObs='a&#38;#39;b'><cStat>217</cStat>"
      "<xMotivo>Rejei&#231;&#227;o: &#38;&#x26;amp; &#xD800;</xMotivo></infProt></retConsSitCTe>";
  // The decimal reference 38 gives one ampersand, and the hexadecimal 26 gives another whose
  // following amp; stays plain text. D800 is a surrogate and no XML character, so its reference is
  // kept as written.
  const std::string motivo = "Rejei\xC3\xA7\xC3\xA3o: &&amp; &#xD800;";
  TLeitor r;
  r.SetArquivo(xml);
  r.rExtrai(1, "infProt");
  EXPECT_EQ(r.rCampo(tcStr, "xMotivo").AsText(), motivo);
  EXPECT_EQ(r.rAtributo("Id"), "ID12");
  EXPECT_EQ(r.rAtributo("xObs"), "a&#39;b") << "the reference of an ampersand gives text, not another reference";

  const XmlElement inf = XmlElement::Document(xml).Find("infProt");
  EXPECT_EQ(inf.Text("xMotivo"), motivo);
  EXPECT_EQ(inf.Attribute("Id"), "ID12");
  EXPECT_EQ(inf.Attribute("xObs"), "a&#39;b");

  // A reply escaped inside its result element: one level for the wrapping, one for the reply's own text.
  TLeitor wrapped;
  // The first level turns 231 into its letter and &amp;#227; into &#227;, which the field reading
  // then decodes. In the same way &amp;#38;amp; ends as &amp; and goes no further.
  wrapped.SetArquivo(
      TextForReader("&lt;retConsSitCTe&gt;&lt;xMotivo&gt;Rejei&#231;&amp;#227;o "
                    "&amp;#38;amp;&lt;/xMotivo&gt;&lt;/retConsSitCTe&gt;"));
  EXPECT_EQ(wrapped.rCampo(tcStr, "xMotivo").AsText(), "Rejei\xC3\xA7\xC3\xA3o &amp;");
}

TEST(XmlElementView, ChildrenFieldsAndCodes) {
  const XmlElement root = XmlElement::Document(
      "<?xml version=\"1.0\"?><infMDFe Id=\"MDFe1\"><ide><cUF>35</cUF><tpAmb>2</tpAmb>"
      "<infPercurso><UFPer>PR</UFPer></infPercurso><infPercurso><UFPer>SC</UFPer></infPercurso>"
      "<outro><infPercurso><UFPer>RS</UFPer></infPercurso></outro><vTotal>10.50</vTotal>"
      "<dhEmi>2021-03-05T14:07:09-03:00</dhEmi></ide><p:emit xmlns:p=\"u\"><p:CNPJ/><CPF>12345678909</CPF></p:emit>"
      "</infMDFe>");
  const XmlElement inf = root.Child("infMDFe");
  ASSERT_TRUE(inf);
  EXPECT_EQ(inf.Attribute("Id"), "MDFe1");
  const XmlElement ide = inf.Child("ide");
  EXPECT_EQ(ide.Int("CUF"), 35) << "fields in any case";
  EXPECT_EQ(ide.Code("tpAmb", kAmbientes), taHomologacao);
  EXPECT_EQ(ide.Code("absent", kAmbientes), taProducao) << "the table's first value";
  EXPECT_EQ(ide.Money("vTotal"), Currency::FromScaled(105000));
  EXPECT_EQ(ide.DateAndTime("dhEmi"), Moment(2021, 3, 5, 14, 7, 9));
  // UFPer is there, but one level down inside infPercurso, so asking ide for it gives empty text.
  EXPECT_EQ(ide.Text("UFPer"), "") << "fields are direct children only";

  std::vector<std::string> states;
  // Children stays with direct children in document order, so the infPercurso inside outro is left
  // out. FindAll below goes to any depth and does reach its RS.
  for (const XmlElement& item : ide.Children("infPercurso")) states.push_back(item.Text("UFPer"));
  EXPECT_EQ(states, (std::vector<std::string>{"PR", "SC"}));
  std::vector<std::string> everywhere;
  for (const XmlElement& item : root.FindAll("UFPer")) everywhere.push_back(item.Value());
  EXPECT_EQ(everywhere, (std::vector<std::string>{"PR", "SC", "RS"}));

  const XmlElement emit = inf.Child("emit");
  EXPECT_EQ(emit.Name(), "emit") << "names match whatever their prefix";
  // The CNPJ is present but empty, so the CPF is returned instead.
  EXPECT_EQ(emit.CnpjOrCpf(), "12345678909");
  // Asking an absent element for a child gives another absent element, so a chain needs one test
  // at its end.
  EXPECT_FALSE(inf.Child("absent").Child("ide"));
  EXPECT_EQ(CutElement("<a><b x='1'><c/></b></a>", "b"), "<b x='1'><c/></b>");
  EXPECT_EQ(CutElement("<a><b>unclosed</a>", "b"), "") << "without its end tag an element is absent";
}

}  // namespace
}  // namespace tarvo
