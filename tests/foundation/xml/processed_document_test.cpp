/*
 * Joins a fiscal document and its protocol into one processed document, and checks the text, the
 * alerts and the fields that result. A Builder is given the document as text or as a path, and the
 * protocol as text, from a receipt file, from a situation file or from its own fields; GerarXML
 * hands these to Build with a layout. On success the output is in Gerador.ArquivoFormatoXML; on
 * failure that stays empty and ListaDeAlertas says why. The later tests hold the routes to the
 * same rule: key and digest must be the document's own.
 */
#include "foundation/xml/processed_document.h"

#include <gtest/gtest.h>

#include <regex>

#include "foundation/text/strings.h"
#include "support/tools.h"

namespace tarvo {
namespace {

constexpr char kNs[] = "http://www.portalfiscal.inf.br/cte";
constexpr char kKey[] = "35210311222333000181570010000000011000000010";
// Differs from kKey in the two digits at offset 20, 67 instead of 57, which is what ByModel looks
// at, and in one digit of the group that follows.
constexpr char kKeyOS[] = "35210311222333000181670010000000011000000010";

// Gives the wrapper's name first and the document's root second. The length test keeps substr from
// throwing on a short or empty key, which then gets the plain CTe pair.
ProcessedLayout::Names ByModel(std::string_view key) {
  if (key.size() >= 22 && key.substr(20, 2) == "67") return {"cteOSProc", "CTeOS"};
  return {"cteProc", "CTe"};
}

// A builder as the document families make one.
struct Builder : ProcessedDocument {
  // Build both reads and fills these: the tests start with chCTe empty and find the document's key
  // in it afterwards, and find in XML_prot the protocol taken from a file or made from fields.
  std::string PathCTe, PathRetConsReci, PathRetConsSit, chCTe, XML_CTe, XML_prot;
  bool GerarXML() {
    const ProcessedLayout layout{"CTe", kNs, ByModel};
    return Build(layout, {PathCTe, PathRetConsReci, PathRetConsSit, chCTe, XML_CTe, XML_prot});
  }
};

// The Id starts with CTe whatever the root is, so a CTeOS document carries it too.
std::string Document(const char* key, const char* root = "CTe") {
  return std::string("<") + root + " xmlns=\"" + kNs + "\"><infCte Id=\"CTe" + key + "\"><x>1</x></infCte></" + root +
         ">";
}

TEST(ProcessedDocument, ProtocolFromTheFields) {
  ProcessedDocument p;
  p.tpAmb = taHomologacao;
  p.verAplic = "SP-1";
  // No offset is stated here, so ProtocolXml writes the bare clock time. The offset in the second
  // call below comes from its last argument, which replaces this field's text.
  p.dhRecbto = DateTime::Encode(2021, 3, 5, 14, 7, 9);
  p.nProt = "135";
  p.digVal = "abc=";
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso do CT-e & <ok>";
  EXPECT_EQ(p.ProtocolXml("CTe", "4.00", kKey),
            std::string(R"(<protCTe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SP-1</verAplic><chCTe>)") + kKey +
                "</chCTe><dhRecbto>2021-03-05T14:07:09</dhRecbto><nProt>135</nProt><digVal>abc=</digVal>"
                "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e &amp; &lt;ok&gt;</xMotivo></infProt></protCTe>");

  // Each of these adds a part that was absent above: Id becomes an attribute of infProt, and xMsg
  // brings in infFisco with a code of 0.
  p.Id = "ID135";
  p.xMsg = "aviso";
  const std::string xml = p.ProtocolXml("MDFe", "3.00", kKey, "2021-03-05T14:07:09-03:00");
  EXPECT_NE(xml.find(R"(<protMDFe versao="3.00"><infProt Id="ID135">)"), std::string::npos);
  EXPECT_NE(xml.find("<dhRecbto>2021-03-05T14:07:09-03:00</dhRecbto>"), std::string::npos);
  EXPECT_NE(xml.find("</infProt><infFisco><cMsg>0</cMsg><xMsg>aviso</xMsg></infFisco></protMDFe>"), std::string::npos)
      << "a message without its code still writes infFisco";

  // Round trip: what ProtocolXml writes, ReadProtocol takes back into an empty object, returning
  // the key instead of storing it in a field checked here.
  ProcessedDocument back;
  EXPECT_EQ(back.ReadProtocol("CTe", XmlElement::Document(p.ProtocolXml("CTe", "4.00", kKey)).Child()), kKey);
  EXPECT_EQ(back.tpAmb, taHomologacao);
  EXPECT_EQ(back.dhRecbto, p.dhRecbto);
  EXPECT_EQ(back.cStat, 100);
  EXPECT_EQ(back.xMotivo, p.xMotivo) << "unescaped once";
  EXPECT_EQ(back.xMsg, "aviso");
}

TEST(ProcessedDocument, BuildsFromTexts) {
  const auto protocol_of = [](const std::string& key) {
    return R"(<protCTe versao="4.00"><infProt><chCTe>)" + key + "</chCTe><nProt>1</nProt></infProt></protCTe>";
  };
  const std::string protocol = protocol_of(kKey);
  // The element column is the document as it must stand in the result. An earlier wrapper is
  // dropped with its old protocol, and a root that inherited its namespace from that wrapper gets
  // the declaration itself.
  const struct {
    const char* why;
    std::string document;
    const char* wrapper;
    std::string element;
  } cases[] = {
      {"behind its declaration", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + Document(kKey), "cteProc",
       Document(kKey)},
      {"inside an earlier wrapper",
       std::string(R"(<cteProc versao="4.00" xmlns=")") + kNs + "\">" + Document(kKey) + protocol + "</cteProc>",
       "cteProc", Document(kKey)},
      {"a CT-e OS by the model of its key", Document(kKeyOS, "CTeOS"), "cteOSProc", Document(kKeyOS, "CTeOS")},
      {"its Id quoted with apostrophes and spaced, as XML allows",
       std::string("<CTeOS xmlns=\"") + kNs + "\"><infCte Id = 'CTe" + kKeyOS + "'><x>1</x></infCte></CTeOS>",
       "cteOSProc",
       std::string("<CTeOS xmlns=\"") + kNs + "\"><infCte Id = 'CTe" + kKeyOS + "'><x>1</x></infCte></CTeOS>"},
      {"without its own namespace",
       std::string("<cteProc xmlns=\"") + kNs + "\"><CTe><infCte Id=\"CTe" + kKey + "\"/></CTe></cteProc>", "cteProc",
       std::string("<CTe xmlns=\"") + kNs + "\"><infCte Id=\"CTe" + kKey + "\"/></CTe>"},
  };
  for (const auto& c : cases) {
    // Compared as std::string because two character pointers would compare by address. The
    // protocol needs the key of its own document, or the build would be refused.
    const std::string key = c.wrapper == std::string("cteOSProc") ? kKeyOS : kKey;
    Builder b;
    b.Versao = "4.00";
    b.XML_CTe = c.document;
    b.XML_prot = protocol_of(key);
    EXPECT_TRUE(b.GerarXML()) << c.why;
    // The whole output is compared, so the order of the attributes, the single XML declaration and
    // the unchanged bytes of both parts are all fixed. Versao fills the wrapper's attribute only.
    EXPECT_EQ(b.Gerador.ArquivoFormatoXML, std::string(R"(<?xml version="1.0" encoding="UTF-8"?><)") + c.wrapper +
                                               R"( versao="4.00" xmlns=")" + kNs + "\">" + c.element +
                                               protocol_of(key) + "</" + c.wrapper + ">")
        << c.why;
    EXPECT_EQ(b.chCTe, key) << c.why;
  }

