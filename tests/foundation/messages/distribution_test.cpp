/*
 * Tests both halves of a distribution exchange: TDistDFeInt, which writes the query, and
 * TRetDistDFeInt, which reads the reply. A query test fills the fields, calls GerarXML and
 * compares the XML, alerts or exception. A reply test packs documents with gzip and Base64 into
 * docZip elements, wraps them in an envelope, hands that to Leitor and calls LerXml; the results
 * are then in docZip, with left-out items reported in Ignorados. The sample key, summary and
 * processed document are shared, so a case shows little more than what it varies.
 */
#include "foundation/messages/distribution.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "foundation/compression/compression.h"
#include "foundation/core/errors.h"
#include "platform/base64.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Fourteen digits of date and time, then the suffix.
bool IsTimestamped(const std::string& name, const std::string& suffix) {
  // The length is tested first, which keeps begin() + 14 within the string.
  return name.size() == 14 + suffix.size() && name.ends_with(suffix) &&
         std::all_of(name.begin(), name.begin() + 14, [](char c) { return c >= '0' && c <= '9'; });
}

using ::testing::HasSubstr;
using ::testing::Not;

// Worked out by hand: SP, 2612, the test CNPJ, model 57, series 1, number 1, normal emission, code 12345678.
constexpr char kKey[] = "35261211222333000181570010000000011123456785";

// Returns a new request with the fields common to the expected texts already set: tpAmb 2,
// cUFAutor 35 and a CNPJ of 14 digits. An empty wrapper makes distDFeInt the outermost element.
TDistDFeInt Request(std::string wrapper = "cteDadosMsg") {
  TDistDFeInt request("1.00", R"(xmlns="http://www.portalfiscal.inf.br/cte")", std::move(wrapper), "consChCTe", "chCTe",
                      true);
  request.tpAmb = taHomologacao;
  request.cUFAutor = 35;
  request.CNPJCPF = "11222333000181";
  return request;
}

