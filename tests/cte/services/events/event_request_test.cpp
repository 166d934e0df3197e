// The event request: its identifier, its layouts, and reading events and replies back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cte/services/events/event_reply.h"
#include "cte/services/events/event_request.h"
#include "foundation/fiscal/time_zone.h"

namespace tarvo::cte {
namespace {

// A valid key of state 35 (SP), model 57; its check digit is worked out by hand.
constexpr char kKeySP[] = "35240112345678000195570010000000011000000016";

// Date-times take the offset of the state table, not the machine's.
class StateTimeZones : public ::testing::Test {
 protected:
  // Sets a process-wide mode, so that 10:30 for a key of state 35 is written with -03:00 whatever
  // zone the machine runs in.
  void SetUp() override { TimeZoneConf().SetModoDeteccao(tzKFN); }
  // Puts tzSistema back, because the setting outlives the test and would change the date-times
  // written by tests that do not use this fixture.
  void TearDown() override { TimeZoneConf().SetModoDeteccao(tzSistema); }
};

// Matches by substring, so a test needs only the telling part of an alert, such as a tag name. An
// empty list of alerts gives false.
bool HasAlert(const TGerador& g, std::string_view text) {
  for (const std::string& alert : g.ListaDeAlertas) {
    if (alert.find(text) != std::string::npos) return true;
  }
  return false;
}

// Appends an event and fills the fields the tests have in common; the caller adds what its type
// needs in detEvento. The reference points into the request's collection, and callers finish one
// event before they append the next.
TInfEvento& NewEvent(TEventoCTe& request, TkfnTpEvento tipo, std::string_view key = kKeySP) {
  TInfEvento& e = request.Evento.New().InfEvento;
  e.tpEvento = tipo;
  e.chCTe = std::string(key);
  // Given with punctuation, while the XML is expected to hold the 14 digits alone, 12345678000195.
  e.CNPJ = "12.345.678/0001-95";
  e.nSeqEvento = 1;
  e.tpAmb = taHomologacao;
  e.dhEvento = DateTime::Encode(2024, 1, 15, 10, 30, 0);
  return e;
}

// Two rules meet here. For teEPEC the state code is mapped to its authoriser and a stored code is
// ignored: 41 with 91 stored gives 35, and an unmapped code gives 0. For another type a stored
// code other than zero wins, and otherwise the first two digits of the key are taken.
TEST(CTeEventModel, AuthorityCode) {
  struct Case {
    const char* reason;
    TkfnTpEvento tipo;
    const char* key;
    int stored;
    int expected;
  } cases[] = {
      {"EPEC of SP goes to RS's authoriser", teEPEC, "35", 0, 43},
      {"EPEC of PR goes to SP's", teEPEC, "41", 91, 35},
      {"no authoriser serves state code 30", teEPEC, "30", 0, 0},
      {"nor 54", teEPEC, "54", 0, 0},
      {"an event takes the key's state", teCancelamento, "35", 0, 35},
      {"unless one is stored", teCancelamento, "35", 91, 91},
      {"an empty key gives nothing", teCancelamento, "", 0, 0},
  };
  for (const Case& c : cases) {
    TInfEvento e;
    e.tpEvento = c.tipo;
    // Two digits stand for a whole key here, since the state code at its start is enough to decide
    // the result.
    e.chCTe = c.key;
    e.cOrgao = c.stored;
    EXPECT_EQ(e.getcOrgao(), c.expected) << c.reason;
  }
}

TEST(CTeEventModel, DescriptionsAndConditionsOfUse) {
  TInfEvento e;
  e.tpEvento = teEPECNFe;
  EXPECT_EQ(e.DescEvento(), "EPEC");
  e.tpEvento = teMDFeAutorizado2;
  EXPECT_EQ(e.DescEvento(), "MDF-e Autorizado");
  e.tpEvento = teCCe;
  EXPECT_EQ(e.TipoEvento(), "110110");
  // The static lookup and the method of the event differ for a type without a description: the
  // first answers with a text, the second, below, with an empty string.
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(tePedProrrog1), "Não Definido");
  e.tpEvento = tePedProrrog1;
  EXPECT_EQ(e.DescEvento(), "");

