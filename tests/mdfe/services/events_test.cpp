// The event request's XML and the reader of the authoriser's answers.
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "foundation/xml/escape.h"
#include "mdfe/document/manifests.h"
#include "mdfe/services/event_model.h"
#include "mdfe/services/event_reply.h"

namespace tarvo::mdfe {
namespace {

// A key of series 920, the series of issuers without a CNPJ.
constexpr char kSeries920Key[] = "35240500012345678909589200000000011000000016";

// The test never sets the Id, the organ or the kind of author field: GerarXML derives them from
// the type, the key, the author and the sequence. For sequence 1 the Id is ID, 110112, the 44
// digits and 01.
TEST(EventRequest, IdAuthorAndOrganFollowTheKey) {
  // The sequence takes two digits until it reaches 99, which is written 099. In the third case the
  // key has 920 at digits 23 to 25, and the author 00012345678909 loses its three leading zeros to
  // become the CPF 12345678909. An author of 13 digits fits neither field, so none is written.
  struct Case {
    const char* reason;
    const char* key;
    const char* author;
    int sequence;
    const char* id_tail;       // what follows "ID110112" and the key
    const char* author_field;  // written, or "" for none
  } cases[] = {
      {"a CNPJ", test::kMdfeKey, test::kIssuerCnpj, 1, "01", "<CNPJ>11222333000181</CNPJ>"},
      {"three digits from 99 on", test::kMdfeKey, test::kIssuerCnpj, 99, "099", "<CNPJ>11222333000181</CNPJ>"},
      {"a CPF held as 14 digits in series 920", kSeries920Key, "00012345678909", 1, "01", "<CPF>12345678909</CPF>"},
      {"13 digits are neither", test::kMdfeKey, "1234567890123", 1, "01", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TEventoMDFe request;
    request.Versao = "3.00";
    TInfEvento& evento = request.Evento.New().InfEvento;
    evento.tpEvento = teEncerramento;
    evento.chMDFe = c.key;
    evento.CNPJCPF = c.author;
    evento.nSeqEvento = c.sequence;
    evento.dhEvento = DateTime::Encode(2024, 5, 10, 14, 30, 0);
    // Generation writes back into the event as well as into the generator's text, so evento.Id has
    // its value from here on and not before.
    request.GerarXML();
    const std::string& xml = request.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(evento.Id, std::string("ID110112") + c.key + c.id_tail);
    // The organ is the state code that opens the key, 35 in kSeries920Key.
    EXPECT_NE(xml.find("<cOrgao>" + std::string(c.key).substr(0, 2) + "</cOrgao>"), std::string::npos);
    // An empty author_field begins with the terminating zero, so that case goes to the branch that
    // wants neither element.
    if (*c.author_field) {
      EXPECT_NE(xml.find(c.author_field), std::string::npos) << xml;
    } else {
      EXPECT_EQ(xml.find("<CPF>"), std::string::npos);
      EXPECT_EQ(xml.find("<CNPJ>"), std::string::npos);
    }
    // Layout 3.00 gives the moment with an offset.
    EXPECT_TRUE(std::regex_search(xml, std::regex("<dhEvento>2024-05-10T14:30:00[-+]\\d\\d:\\d\\d</dhEvento>"))) << xml;
  }
}

// One request is generated three times with nothing but tpEvento changed. The detail holds data
// for several types at once, so each check shows that a type writes its own fields and leaves the
// others' out.
TEST(EventRequest, EachTypeWritesItsOwnDetail) {
  TEventoMDFe request;
  request.Versao = "3.00";
  TInfEvento& evento = request.Evento.New().InfEvento;
  evento.chMDFe = test::kMdfeKey;
  evento.CNPJCPF = test::kIssuerCnpj;
  evento.nSeqEvento = 1;
  TDetEvento& det = evento.detEvento;
  det.nProt = "941000000000001";
  det.xJust = "Justificativa com mais de quinze letras";
  TinfPagCollectionItem& first = det.infPag.New();
  first.CNPJCPF = test::kOtherCnpj;
  // Both a PIX key and a bank code are filled in, which makes the generator choose between them.
  first.infBanc.PIX = "chave-pix";
  first.infBanc.codBanco = "001";
  // A second payment under another CNPJ tells a type that writes one payment from a type that
  // writes the whole list. The reference first is not used after this call.
  det.infPag.New().CNPJCPF = test::kThirdCnpj;

  evento.tpEvento = teCancelamento;
  request.GerarXML();
  EXPECT_NE(request.Gerador.ArquivoFormatoXML.find("<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>"),
            std::string::npos);
  // The payments are filled in, yet a cancellation must not carry them.
  EXPECT_EQ(request.Gerador.ArquivoFormatoXML.find("infPag"), std::string::npos);

  evento.tpEvento = teAlteracaoPagtoServMDFe;
  request.GerarXML();
  // A reference to the generator's own text, not a copy, so the checks on it have to come before
  // the next GerarXML.
  const std::string& change = request.Gerador.ArquivoFormatoXML;
  EXPECT_NE(change.find(test::kOtherCnpj), std::string::npos);
  EXPECT_EQ(change.find(test::kThirdCnpj), std::string::npos) << "only the first payment";
  EXPECT_NE(change.find("<PIX>chave-pix</PIX>"), std::string::npos);
  EXPECT_EQ(change.find("codBanco"), std::string::npos) << "PIX excludes the bank";

  evento.tpEvento = tePagamentoOperacao;
  request.GerarXML();
  EXPECT_NE(request.Gerador.ArquivoFormatoXML.find(test::kThirdCnpj), std::string::npos) << "every payment";
  // The lookup gives a pointer to the type's entry, and null for a type that has no detail here,
  // so callers have to test it before use.
  EXPECT_EQ(FindEventDetail(tePagamentoOperacao)->schema, schevPagtoOperMDFe);
  EXPECT_EQ(FindEventDetail(teCCe), nullptr);
}

// The driver included takes the schema's bounds on the name: two characters at least.
TEST(EventRequest, TheDriversNameTakesTheSchemasBounds) {
  const struct {
    const char* name;
    bool clean;
  } cases[] = {{"J", false}, {"JO", true}};
  // A name out of bounds does not stop GerarXML: it leaves an entry in ListaDeAlertas. The other
  // fields are the same in both rows, so the length of the name alone decides whether the list
  // stays empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEventoMDFe request;
    request.Versao = "3.00";
    TInfEvento& evento = request.Evento.New().InfEvento;
    evento.tpEvento = teInclusaoCondutor;
    evento.chMDFe = test::kMdfeKey;
    evento.CNPJCPF = test::kIssuerCnpj;
    evento.nSeqEvento = 1;
    evento.detEvento.xNome = c.name;
    evento.detEvento.CPF = "12345678909";
    request.GerarXML();
    EXPECT_EQ(request.Gerador.ListaDeAlertas.empty(), c.clean);
  }
}

TEST(EventReply, ReadsAnswersAndEchoedEvents) {
  // The answer's type is 110111 and the echoed event's is 110116, so the checks below can tell
  // which of the two a value was read from.
  const std::string answer =
      R"(<infEvento Id="ID941"><tpAmb>2</tpAmb><verAplic>A</verAplic><cOrgao>41</cOrgao><cStat>135</cStat>)"
      R"(<xMotivo>Evento registrado &amp; vinculado</xMotivo><chMDFe>)" +
      std::string(test::kMdfeKey) +
      R"(</chMDFe><tpEvento>110111</tpEvento><nProt>941000000000002</nProt>)"
      R"(</infEvento>)";
  const std::string echoed =
      R"(<eventoMDFe versao="3.00"><infEvento Id="ID11011141"><cOrgao>41</cOrgao><tpAmb>2</tpAmb>)"
      R"(<CPF>12345678909</CPF><chMDFe>K</chMDFe><tpEvento>110116</tpEvento><nSeqEvento>1</nSeqEvento>)"
      R"(<detEvento versaoEvento="3.00"><evPagtoOperMDFe><descEvento>Pagamento</descEvento>)"
      R"(<infViagens><qtdViagens>00001</qtdViagens><nroViagem>00001</nroViagem></infViagens>)"
      R"(<infPag><CNPJ>44555666000181</CNPJ><vContrato>10.00</vContrato><indPag>0</indPag>)"
      R"(<infBanc><PIX>p</PIX></infBanc></infPag></evPagtoOperMDFe></detEvento></infEvento>)"
      R"(<Signature><SignedInfo><Reference URI="#ID11011141"/></SignedInfo></Signature></eventoMDFe>)";
  // A retEventoMDFe without content still counts as one answer, with cStat 0, whereas an echoed
  // event alone is read successfully and adds no answer. LerXml gives false only in the row that
  // has neither.
  struct Case {
    const char* reason;
    std::string xml;
    bool result;
    int answers;
    int cStat;
  } cases[] = {
      {"one answer", R"(<retEventoMDFe versao="3.00">)" + answer + "</retEventoMDFe>", true, 1, 135},
      {"a root without answers", R"(<retEventoMDFe versao="3.00"></retEventoMDFe>)", true, 1, 0},
      {"an echoed event alone", echoed, true, 0, 0},
      {"neither", "<outro/>", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TRetEventoMDFe reader;
    reader.Leitor.SetArquivo(TextForReader(c.xml));
    EXPECT_EQ(reader.LerXml(), c.result);
    EXPECT_EQ(reader.retEvento.Count(), c.answers);
    EXPECT_EQ(reader.cStat, c.cStat);
    // Of these rows, just the first has a status. Its stored XML is the infEvento element itself,
    // without the retEventoMDFe around it.
    if (c.cStat != 0) {
      EXPECT_EQ(reader.retEvento[0].RetInfEvento.XML, answer) << "a reply: the answer as it came";
    }
  }

  TRetEventoMDFe reader;
  // Both parts in one document: the answer goes to retEvento and the event to InfEvento, so
  // neither may overwrite the other.
  const std::string both =
      "<procEventoMDFe>" + echoed + "<retEventoMDFe>" + answer + "</retEventoMDFe></procEventoMDFe>";
  reader.Leitor.SetArquivo(TextForReader(both));
  ASSERT_TRUE(reader.LerXml());
  EXPECT_EQ(reader.xMotivo, "Evento registrado & vinculado") << "unescaped once";
  // Read from a processed event, the answer stands for that whole document, with the namespace it is read in.
  EXPECT_EQ(reader.retEvento[0].RetInfEvento.XML, R"(<procEventoMDFe xmlns="http://www.portalfiscal.inf.br/mdfe">)" +
                                                      echoed + "<retEventoMDFe>" + answer +
                                                      "</retEventoMDFe></procEventoMDFe>");
  EXPECT_EQ(reader.retEvento[0].RetInfEvento.tpEvento, teCancelamento);
  // The author is infEvento's CPF, not the payee's CNPJ inside the detail.
  EXPECT_EQ(reader.InfEvento.CNPJCPF, "12345678909");
  EXPECT_EQ(reader.InfEvento.tpEvento, tePagamentoOperacao);
  ASSERT_EQ(reader.InfEvento.detEvento.infPag.Count(), 1);
  EXPECT_EQ(reader.InfEvento.detEvento.infPag[0].CNPJCPF, test::kOtherCnpj);
  // The text 00001 is read as a number, so the leading zeros are gone.
  EXPECT_EQ(reader.InfEvento.detEvento.infViagens.qtdViagens, 1);
  EXPECT_EQ(reader.signature.URI, "#ID11011141");
}

// The answer's type as written: a code the MDF-e does not know, and an element without a value, still state a type;
// only an answer without the element states none.
TEST(MDFeEventReply, AnAnswersTypeIsReadAsWritten) {
  // Two results are kept apart: stated is the text as sent, mapped is the enumeration. An empty
  // string means that the element was there without a value, nullopt that it was not there, and
  // both map to teNaoMapeado.
  const struct {
    const char* reason;
    const char* type;  // what infEvento holds after cStat
    std::optional<std::string> stated;
    TkfnTpEvento mapped;
  } cases[] = {
      {"a known code", "<tpEvento>110112</tpEvento>", "110112", teEncerramento},
      {"a code of no layout, with blanks and a prefix", "<r:tpEvento> 999999 </r:tpEvento>", "999999", teNaoMapeado},
      {"a code of the CT-e only", "<tpEvento>110110</tpEvento>", "110110", teNaoMapeado},
      {"an empty element", "<tpEvento/>", "", teNaoMapeado},
      {"an element without a value", "<tpEvento></tpEvento>", "", teNaoMapeado},
      {"no element", "", std::nullopt, teNaoMapeado},
  };
  for (const auto& c : cases) {
    TRetEventoMDFe reply;
    // The root declares the prefix r so that the prefixed row is well-formed. The nSeqEvento after
    // the type is there in every row, so a missing type leaves its neighbour in place.
    reply.Leitor.SetArquivo(
        TextForReader(std::string(R"(<retEventoMDFe xmlns:r="urn:r" versao="3.00"><infEvento><cStat>135</cStat>)") +
                      c.type + "<nSeqEvento>1</nSeqEvento></infEvento></retEventoMDFe>"));
    ASSERT_TRUE(reply.LerXml()) << c.reason;
    // The blanks around 999999 are trimmed and the prefix is ignored, but the unknown code is
    // still kept as text.
    EXPECT_EQ(reply.retEvento[0].RetInfEvento.tpEventoInformado, c.stated) << c.reason;
    EXPECT_EQ(reply.retEvento[0].RetInfEvento.tpEvento, c.mapped) << c.reason;
  }
}

}  // namespace
}  // namespace tarvo::mdfe