// NSU comes before Chave, and Chave before ultNSU; with all three empty the query starts from
// zero. The member valid is what GerarXML returns: false comes with an alert, but the XML is still
// produced.
TEST(TDistDFeInt, AsksForOneNsuOneKeyOrWhatFollowsTheLast) {
  struct Case {
    const char* why;
    std::string NSU, Chave, ultNSU;
    std::string query;
    bool valid;
  };
  // "123" is padded to 15 digits. 3000000000 is past the signed 32-bit range and 4294967296 is
  // 2^32, which 32 bits would turn into 0. The 20 characters that end in 42 are accepted because
  // the length counts from the first digit that isn't zero. The bad key is kKey with its last
  // digit, 5, changed to 0.
  const Case cases[] = {
      {"one NSU wins", "123", kKey, "99", "<consNSU><NSU>000000000000123</NSU></consNSU>", true},
      {"NSUs beyond 32 bits", "3000000000", "", "", "<consNSU><NSU>000003000000000</NSU></consNSU>", true},
      {"then the key", "", kKey, "99", std::string("<consChCTe><chCTe>") + kKey + "</chCTe></consChCTe>", true},
      {"a key that fails its check is still sent", "", std::string(kKey, 43) + "0", "",
       "<consChCTe><chCTe>" + std::string(kKey, 43) + "0</chCTe></consChCTe>", false},
      {"from the start", "", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>", true},
      {"no number counts as zero", "", "", "x1", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>", true},
      {"after the last", "", "", "4294967296", "<distNSU><ultNSU>000004294967296</ultNSU></distNSU>", true},
      {"the largest NSU", "999999999999999", "", "", "<consNSU><NSU>999999999999999</NSU></consNSU>", true},
      {"leading zeros are no digits of the number", "", "", "00000000000000000042",
       "<distNSU><ultNSU>000000000000042</ultNSU></distNSU>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new request for each case, so no XML or alert is left from the one before.
    TDistDFeInt request = Request();
    request.NSU = c.NSU;
    request.Chave = c.Chave;
    request.ultNSU = c.ultNSU;
    EXPECT_EQ(request.GerarXML(), c.valid);
    EXPECT_EQ(request.Gerador.ArquivoFormatoXML,
              "<cteDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.00\"><tpAmb>2</tpAmb>"
              "<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>" +
                  c.query + "</distDFeInt></cteDadosMsg>");
    if (!c.valid) {
      // at() throws on an empty list, so a missing alert fails the test instead of reading out of
      // range.
      EXPECT_THAT(request.Gerador.ListaDeAlertas.at(0), HasSubstr("Chave do DFe inválida"));
    }
  }

  // Cut to 15 digits, or read as 0 when past 64 bits, these would ask for another NSU than the one given.
  const std::pair<std::string, std::string> refused[] = {
      {"1000000000000000", ""},
      {"", "123456789012345678901"},
  };
  for (const auto& [nsu, ult_nsu] : refused) {
    TDistDFeInt request = Request();
    request.NSU = nsu;
    request.ultNSU = ult_nsu;
    try {
      request.GerarXML();
      // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
      ADD_FAILURE() << "sent " << request.Gerador.ArquivoFormatoXML;
    } catch (const EZarqDFeException& error) {
      EXPECT_EQ(std::string(error.what()), nsu.empty()
                                               ? "Último NSU recebido pela Empresa com mais de 15 dígitos: " + ult_nsu
                                               : "NSU específico com mais de 15 dígitos: " + nsu);
    }
    // A caller that catches the error finds no half-built query to send.
    EXPECT_EQ(request.Gerador.ArquivoFormatoXML, "");
  }

  TDistDFeInt bare = Request("");
  // Eleven digits select the CPF element, as fourteen select CNPJ in the cases above.
  bare.CNPJCPF = "11144477735";
  EXPECT_TRUE(bare.GerarXML());
  EXPECT_THAT(bare.Gerador.ArquivoFormatoXML, ::testing::StartsWith("<distDFeInt "));
  EXPECT_THAT(bare.Gerador.ArquivoFormatoXML, HasSubstr("<CPF>11144477735</CPF>"));
  EXPECT_TRUE(IsTimestamped(bare.ObterNomeArquivo(), "-con-dist-dfe.xml"));
}

// Compresses first and encodes second, so the reader has to undo them in reverse. The attributes
// are inserted unescaped, so the arguments must be free of markup characters.
std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& document) {
  return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + platform::Base64Encode(GZipCompress(document)) +
         "</docZip>";
}

// The envelope's values don't depend on the items: ultNSU stays 3 and maxNSU 9 however many docZip
// elements go in, and the tests compare with those numbers.
std::string Reply(const std::string& items) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retDistDFeInt versao=\"1.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>138</cStat>"
         "<xMotivo>Documento localizado</xMotivo><dhResp>2026-12-28T12:00:00-03:00</dhResp>"
         "<ultNSU>000000000000003</ultNSU><maxNSU>000000000000009</maxNSU><loteDistDFeInt>" +
         items + "</loteDistDFeInt></retDistDFeInt>";
}

// Carries a CPF where a CNPJ could stand, an escaped "&" in the name and no XML declaration, each
// of which has its own check in the first reply test.
const std::string kSummary = std::string("<resCTe><chCTe>") + kKey +
                             "</chCTe><CPF>11144477735</CPF><xNome>A &amp; B</xNome><IE>ISENTO</IE>"
                             "<dhEmi>2026-12-01T08:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1234.56</vNF>"
                             "<cSitNFe>3</cSitNFe></resCTe>";

// Differs from the summary in ways the reader must bridge: the key is found just in the Id, behind
// the prefix "CTe", the date is dEmi and not dhEmi, and the amount is vTPrest and not vNF. It also
// has its own XML declaration. The status goes into the protocol's cStat, apart from the 138 of
// the envelope.
std::string Processed(int status) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe") +
         kKey +
         "\" versao=\"4.00\"><ide><dEmi>2026-12-02</dEmi></ide><emit><CNPJ>11222333000181</CNPJ><IE>1</IE>"
         "<xNome>EMITENTE</xNome></emit><vPrest><vTPrest>99.90</vTPrest></vPrest></infCte></CTe>"
         "<protCTe><infProt><digVal>d=</digVal><nProt>135</nProt><cStat>" +
         std::to_string(status) + "</cStat></infProt></protCTe></cteProc>";
}