  // The alert has to name the missing half, here the protocol.
  Builder half;
  half.XML_CTe = Document(kKey);
  EXPECT_FALSE(half.GerarXML()) << "one text alone builds nothing, which is a failure";
  EXPECT_EQ(half.Gerador.ArquivoFormatoXML, "");
  ASSERT_EQ(half.Gerador.ListaDeAlertas.size(), 1u);
  EXPECT_NE(half.Gerador.ListaDeAlertas[0].find("protCTe"), std::string::npos) << half.Gerador.ListaDeAlertas[0];

  Builder broken;
  broken.XML_CTe = "<nada/>";
  broken.XML_prot = protocol;
  EXPECT_FALSE(broken.GerarXML()) << "no document element: nothing that is not well-formed";
  EXPECT_EQ(broken.Gerador.ArquivoFormatoXML, "");
}

TEST(ProcessedDocument, BuildsFromFiles) {
  const test::TempDir dir;
  const std::string document = dir.Write("cte.xml", Document(kKey));
  auto prot = [](const std::string& key, const std::string& number) {
    return "<protCTe versao=\"4.00\"><infProt><chCTe>" + key + "</chCTe><nProt>" + number +
           "</nProt></infProt></protCTe>";
  };
  // Three protocols test the choice: the first has the right key but an empty number, the second
  // has both, and the third has a number under another key. Only 777 may be taken.
  const std::string receipt = dir.Write(
      "reci.xml", "<retConsReciCTe>" + prot(kKey, "") + prot(kKey, "777") + prot("1", "888") + "</retConsReciCTe>");

  Builder missing;
  missing.PathCTe = dir.File("none.xml");
  EXPECT_FALSE(missing.GerarXML());
  // One build reports all three problems, in this order: the document's file, the key that could
  // not be read from it, and the receipt or situation file.
  EXPECT_EQ(missing.Gerador.ListaDeAlertas,
            (std::vector<std::string>{"TAG: ID:XR04/CTe(CTe) - Arquivo não encontrado.",
                                      "TAG: ID:XR01/ID/CTe(Numero da chave do CTe) - Nenhum valor informado.",
                                      "TAG: ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado."}));
  EXPECT_EQ(missing.Gerador.ArquivoFormatoXML, "");

  Builder fromReceipt;
  fromReceipt.PathCTe = document;
  fromReceipt.PathRetConsReci = receipt;
  EXPECT_TRUE(fromReceipt.GerarXML()) << "the first protocol's alert is dropped once the second matches";
  EXPECT_EQ(fromReceipt.XML_prot, prot(kKey, "777"));
  EXPECT_NE(fromReceipt.Gerador.ArquivoFormatoXML.find(prot(kKey, "777") + "</cteProc>"), std::string::npos);

  // Holds both an authorisation, number 1 with status 100, and a cancellation, number 2 with
  // status 135, so the result shows which one was used.
  const std::string situation = dir.Write(
      "sit.xml",
      "<retConsSitCTe><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelado</xMotivo><protCTe><infProt Id=\"P1\">"
      "<chCTe>" +
          std::string(kKey) +
          "</chCTe><dhRecbto>2021-01-01T10:00:00</dhRecbto><nProt>1</nProt>"
          "<cStat>100</cStat></infProt></protCTe><procEventoCTe><infCanc Id=\"C2\"><tpAmb>2</tpAmb><chCTe>" +
          kKey +
          "</chCTe><dhRecbto>2021-01-02T11:00:00</dhRecbto><nProt>2</nProt><cStat>135</cStat><cMsg>5</cMsg>"
          "</infCanc></procEventoCTe></retConsSitCTe>");
  Builder fromSituation;
  fromSituation.Versao = "4.00";
  fromSituation.PathCTe = document;
  fromSituation.PathRetConsSit = situation;
  EXPECT_TRUE(fromSituation.GerarXML());
  // Id, time, number, status and message code all come from infCanc. Fields it lacks are written
  // as empty elements, and the reply's own xMotivo, Cancelado, is not borrowed for them. Code 5 is
  // enough to bring in infFisco.
  EXPECT_EQ(fromSituation.XML_prot, std::string(R"(<protCTe versao="4.00"><infProt Id="C2"><tpAmb>2</tpAmb>)") +
                                        "<verAplic></verAplic><chCTe>" + kKey +
                                        "</chCTe><dhRecbto>2021-01-02T11:00:00</dhRecbto><nProt>2</nProt>"
                                        "<digVal></digVal><cStat>135</cStat><xMotivo></xMotivo></infProt>"
                                        "<infFisco><cMsg>5</cMsg><xMsg></xMsg></infFisco></protCTe>")
      << "a cancelled document's protocol is its cancellation";

  // The same reply with every name under a prefix gives the same protocol.
  std::string prefixed = FastStringReplace(FastStringReplace(test::ReadBytes(situation), "</", "</r:"), "<", "<r:");
  // The second replacement also hits the end tags that the first one made: </tpAmb> became
  // </r:tpAmb> and then <r:/r:tpAmb>. This step turns them back into </r:tpAmb>.
  prefixed = FastStringReplace(prefixed, "<r:/r:", "</r:");
  // Inserted right after the root's name, so that the prefix is declared for the root and for what
  // it contains.
  prefixed.insert(std::string("<r:retConsSitCTe").size(), " xmlns:r=\"http://www.portalfiscal.inf.br/cte\"");
  Builder fromPrefixed;
  fromPrefixed.Versao = "4.00";
  fromPrefixed.PathCTe = document;
  fromPrefixed.PathRetConsSit = dir.Write("sit-prefixed.xml", prefixed);
  EXPECT_TRUE(fromPrefixed.GerarXML());
  EXPECT_EQ(fromPrefixed.XML_prot, fromSituation.XML_prot) << prefixed;

  // With neither a receipt nor a situation file, a number in the fields is enough for the protocol
  // to be made from them.
  Builder fromFields;
  fromFields.PathCTe = document;
  fromFields.nProt = "999";
  EXPECT_TRUE(fromFields.GerarXML());
  EXPECT_NE(fromFields.XML_prot.find("<nProt>999</nProt>"), std::string::npos) << "the caller's number is kept";
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A protocol of another document is refused by every route: a key or a digest that is not the document's.
TEST(ProcessedDocument, RefusesAProtocolOfAnotherDocument) {
  // The first 43 digits are the same and the last is 9 instead of 0, so a comparison of only part
  // of the key would let it through.
  const std::string other_key = std::string(kKey).substr(0, 43) + "9";
  // OWN= is the digest that the protocol's digVal is held against. The other tests use documents
  // without a Signature and protocols without a digVal, and those still build.
  const std::string signed_document = std::string("<CTe xmlns=\"") + kNs + "\"><infCte Id=\"CTe" + kKey +
                                      "\"><x>1</x></infCte><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                                      "<SignedInfo><Reference URI=\"#CTe" +
                                      kKey +
                                      "\"><DigestValue>OWN=</DigestValue></Reference></SignedInfo></Signature></CTe>";
  auto protocol = [](const std::string& key, const std::string& dig_val) {
    return "<protCTe versao=\"4.00\"><infProt><chCTe>" + key + "</chCTe><nProt>1</nProt><digVal>" + dig_val +
           "</digVal><cStat>100</cStat></infProt></protCTe>";
  };
  const struct {
    const char* reason;
    std::string protocol;
    bool built;
    const char* alert;
  } cases[] = {
      {"its own key and digest", protocol(kKey, "OWN="), true, ""},
      {"another key", protocol(other_key, "OWN="), false, "Chave do protocolo"},
      {"another digest", protocol(kKey, "OTHER="), false, "Digest do protocolo"},
      {"a digest of another letter case", protocol(kKey, "own="), false, "Digest do protocolo"},
  };
  const test::TempDir dir;
  const std::string document = dir.Write("cte.xml", signed_document);
  // reci.xml and sit.xml are written again under the same names for each row, so each builder has
  // to run before the next row begins.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    Builder text;
    text.XML_CTe = signed_document;
    text.XML_prot = row.protocol;
    EXPECT_EQ(text.GerarXML(), row.built);
    Builder file;
    file.PathCTe = document;
    file.PathRetConsReci = dir.Write("reci.xml", "<retConsReciCTe>" + row.protocol + "</retConsReciCTe>");
    Builder situation;
    situation.PathCTe = document;
    situation.PathRetConsSit =
        dir.Write("sit.xml", "<retConsSitCTe><cStat>100</cStat>" + row.protocol + "</retConsSitCTe>");
    // The text builder has already run above, so only the situation builder is run here. Both must
    // then leave no output and exactly one alert.
    for (Builder* b : {&text, &situation}) {
      if (b != &text) {
        EXPECT_EQ(b->GerarXML(), row.built);
      }
      // An accepted protocol has no alert to look for.
      if (row.built) continue;
      EXPECT_EQ(b->Gerador.ArquivoFormatoXML, "");
      ASSERT_EQ(b->Gerador.ListaDeAlertas.size(), 1u);
      EXPECT_NE(b->Gerador.ListaDeAlertas[0].find(row.alert), std::string::npos) << b->Gerador.ListaDeAlertas[0];
    }
    // The receipt route takes only a protocol of the document's key; another digest is refused there too.
    EXPECT_EQ(file.GerarXML(), row.built);
  }
}

TEST(ProcessedDocument, TheFieldRouteWritesTheReceiptWithItsOffset) {
  const test::TempDir dir;
  // The last column is a regular expression. The first row fixes only the shape of the offset,
  // since its value depends on settings; the second fixes it, as -240 minutes is -04:00.
  const struct {
    const char* reason;
    DateTime received;
    const char* written;
  } cases[] = {
      {"no stated offset: that of the key's state, as the time-zone settings give it",
       DateTime::Encode(2024, 5, 6, 14, 0, 3), "<dhRecbto>2024-05-06T14:00:03[-+][0-9][0-9]:[0-9][0-9]</dhRecbto>"},
      {"a stated offset is kept", DateTime::Encode(2024, 5, 6, 14, 0, 3).WithStatedOffset(-240),
       "<dhRecbto>2024-05-06T14:00:03-04:00</dhRecbto>"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    Builder b;
    b.PathCTe = dir.Write("cte.xml", Document(kKey));
    b.nProt = "135";
    b.dhRecbto = row.received;
    // Without a document there is nothing to search, so a failed build ends the test here.
    ASSERT_TRUE(b.GerarXML());
    EXPECT_TRUE(std::regex_search(b.Gerador.ArquivoFormatoXML, std::regex(row.written))) << b.Gerador.ArquivoFormatoXML;
  }
}

}  // namespace
}  // namespace tarvo