  TDetEvento det;
  EXPECT_EQ(det.xCondUso(), "");
  // The setter does not keep its argument: whatever is passed, the fixed legal text is stored.
  // That is why the size below is 572 and not 8.
  det.SetxCondUso("anything");
  EXPECT_EQ(det.xCondUso().size(), 572u);
  EXPECT_EQ(det.xCondUso().substr(0, 25), "A Carta de Correcao e dis");
}

// The identifier is "ID", six digits of event type, the key and the sequence, which has three
// digits in 4.00 and two in 3.00. With a 44-digit key that is 2+6+44+3 = 55 or 2+6+44+2 = 54. With
// 43 digits, 3.00 gives 53 and an alert, while 4.00 gives 54, a length that raises none.
TEST(CTeEventRequest, IdentifierBySequenceWidth) {
  struct Case {
    const char* versao;
    const char* key;
    const char* id_tail;
    std::size_t length;
    bool alert;
  } cases[] = {
      {"4.00", kKeySP, "001", 55, false},
      {"3.00", kKeySP, "01", 54, false},
      {"3.00", "3524011234567800019557001000000001100000001", "01", 53, true},
      {"4.00", "3524011234567800019557001000000001100000001", "001", 54, false},
  };
  for (const Case& c : cases) {
    // A new request for each row, so an alert of one row cannot be counted in the next.
    TEventoCTe request;
    request.Versao = c.versao;
    NewEvent(request, teCancelamento, c.key);
    // The identifier is built while the XML is generated, so it can be read only after this call.
    // The returned value is not checked, as the event is left without its details.
    request.GerarXML();
    const std::string& id = request.Evento[0].InfEvento.Id;
    EXPECT_EQ(id.size(), c.length) << c.versao << " " << c.key;
    EXPECT_EQ(id.substr(0, 8), "ID110111");
    // Compares the last two or three characters, depending on the length of the row's tail, so a
    // sequence of the wrong width shows even when the total length happens to fit.
    EXPECT_EQ(id.substr(id.size() - std::string(c.id_tail).size()), c.id_tail);
    EXPECT_EQ(HasAlert(request.Gerador, "ID de Evento inválido"), c.alert) << c.versao << " " << c.key;
  }
}

TEST_F(StateTimeZones, WritesOnlyTheFirstEventAndForgetsEarlierAlerts) {
  TEventoCTe request;
  request.Versao = "4.00";
  TInfEvento& first = NewEvent(request, teCancelamento);
  // The first event is completed before the others are appended, so nothing here relies on the
  // reference after a later New().
  first.detEvento.nProt = "135240000000001";
  first.detEvento.xJust = "Erro na digitacao do valor";
  NewEvent(request, teCCe);
  NewEvent(request, teCCe);

  // An alert left from before must not survive into this generation: if it did, GerarXML would
  // report failure below for an event that has nothing wrong.
  request.Gerador.ListaDeAlertas.push_back("stale");
  // The streamed front() is evaluated only when the expectation fails, so an empty list of alerts
  // does no harm here.
  EXPECT_TRUE(request.GerarXML()) << request.Gerador.ListaDeAlertas.front();
  const std::string& xml = request.Gerador.ArquivoFormatoXML;
  // Position 0 means that the event element opens the text, with no XML declaration in front of
  // it.
  EXPECT_EQ(xml.find("<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"), 0u);
  EXPECT_NE(xml.find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
  EXPECT_NE(xml.find("<dhEvento>2024-01-15T10:30:00-03:00</dhEvento>"), std::string::npos) << xml;
  // One unbroken string checks the order of the elements as well as their values, and that nothing
  // stands between them.
  EXPECT_NE(xml.find("<detEvento versaoEvento=\"4.00\"><evCancCTe><descEvento>Cancelamento</descEvento>"
                     "<nProt>135240000000001</nProt><xJust>Erro na digitacao do valor</xJust></evCancCTe>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("evCCeCTe"), std::string::npos);
  // The second event is not merely left out of the XML: it has not been given an identifier
  // either.
  EXPECT_TRUE(request.Evento[1].InfEvento.Id.empty());
}

// A multimodal registration's document number takes the schema's bounds: up to 44 digits, an access key's.
TEST_F(StateTimeZones, AMultimodalRegistrationsDocumentTakesTheSchemasBounds) {
  const struct {
    const char* why;
    std::string nDoc;
    bool clean;
  } cases[] = {{"an access key's 44 digits", std::string(44, '7'), true}, {"45 digits", std::string(45, '7'), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TEventoCTe request;
    request.Versao = "4.00";
    TInfEvento& e = NewEvent(request, teMultiModal);
    e.detEvento.xRegistro = "Registro do multimodal";
    e.detEvento.nDoc = c.nDoc;
    request.GerarXML();
    // Only alerts that name nDoc count, so the result does not depend on what else the generator
    // may say about this short event.
    EXPECT_EQ(HasAlert(request.Gerador, "nDoc"), !c.clean);
  }
}

TEST(CTeEventRequest, CorrectionLetterAndAuthorWithoutValidNumber) {
  TEventoCTe request;
  request.Versao = "4.00";
  TInfEvento& e = NewEvent(request, teCCe);
  e.CNPJ = "123456789012";  // 12 digits: neither CNPJ nor CPF is written
  // An empty argument still stores the full text, which the last expectation of this test finds in
  // the XML.
  e.detEvento.SetxCondUso({});
  auto& a = e.detEvento.infCorrecao.New();
  // Item number 0 means that no item is stated: nroItemAlterado is then left out, while the 7 of
  // the second correction is written with two digits as 07.
  a = {"ide", "cfop", "5353", 0};
  auto& b = e.detEvento.infCorrecao.New();
  b = {"infQ", "qCarga", "10 & 1", 7};
  request.GerarXML();
  const std::string& xml = request.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(xml.find("<CNPJ>"), std::string::npos);
  EXPECT_EQ(xml.find("<CPF>"), std::string::npos);
  EXPECT_NE(xml.find("<infCorrecao><grupoAlterado>ide</grupoAlterado><campoAlterado>cfop</campoAlterado>"
                     "<valorAlterado>5353</valorAlterado></infCorrecao>"),
            std::string::npos)
      << xml;
  // The ampersand of "10 & 1" has to be escaped, or the XML would not be well formed.
  EXPECT_NE(xml.find("<valorAlterado>10 &amp; 1</valorAlterado><nroItemAlterado>07</nroItemAlterado>"),
            std::string::npos);
  EXPECT_NE(xml.find("<xCondUso>A Carta de Correcao"), std::string::npos);
}

// Runs the same EPEC through layout 4.00 and through an empty version, which selects the older
// layout. That one names the taker toma04 instead of toma4, has no tpCTe, and writes the event's
// date without an offset.
TEST_F(StateTimeZones, EpecTakerAndOlderLayout) {
  for (const char* versao : {"4.00", ""}) {
    TEventoCTe request;
    request.Versao = versao;
    TInfEvento& e = NewEvent(request, teEPEC);
    TDetEvento& d = e.detEvento;
    d.xJust = "Falha na comunicacao com a SEFAZ";
    d.vICMS = Currency::FromInt(12);
    d.vTPrest = Currency::FromInt(100);
    d.vCarga = Currency::FromInt(1000);
    d.UF = "SP";
    d.IE = "ISENTO";
    d.UFIni = "SP";
    d.UFFim = "RJ";
    d.dhEmi = e.dhEvento;
    request.GerarXML();
    const std::string& xml = request.Gerador.ArquivoFormatoXML;
    const bool old = std::string(versao).empty();
    EXPECT_NE(xml.find(old ? "<toma04>" : "<toma4>"), std::string::npos) << versao;
    EXPECT_NE(xml.find("<IE>ISENTO</IE>"), std::string::npos);
    // The key is of state 35, yet the EPEC is addressed to 43, the authoriser that serves it. This
    // holds in both layouts.
    EXPECT_NE(xml.find("<cOrgao>43</cOrgao>"), std::string::npos);
    // Compares two booleans: tpCTe has to be absent exactly when the layout is the older one.
    EXPECT_EQ(xml.find("<tpCTe>") == std::string::npos, old);
    EXPECT_NE(xml.find(old ? "<dhEvento>2024-01-15T10:30:00</dhEvento>" : "2024-01-15T10:30:00-03:00"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<vICMS>12.00</vICMS><vTPrest>100.00</vTPrest>"), std::string::npos);
  }
}

// A type with no layout of its own is no error for the generator: detEvento is still written with
// its version, as an opening and a closing tag around nothing.
TEST(CTeEventRequest, TypeWithoutLayoutWritesAnEmptyDetail) {
  TEventoCTe request;
  request.Versao = "4.00";
  NewEvent(request, teEncerramento);
  request.GerarXML();
  EXPECT_NE(request.Gerador.ArquivoFormatoXML.find("<detEvento versaoEvento=\"4.00\"></detEvento>"), std::string::npos)
      << request.Gerador.ArquivoFormatoXML;
}

// A processed event holds two infEvento elements, the one sent and the one the authority answered
// with. Both carry a cOrgao, a key, a type and an nProt, so a reader has to keep them apart. The
// protocols differ in the last digit: 1 is the CT-e's, 2 is the event's own registration.
constexpr char kProcessedEvent[] =
    R"(<procEventoCTe versao="4.00" xmlns="http://www.portalfiscal.inf.br/cte"><eventoCTe versao="4.00">)"
    R"(<infEvento Id="ID1101803524011234567800019557001000000001100000001601"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>)"
    R"(<CNPJ>12345678000195</CNPJ><chCTe>35240112345678000195570010000000011000000016</chCTe>)"
    R"(<dhEvento>2024-01-15T10:30:00-03:00</dhEvento><tpEvento>110180</tpEvento><nSeqEvento>1</nSeqEvento>)"
    R"(<detEvento versaoEvento="4.00"><evCECTe><descEvento>Comprovante de Entrega do CT-e</descEvento>)"
    R"(<nProt>135240000000001</nProt><nDoc>12345678901</nDoc><xNome>Ana &amp; Bia</xNome>)"
    R"(<infEntrega><chNFe>35240112345678000195550010000000011000000019</chNFe></infEntrega>)"
    R"(<infEntrega><chNFe>35240112345678000195550010000000021000000024</chNFe></infEntrega>)"
    R"(</evCECTe></detEvento></infEvento><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"
    R"(<Reference URI="#ID110180"><DigestValue>abc=</DigestValue></Reference></SignedInfo>)"
    R"(<SignatureValue>sig=</SignatureValue><KeyInfo><X509Data><X509Certificate>cert</X509Certificate>)"
    R"(</X509Data></KeyInfo></Signature></eventoCTe><retEventoCTe versao="4.00"><infEvento Id="ID135">)"
    R"(<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>)"
    R"(<xMotivo>Evento registrado e vinculado a CT-e</xMotivo>)"
    R"(<chCTe>35240112345678000195570010000000011000000016</chCTe><tpEvento>110180</tpEvento>)"
    R"(<nSeqEvento>1</nSeqEvento><dhRegEvento>2024-01-15T10:31:00-03:00</dhRegEvento>)"
    R"(<nProt>135240000000002</nProt></infEvento></retEventoCTe></procEventoCTe>)";

TEST(CTeEventReply, ReadsAProcessedEventBack) {
  TEventoCTe request;
  ASSERT_TRUE(request.LerXMLFromString(kProcessedEvent));
  // Asserted rather than expected, because the lines below index the collection.
  ASSERT_EQ(request.Evento.Count(), 1);
  const TInfEventoCollectionItem& item = request.Evento[0];
  EXPECT_EQ(item.InfEvento.tpEvento, teComprEntrega);
  EXPECT_EQ(item.InfEvento.tpAmb, taHomologacao);
  EXPECT_EQ(item.InfEvento.detEvento.xNome, "Ana & Bia");
  ASSERT_EQ(item.InfEvento.detEvento.infEntrega.Count(), 2);
  // The second delivery is checked, so a reader that keeps overwriting one entry would be noticed.
  EXPECT_EQ(item.InfEvento.detEvento.infEntrega[1].chNFe, "35240112345678000195550010000000021000000024");
  EXPECT_EQ(item.signature.DigestValue, "abc=");
  EXPECT_EQ(item.signature.URI, "#ID110180");
  EXPECT_EQ(item.RetInfEvento.cStat, 135);
  // Ends in 2, the number from the authority's answer; the one ending in 1 belongs to the event as
  // sent.
  EXPECT_EQ(item.RetInfEvento.nProt, "135240000000002");
  // The XML read has no xCondUso, and the conditions text is there all the same, at its full
  // length.
  EXPECT_EQ(item.InfEvento.detEvento.xCondUso().size(), 572u);
}

// The answer's type as written: a code the CT-e does not know, and an element without a value, still state a type;
// only an answer without the element states none.
TEST(CTeEventReply, AnAnswersTypeIsReadAsWritten) {
  const struct {
    const char* reason;
    const char* type;  // what infEvento holds after cStat
    std::optional<std::string> stated;
    TkfnTpEvento mapped;
  } cases[] = {
      {"a known code", "<tpEvento>110111</tpEvento>", "110111", teCancelamento},
      {"a code of no layout, with blanks and a prefix", "<r:tpEvento> 999999 </r:tpEvento>", "999999", teNaoMapeado},
      {"a code of the MDF-e only", "<tpEvento>110112</tpEvento>", "110112", teNaoMapeado},
      {"an empty element", "<tpEvento/>", "", teNaoMapeado},
      {"an element without a value", "<tpEvento></tpEvento>", "", teNaoMapeado},
      {"no element", "", std::nullopt, teNaoMapeado},
  };
  for (const auto& c : cases) {
    TRetEventoCTe reply;
    // The prefix r is declared on the root, so the row that writes r:tpEvento is well-formed XML.
    // nSeqEvento follows in every row, so the type is never the last element.
    reply.Leitor.SetArquivo(
        std::string(R"(<retEventoCTe xmlns:r="urn:r" versao="4.00"><infEvento><cStat>135</cStat>)") + c.type +
        "<nSeqEvento>1</nSeqEvento></infEvento></retEventoCTe>");
    ASSERT_TRUE(reply.LerXml()) << c.reason;
    // An engaged optional with an empty string is not equal to nullopt, which is how an empty
    // element is told from a missing one. The mapped type below cannot tell them apart: both give
    // teNaoMapeado.
    EXPECT_EQ(reply.retEvento[0].RetInfEvento.tpEventoInformado, c.stated) << c.reason;
    EXPECT_EQ(reply.retEvento[0].RetInfEvento.tpEvento, c.mapped) << c.reason;
  }
}

// The result and the number of items are separate answers: a lone event is recognised, so LerXml
// gives true, yet it has no reply items. The status comes from the infEvento items, not from the
// root: 999 directly under retEventoCTe leaves cStat at 0.
TEST(CTeEventReply, ReplyItems) {
  struct Case {
    const char* reason;
    const char* text;
    bool result;
    int items;
    int cStat;
  } cases[] = {
      {"the reader keeps the last item's status",
       R"(<retEventoCTe versao="4.00"><infEvento><cStat>135</cStat></infEvento>)"
       R"(<infEvento><cStat>136</cStat></infEvento></retEventoCTe>)",
       true, 2, 136},
      {"a reply without infEvento gets one empty item",
       R"(<retEventoCTe versao="4.00"><cStat>999</cStat></retEventoCTe>)", true, 1, 0},
      {"an event alone has no reply items",
       R"(<eventoCTe versao="4.00"><infEvento Id="ID1"><tpEvento>110111</tpEvento></infEvento></eventoCTe>)", true, 0,
       0},
      {"nothing known", "<html><body>Service Unavailable</body></html>", false, 0, 0},
  };
  for (const Case& c : cases) {
    TRetEventoCTe reply;
    reply.Leitor.SetArquivo(c.text);
    EXPECT_EQ(reply.LerXml(), c.result) << c.reason;
    EXPECT_EQ(reply.retEvento.Count(), c.items) << c.reason;
    EXPECT_EQ(reply.cStat, c.cStat) << c.reason;
  }
}

// The type passed in decides the form of the name, not the type of the event held, which is a
// cancellation here. A letter is named after the batch, 42, and an EPEC after the key of the
// event; teGTV has no name and throws.
TEST(CTeEventRequest, FileNames) {
  TEventoCTe request;
  request.idLote = 42;
  NewEvent(request, teCancelamento);
  EXPECT_EQ(request.ObterNomeArquivo(teCCe), "42-cce.xml");
  EXPECT_EQ(request.ObterNomeArquivo(teEPEC), std::string(kKeySP) + "-ped-epec.xml");
  EXPECT_THROW(request.ObterNomeArquivo(teGTV), EventoCTeException);
}

}  // namespace
}  // namespace tarvo::cte