TEST(TRetDistDFeInt, UnpacksEachKindOfDocument) {
  // Holds two infEvento elements, the event's and its receipt's, each with its own Id and nProt,
  // so that mixing them up would show. The Id contains 110180 while tpEvento is 110111: the type
  // expected below is the one of tpEvento.
  const std::string event = std::string("<procEventoCTe versao=\"4.00\"><eventoCTe><infEvento Id=\"ID110180") + kKey +
                            "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>" + kKey +
                            "</chCTe><dhEvento>2026-12-03T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                            "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\" versao=\"4.00\">"
                            "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>1</nProt>"
                            "<xJust>erro &lt;grave&gt;</xJust></evCancCTe>"
                            "<itensAverbados><nItem>1</nItem></itensAverbados>"
                            "<itensAverbados><nItem>2</nItem></itensAverbados></detEvento></infEvento></eventoCTe>"
                            "<retEventoCTe><infEvento Id=\"ID999\"><cStat>135</cStat><xMotivo>ok</xMotivo>"
                            "<nProt>777</nProt></infEvento></retEventoCTe></procEventoCTe>";
  TRetDistDFeInt ret("CTe");
  ret.Leitor.SetArquivo(
      Reply(DocZip("1", "resCTe_v4.00.xsd", kSummary) + DocZip("2", "procCTe_v4.00.xsd", Processed(151)) +
            DocZip("3", "procEventoCTe_v4.00.xsd", event) + DocZip("4", "procCTe_v4.00.xsd", Processed(135))));
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.cStat, 138);
  EXPECT_EQ(ret.ultNSU, "000000000000003");
  EXPECT_EQ(ret.maxNSU, "000000000000009");
  // ASSERT, not EXPECT, because the indexes below would be out of range in a shorter collection.
  ASSERT_EQ(ret.docZip.Count(), 4);

  const TdocZipCollectionItem& summary = ret.docZip[0];
  EXPECT_EQ(summary.NSU, "1");
  EXPECT_EQ(summary.schema, schresCTe);
  EXPECT_EQ(summary.resDFe.chDFe, kKey);
  EXPECT_EQ(summary.resDFe.CNPJCPF, "11144477735");  // from CPF, there being no CNPJ
  EXPECT_EQ(summary.resDFe.xNome, "A & B");
  // FromScaled takes ten-thousandths: 1234.56 times 10000 is 12345600.
  EXPECT_EQ(summary.resDFe.vNF, Currency::FromScaled(12345600));
  EXPECT_EQ(summary.resDFe.cSitDFe, snCancelado);
  // The declaration is put in front when the document has none. The processed document has one and
  // must come back unchanged, not with a second.
  EXPECT_EQ(summary.XML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kSummary);

  const TdocZipCollectionItem& processed = ret.docZip[1];
  EXPECT_EQ(processed.resDFe.chDFe, kKey);
  EXPECT_EQ(processed.resDFe.CNPJCPF, "11222333000181");
  EXPECT_EQ(processed.resDFe.dhEmi, DateTime::Encode(2026, 12, 2));  // from dEmi
  EXPECT_EQ(processed.resDFe.vNF, Currency::FromScaled(999000));     // from vTPrest
  EXPECT_EQ(processed.resDFe.cSitDFe, snCancelado) << "151 is a cancellation";
  EXPECT_EQ(processed.XML, Processed(151));
  EXPECT_EQ(ret.docZip[3].resDFe.cSitDFe, snAutorizado) << "135 leaves the situation";

  const TprocEvento& proc = ret.docZip[2].procEvento;
  EXPECT_EQ(proc.Id, std::string("ID110180") + kKey + "01");
  EXPECT_EQ(proc.chDFe, kKey);
  EXPECT_EQ(proc.tpEvento, teCancelamento);
  EXPECT_EQ(proc.detEvento.versao, "4.00");
  EXPECT_EQ(proc.detEvento.xJust, "erro <grave>");  // unescaped once
  // Repeated sibling elements become separate items, in the order in which they stand.
  ASSERT_EQ(proc.detEvento.itensAverbados.Count(), 2);
  EXPECT_EQ(proc.detEvento.itensAverbados[1].nItem, 2);
  // These come from the infEvento inside retEventoCTe: reading the first one again would give the
  // Id that starts with ID110180.
  EXPECT_EQ(proc.RetinfEvento.Id, "ID999");
  EXPECT_EQ(proc.RetinfEvento.cStat, 135);
  EXPECT_EQ(proc.RetinfEvento.nProt, "777");
}

TEST(TRetDistDFeInt, KeysThatAreNoKeysNeverReachAFileName) {
  std::string summary = kSummary;
  // Replaces the 44 characters of the key and leaves the markup around them whole.
  summary.replace(summary.find(kKey), 44, "..\\..\\..\\Windows\\System32\\drivers\\etc\\hosts");
  TRetDistDFeInt ret("CTe");
  ret.Leitor.SetArquivo(Reply(DocZip("1", "resCTe_v4.00.xsd", summary)));
  ASSERT_TRUE(ret.LerXml());
  // A text that isn't a key reads as empty, while the other fields of the same summary are still
  // filled in.
  EXPECT_EQ(ret.docZip[0].resDFe.chDFe, "");
  EXPECT_EQ(ret.docZip[0].resDFe.xNome, "A & B");
}

TEST(TRetDistDFeInt, FailuresRaiseAndKeepWhatWasRead) {
  TRetDistDFeInt empty("CTe");
  empty.Leitor.SetArquivo(Reply(""));
  // A reply without items is a success with an empty collection. It differs from the false below,
  // which tells that the expected root element wasn't there.
  EXPECT_TRUE(empty.LerXml());
  EXPECT_TRUE(empty.docZip.Empty());

  TRetDistDFeInt absent("CTe");
  absent.Leitor.SetArquivo("<retConsSitCTe/>");
  EXPECT_FALSE(absent.LerXml());

  // The first item isn't Base64. The second decodes but isn't gzip data, and its empty message
  // matches any text, so that case asks just for an exception.
  const std::pair<std::string, std::string> cases[] = {
      {"<docZip NSU=\"2\" schema=\"resCTe_v4.00.xsd\">####</docZip>", "Base64"},
      {"<docZip NSU=\"2\" schema=\"resCTe_v4.00.xsd\">" + platform::Base64Encode("not packed") + "</docZip>", ""},
  };
  for (const auto& [item, message] : cases) {
    TRetDistDFeInt ret("CTe");
    ret.Leitor.SetArquivo(Reply(DocZip("1", "resCTe_v4.00.xsd", kSummary) + item));
    try {
      ret.LerXml();
      ADD_FAILURE() << "no error for " << item;
    } catch (const Exception& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
    // The failing item is already in the collection, with its NSU, when its content fails to
    // unpack, so a caller can tell where reading stopped. Items that are left out and reported in
    // Ignorados don't stay in the collection.
    ASSERT_EQ(ret.docZip.Count(), 2);
    EXPECT_EQ(ret.docZip[0].resDFe.chDFe, kKey);  // the item before stays
    EXPECT_EQ(ret.docZip[1].NSU, "2");
  }

  // Deals with the file route: LerXMLFromFile loads and reads in one call, with no SetArquivo
  // before it.
  test::TempDir folder;
  TRetDistDFeInt from_file("CTe");
  EXPECT_TRUE(from_file.LerXMLFromFile(folder.Write("r.xml", Reply(DocZip("5", "resCTe_v4.00.xsd", kSummary)))));
  EXPECT_EQ(from_file.docZip[0].NSU, "5");
  EXPECT_THAT(from_file.XML, Not(HasSubstr("\r\r")));
}

// As the national schemas allow a reply to be written: prefixed, with attributes in single quotes or spaced out.
TEST(TRetDistDFeInt, ReadsRepliesAndIdsWrittenInAnyFormTheSchemasAllow) {
  // The fields of kKey with model 58 in place of 57, and another last digit.
  const std::string mdfe_key = "35261211222333000181580010000000011123456780";
  struct Case {
    const char* why;
    std::string family, information, id, key;
  };
  // Each id text goes verbatim into the start tag of the information element, so quotes, blanks,
  // tabs and line breaks reach the reader as written. The key is accepted only behind the prefix
  // of the reader's own family: "CTe" plus a key inside an MDFe gives an empty key, just as a
  // missing Id does, and the document is still read.
  const Case cases[] = {
      {"double quotes", "CTe", "infCte", "Id=\"CTe" + std::string(kKey) + "\"", kKey},
      {"apostrophes", "CTe", "infCte", "Id='CTe" + std::string(kKey) + "'", kKey},
      {"blanks around the sign", "CTe", "infCte", "Id = \"CTe" + std::string(kKey) + "\"", kKey},
      {"after another attribute", "CTe", "infCte", "versao='4.00'\n  Id\t='CTe" + std::string(kKey) + "'", kKey},
      {"a manifest", "MDFe", "infMDFe", "Id='MDFe" + mdfe_key + "'", mdfe_key},
      {"no Id", "CTe", "infCte", "versao='4.00'", ""},
      {"another family's prefix", "MDFe", "infMDFe", "Id='CTe" + std::string(kKey) + "'", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string lower = c.family == "CTe" ? "cte" : "mdfe";
    const std::string document =
        "<" + lower + "Proc xmlns='http://www.portalfiscal.inf.br/" + lower + "' versao='4.00'><" + c.family + "><" +
        c.information + " " + c.id + "><emit><CNPJ>11222333000181</CNPJ></emit></" + c.information + "></" + c.family +
        "><prot" + c.family + "><infProt><cStat>100</cStat></infProt></prot" + c.family + "></" + lower + "Proc>";
    // The envelope uses the prefix ns2 while the packed document has a default namespace, so names
    // must match with and without a prefix. The docZip also has schema before NSU and line breaks
    // around its Base64.
    const std::string reply = "<ns2:retDistDFeInt xmlns:ns2='http://www.portalfiscal.inf.br/" + lower +
                              "' versao='1.00'><ns2:tpAmb>2</ns2:tpAmb><ns2:cStat>138</ns2:cStat>"
                              "<ns2:ultNSU>000000000000011</ns2:ultNSU><ns2:loteDistDFeInt>"
                              "<ns2:docZip schema='proc" +
                              c.family + "_v3.00.xsd' NSU='000000000000011'>\n" +
                              platform::Base64Encode(GZipCompress(document)) +
                              "\n</ns2:docZip></ns2:loteDistDFeInt></ns2:retDistDFeInt>";
    TRetDistDFeInt ret(c.family);
    ret.Leitor.SetArquivo(reply);
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.cStat, 138);
    EXPECT_EQ(ret.ultNSU, "000000000000011");
    ASSERT_EQ(ret.docZip.Count(), 1);
    EXPECT_EQ(ret.docZip[0].NSU, "000000000000011");
    EXPECT_EQ(ret.docZip[0].schema, c.family == "CTe" ? schprocCTe : schprocMDFe);
    EXPECT_EQ(ret.docZip[0].resDFe.chDFe, c.key);
    // Checked for the cases without a key too: losing the key doesn't stop the rest of the
    // document from being read.
    EXPECT_EQ(ret.docZip[0].resDFe.CNPJCPF, "11222333000181");
  }
}

// The docZip's Base64 is its text as XML reads it, whichever form the sender chose, in both families.
TEST(TRetDistDFeInt, TheBase64IsTheElementsTextInAnyFormXmlAllows) {
  for (const std::string family : {"CTe", "MDFe"}) {
    const std::string document = "<res" + family + "><ch" + family + ">" + kKey + "</ch" + family +
                                 "><xNome>EMITENTE DE TESTE DA DISTRIBUICAO</xNome></res" + family + ">";
    const std::string base64 = platform::Base64Encode(GZipCompress(document));
    // Whether a '+' appears depends on the compressed bytes. If a change to the document or the
    // compressor removed it, the two reference cases would test nothing, so the test stops here.
    ASSERT_NE(base64.find('+'), std::string::npos) << "the case below needs a '+' to escape";
    const auto replaced = [&](const std::string& by) {
      std::string text = base64;
      // The search resumes after the inserted text, so that text isn't scanned again.
      for (std::size_t at = text.find('+'); at != std::string::npos; at = text.find('+', at + by.size())) {
        text.replace(at, 1, by);
      }
      return text;
    };
    // The cut can fall inside a group of four Base64 characters, so the reader must join the
    // pieces before it decodes them.
    const std::size_t half = base64.size() / 2;
    const std::pair<const char*, std::string> cases[] = {
        {"in CDATA", "<![CDATA[" + base64 + "]]>"},
        {"decimal references", replaced("&#43;")},
        {"hexadecimal references", replaced("&#x2B;")},
        {"two sections around a reference",
         "<![CDATA[" + base64.substr(0, half) + "]]>&#13;&#10;<![CDATA[" + base64.substr(half) + "]]>"},
        {"a comment inside", base64.substr(0, half) + "<!-- cortado -->" + base64.substr(half)},
    };
    for (const auto& [why, text] : cases) {
      SCOPED_TRACE(family + ", " + why);
      TRetDistDFeInt ret(family);
      // The schema is resCTe for both families; what follows the family is the reader and the
      // element names inside the document.
      ret.Leitor.SetArquivo(Reply("<docZip NSU=\"7\" schema=\"resCTe_v4.00.xsd\">" + text + "</docZip>"));
      ASSERT_NO_THROW(ASSERT_TRUE(ret.LerXml()));
      ASSERT_EQ(ret.docZip.Count(), 1);
      std::string read = ret.docZip[0].InfZip;
      // The case with two sections puts a carriage return and a line feed between the halves, and
      // InfZip may keep them. They are removed before the comparison.
      std::erase_if(read, [](char c) { return c == '\r' || c == '\n'; });
      EXPECT_EQ(read, base64) << "a line break is Base64's own blank";
      EXPECT_THAT(ret.docZip[0].XML, HasSubstr("<res" + family + ">"));
      EXPECT_EQ(ret.docZip[0].resDFe.chDFe, kKey);
    }
  }
}

TEST(TRetDistDFeInt, TheProtocolStatusGivesTheSituation) {
  // The pairs cover the four situations. The status passes through Processed into the protocol,
  // and each pair gets a new reader, so no situation carries over from the previous one.
  const std::pair<int, TSituacaoDFe> cases[] = {
      {100, snAutorizado}, {150, snAutorizado}, {101, snCancelado}, {151, snCancelado}, {155, snCancelado},
      {110, snDenegado},   {301, snDenegado},   {302, snDenegado},  {132, snEncerrado}, {135, snAutorizado},
  };
  for (const auto& [status, situation] : cases) {
    TRetDistDFeInt ret("CTe");
    ret.Leitor.SetArquivo(Reply(DocZip("1", "procCTe_v4.00.xsd", Processed(status))));
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.docZip[0].resDFe.cSitDFe, situation) << status;
  }
}

TEST(TRetDistDFeInt, AnUnknownSchemaIsLeftOutAndTheRestRead) {
  TRetDistDFeInt ret("CTe");
  ret.Leitor.SetArquivo(Reply(DocZip("1", "resCTe_v4.00.xsd", kSummary) + DocZip("2", "resXYZ_v1.00.xsd", kSummary) +
                              DocZip("3", "procCTe_v4.00.xsd", Processed(100))));
  ASSERT_TRUE(ret.LerXml());
  // The item left out leaves no gap: NSU 3 moves to index 1, so an index in docZip isn't the
  // item's position in the batch.
  ASSERT_EQ(ret.docZip.Count(), 2);
  EXPECT_EQ(ret.docZip[0].NSU, "1");
  EXPECT_EQ(ret.docZip[1].NSU, "3");
  EXPECT_EQ(ret.docZip[1].resDFe.chDFe, kKey);
  // The name in the message is "sch" plus the schema up to its version: "resXYZ_v1.00.xsd" gives
  // "schresXYZ". Unlike broken Base64, an unknown schema doesn't raise.
  EXPECT_THAT(ret.Ignorados,
              ::testing::ElementsAre("docZip NSU 2 ignorado: \"schresXYZ\" não é um valor TSchemaDFe válido."));
}

// An item that would inflate past its bound, or past what the batch's bound leaves, is left out with its NSU named
// once inflating reaches the bound, and the rest of the batch is read; an item of exactly the bound is read.
TEST(TRetDistDFeInt, AnItemInflatingPastItsBoundIsLeftOutAndTheRestRead) {
  const std::string packed_summary = DocZip("1", "resCTe_v4.00.xsd", kSummary);
  // A summary padded with spaces to `size` bytes, as compressed items of NSU `nsu`.
  const auto padded = [](std::size_t size) {
    std::string document = kSummary;
    // Puts the spaces before the closing tag, where they don't alter a field. The size must be at
    // least that of kSummary, 229 bytes, or the unsigned subtraction wraps; 300 adds 71 spaces.
    document.insert(document.size() - std::string("</resCTe>").size(), size - document.size(), ' ');
    return platform::Base64Encode(GZipCompress(document));
  };
  const std::string at_bound = padded(kMaxDistributedItemSize);
  const std::string past_bound = padded(kMaxDistributedItemSize + 1);
  const auto items = [](const std::string& base64, int first, int count) {
    std::string zips;
    // Numbers the copies from first to first + count - 1, so a message can be matched to its item.
    for (int nsu = first; nsu < first + count; ++nsu) {
      zips += "<docZip NSU=\"" + std::to_string(nsu) + "\" schema=\"resCTe_v4.00.xsd\">" + base64 + "</docZip>";
    }
    return zips;
  };
  // The number of full-size items the batch has room for. The third case relies on the division
  // leaving less than 300 bytes, so that the extra item can't fit.
  const int fill = static_cast<int>(kMaxDistributedBatchSize / kMaxDistributedItemSize);
  const std::string too_large = std::string(" ignorado: Os dados descompactados passam do limite de ");
  // The member read counts the items kept, and ignored lists the expected messages in order. An
  // item past its own bound and one past what is left of the batch get different texts: in the
  // first case NSU 2 is dropped for its own size, and 1 and 3 remain.
  struct Case {
    const char* why;
    std::string items;
    int read;
    std::vector<std::string> ignored;
  } cases[] = {
      {"one item past its bound, between two others",
       packed_summary + items(past_bound, 2, 1) + items(padded(300), 3, 1),
       2,
       {"docZip NSU 2" + too_large + std::to_string(kMaxDistributedItemSize) + " bytes."}},
      {"an item of exactly its bound", items(at_bound, 1, 1), 1, {}},
      {"items that fill the batch's bound, and one more",
       items(at_bound, 1, fill) + items(padded(300), fill + 1, 1),
       fill,
       {"docZip NSU " + std::to_string(fill + 1) + " ignorado: os itens do lote passam do limite de " +
        std::to_string(kMaxDistributedBatchSize) + " bytes descompactados."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TRetDistDFeInt ret("CTe");
    ret.Leitor.SetArquivo(Reply(c.items));
    ASSERT_TRUE(ret.LerXml());
    ASSERT_EQ(ret.docZip.Count(), c.read);
    // Kept items must still give their key, which shows that one at exactly the bound was read to
    // the end and not cut.
    for (const TdocZipCollectionItem& item : ret.docZip) EXPECT_EQ(item.resDFe.chDFe, kKey) << item.NSU;
    EXPECT_EQ(ret.Ignorados, c.ignored);
  }
}

}  // namespace
}  // namespace tarvo
