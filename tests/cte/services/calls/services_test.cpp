// The CT-e services after the authorisation, against the loopback authoriser: query, events, the layout 3.00 lot
// with its receipt, voiding, registry, distribution and the generic send.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cte/services/calls/calls.h"
#include "cte/services/calls/loopback.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "foundation/compression/compression.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "platform/base64.h"
#include "platform/clock.h"
#include "support/authorised_documents.h"
#include "support/distributed_items.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

using tarvo::test::Authoriser;

// The NF-e key that the delivery proof names. Digits 21 and 22, the model, are 55 here, where the
// CT-e keys written in this file have 57.
constexpr char kChaveNFeEntregue[] = "35261283746501000149550010000123451102938479";

// Appends an event to the component's list and returns a reference to the entry itself, so a test
// fills in the details in place. The key is not set here: the component has one authorised
// document loaded, and the registered events carry that document's key, as the file names in the
// download tests show. A type and sequence already registered for the document are refused, which
// is why second letters pass 2.
TInfEvento& NewEvent(TZarqCTe& c, TkfnTpEvento tipo, int sequencia = 1) {
  TInfEvento& e = c.EventoCTe().Evento.New().InfEvento;
  e.tpEvento = tipo;
  e.nSeqEvento = sequencia;
  e.dhEvento = DateTime::Now();
  return e;
}

// Every test starts with one authorised CT-e in the component and its key at hand, so an event has
// a document to refer to. Authoriser and component are new for each test, hence the sequence
// numbers start again at 1.
class CTeServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // doc points into the component's list and must not be used after that list is cleared; key is
    // a copy and stays. When the sending fails here, the test body is not run.
    doc = &t.AddDocument(kRodo400);
    ASSERT_TRUE(t.component.Enviar("1", false, true));
    key = doc->NumID();
  }

  // Sends the component's event list, then empties it.
  bool SendEvents() {
    // Clearing the list also discards the events' replies, so a test that uses this helper reads
    // its results from EnvEvento, such as ProcEventos. One that needs RetInfEvento calls
    // EnviarEvento and clears the list itself.
    const bool sent = t.component.EnviarEvento(++lote);
    t.component.EventoCTe().Evento.Clear();
    return sent;
  }

  // The order of these members matters: the component is built with the authoriser's addresses, so
  // the authoriser comes before it and is destroyed after it.
  Authoriser authoriser;
  LoopbackComponent t{authoriser};
  Conhecimento* doc = nullptr;
  std::string key;
  std::int64_t lote = 0;
};

TEST_F(CTeServices, EventsOfEveryKindAreRegisteredAndSavedAsProcessedEvents) {
  TZarqCTe& c = t.component;
  TCTeEnvEvento& envio = c.WebServices().EnvEvento();
  // Each row fills one event through a lambda without captures, which converts to the plain
  // function pointer. The row sets the type itself, over the teCCe that NewEvent put in, so the
  // type is read from the event after fill.
  struct Case {
    const char* reason;
    void (*fill)(TInfEvento&);
  } cases[] = {
      {"a correction letter",
       [](TInfEvento& e) {
         e.tpEvento = teCCe;
         e.detEvento.infCorrecao.New() = {"compl", "xObs", "Entregar na portaria", 0};
       }},
      {"a service disagreement",
       [](TInfEvento& e) {
         e.tpEvento = tePrestDesacordo;
         e.detEvento.xOBS = "Servico prestado em desacordo com o contratado";
       }},
      {"a delivery proof",
       [](TInfEvento& e) {
         e.tpEvento = teComprEntrega;
         e.detEvento.UF = "SP";
         e.detEvento.nProt = "135000000000001";
         e.detEvento.dhEntrega = DateTime::Now();
         e.detEvento.nDoc = "12345678901";
         e.detEvento.xNome = "Recebedor da Carga";
         e.detEvento.latitude = -23.55;
         e.detEvento.longitude = -46.63;
         e.detEvento.hashEntrega = "MTIzNDU2Nzg5MDEyMzQ1Njc4OTA=";
         e.detEvento.dhHashEntrega = DateTime::Now();
         e.detEvento.infEntrega.New().chNFe = kChaveNFeEntregue;
       }},
      {"a multimodal registration",
       [](TInfEvento& e) {
         e.tpEvento = teMultiModal;
         e.detEvento.xRegistro = "Registro do multimodal numero 1";
       }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.reason);
    TInfEvento& e = NewEvent(c, teCCe);
    row.fill(e);
    const TkfnTpEvento tipo = e.tpEvento;
    if (tipo == teCCe) e.detEvento.SetxCondUso({});
    ASSERT_TRUE(c.EnviarEvento(++lote)) << envio.Msg;
    EXPECT_EQ(envio.cStat, 135);
    // The reply is attached to the event that was sent, which is still in the list because this
    // loop calls EnviarEvento directly and clears the list at its end.
    const TRetInfEvento& ret = c.EventoCTe().Evento[0].RetInfEvento;
    EXPECT_EQ(ret.nProt.size(), 15u);
    ASSERT_FALSE(ret.NomeArquivo.empty());
    const std::string saved = tarvo::test::ReadBytes(ret.NomeArquivo);
    EXPECT_EQ(tarvo::test::SchemaErrors(saved, "CTe/procEventoCTe_v4.00.xsd"), "");
    EXPECT_EQ(XmlsecErrors(saved).find("FAIL"), std::string::npos);
    // One entry after each of the four sendings shows that ProcEventos holds the last batch and
    // does not grow from one to the next.
    ASSERT_EQ(envio.ProcEventos.size(), 1u);
    EXPECT_NE(authoriser.LastRequest().body.find("<soap12:Header><cteCabecMsg"), std::string::npos)
        << "events keep their SOAP header in layout 4.00";
    c.EventoCTe().Evento.Clear();
  }

  // Only the first event of a list is sent, and its own detail schema judges it, whatever the others are.
  NewEvent(c, teCCe, 2).detEvento.infCorrecao.New() = {"compl", "xObs", "Segunda correcao", 0};
  NewEvent(c, tePrestDesacordo, 2).detEvento.xOBS = "Servico prestado em desacordo com o contratado";
  ASSERT_TRUE(c.EnviarEvento(++lote)) << envio.Msg;
  EXPECT_NE(envio.DadosMsg.find("<evCCeCTe>"), std::string::npos);
  EXPECT_EQ(envio.DadosMsg.find("evPrestDesacordo"), std::string::npos);
  c.EventoCTe().Evento.Clear();

  // The same type and sequence again is refused, with the authoriser's reason.
  NewEvent(c, teMultiModal).detEvento.xRegistro = "Registro do multimodal numero 1";
  try {
    c.EnviarEvento(++lote);
    ADD_FAILURE() << "the duplicate event was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade de evento"), std::string::npos) << e.what();
  }
}

TEST_F(CTeServices, CancellationShowsInTheQueryAndTheAuthorisationStays) {
  TZarqCTe& c = t.component;
  // Taken before the cancellation, which gets a protocol number of its own; the comparisons below
  // need the old one.
  const std::string autorizacao = doc->CTe().procCTe.nProt;
  ASSERT_TRUE(c.Cancelamento("Cancelado por erro na emissao do documento"));

  TCTeConsulta& consulta = c.WebServices().Consulta();
  consulta.SetCTeChave(key);
  ASSERT_TRUE(consulta.Executar());
  // 101 is the status of a cancelled CT-e, where 100 would be an authorised one. The reply also
  // lists the cancellation among its events.
  EXPECT_EQ(consulta.cStat, 101);
  ASSERT_EQ(consulta.procEventoCTe.Count(), 1);
  EXPECT_EQ(consulta.procEventoCTe[0].RetEventoCTe.InfEvento.tpEvento, teCancelamento);
  // The query's own protocol is the cancellation's; the document keeps its authorisation.
  EXPECT_NE(consulta.Protocolo, autorizacao);
  EXPECT_EQ(doc->CTe().procCTe.nProt, autorizacao);

  // A second cancellation is refused by the authoriser, whose reason is the message.
  try {
    c.Cancelamento("Cancelado por erro na emissao do documento");
    ADD_FAILURE() << "the second cancellation was accepted";
  } catch (const std::exception& e) {
    // The message must be the authority's reason and nothing more. The next check is needed with
    // it, since two empty texts would also be equal.
    EXPECT_EQ(std::string(e.what()), c.WebServices().EnvEvento().EventoRetorno.xMotivo);
    EXPECT_NE(std::string(e.what()), "");
  }
}

TEST_F(CTeServices, ACancellationThatFailsBeforeAnyReplyKeepsItsMessage) {
  // It is the schema check that finds the text too short, so the test needs the national schemas.
  if (tarvo::test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not look inside an event";
  try {
    t.component.Cancelamento("Curta demais");  // shorter than the layout allows
    ADD_FAILURE() << "a short justification was sent";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("xJust"), std::string::npos) << e.what();
  }
  // The last request the authoriser saw is still the authorisation made in SetUp, so a
  // cancellation in its body would mean that the event had gone out.
  EXPECT_EQ(authoriser.LastRequest().body.find("evCancCTe"), std::string::npos) << "nothing was sent";
}

// Another authority's system writes its event reply with a namespace prefix, in an envelope with prefixes of its
// own: the processed event is stored well-formed, valid, and with the event's signature holding.
TEST_F(CTeServices, AnEventReplyWithANamespacePrefixIsStoredSound) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Entregar na portaria", 0};
  // Two other prefixes stand around the answer: env for the envelope and w for the result element.
  // The r of the answer's names is declared on retEventoCTe itself, so that element can be cut out
  // and stored without the envelope and still be well-formed.
  const std::string reply =
      R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body>)"
      R"(<w:cteRecepcaoEventoResult xmlns:w="http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4">)"
      R"(<r:retEventoCTe xmlns:r="http://www.portalfiscal.inf.br/cte" versao="4.00"><r:infEvento>)"
      R"(<r:tpAmb>2</r:tpAmb><r:verAplic>SP-CTe-2026</r:verAplic><r:cOrgao>35</r:cOrgao><r:cStat>135</r:cStat>)"
      R"(<r:xMotivo>Evento registrado e vinculado a CT-e</r:xMotivo><r:chCTe>)" +
      key +
      R"(</r:chCTe><r:tpEvento>110110</r:tpEvento><r:xEvento>Carta de Correcao</r:xEvento>)"
      R"(<r:nSeqEvento>1</r:nSeqEvento><r:dhRegEvento>2026-12-01T11:00:00-04:00</r:dhRegEvento>)"
      R"(<r:nProt>135260000099999</r:nProt></r:infEvento></r:retEventoCTe></w:cteRecepcaoEventoResult>)"
      R"(</env:Body></env:Envelope>)";
  // A queued step takes the place of the authoriser's own answer, so it must be queued before the
  // sending.
  authoriser.Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  ASSERT_TRUE(c.EnviarEvento(++lote)) << c.WebServices().EnvEvento().Msg;
  const TRetInfEvento& ret = c.EventoCTe().Evento[0].RetInfEvento;
  EXPECT_EQ(ret.nProt, "135260000099999");
  ASSERT_FALSE(ret.NomeArquivo.empty());
  const std::string saved = tarvo::test::ReadBytes(ret.NomeArquivo);
  EXPECT_EQ(tarvo::test::SchemaErrors(saved, "CTe/procEventoCTe_v4.00.xsd"), "") << saved;
  // Both the prefix and the -04:00 offset are looked for, as either could be lost if the answer
  // were read into fields and written out again.
  EXPECT_NE(saved.find("<r:dhRegEvento>2026-12-01T11:00:00-04:00</r:dhRegEvento>"), std::string::npos)
      << "the authority's answer is kept as it came";
  const tarvo::test::TempDir dir;
  // The answer has no signature here, so the one in the file is the event's. The id-attr option
  // names the attribute that holds the identifier: the XML comes without a DTD to say so, and the
  // reference inside the signature could not be resolved otherwise.
  const tarvo::test::ToolResult verified =
      tarvo::test::RunTool({"xmlsec1", "--verify", "--trusted-pem", tarvo::test::TestPki::Get().CaFile(),
                            "--id-attr:Id", std::string(kNamespaceCTe) + ":infEvento", dir.Write("event.xml", saved)});
  EXPECT_EQ(verified.status, 0) << verified.err << saved;
}

// xmlsec1's verdict on the signature that `xpath` reaches, of the element `signed_element`; empty when it holds.
std::string SignatureErrorsAt(const std::string& xml, const std::string& signed_element, const std::string& xpath) {
  const tarvo::test::TempDir dir;
  const tarvo::test::ToolResult verified = tarvo::test::RunTool(
      {"xmlsec1", "--verify", "--trusted-pem", tarvo::test::TestPki::Get().CaFile(), "--id-attr:Id",
       std::string(kNamespaceCTe) + ":" + signed_element, "--node-xpath", xpath, dir.Write("signed.xml", xml)});
  return verified.status == 0 ? std::string() : verified.err + verified.out;
}

// The authority's message `xml`, its element `signed_element` signed as the authority signs it.
std::string SignedByTheAuthority(const std::string& xml, const std::string& signed_element) {
  const tarvo::test::TempDir dir;
  const tarvo::test::TestCertificate& authority = tarvo::test::TestPki::Get().Issuer();
  const tarvo::test::ToolResult signing =
      tarvo::test::RunTool({"xmlsec1", "--sign", "--privkey-pem", authority.key_file + "," + authority.pem_file,
                            "--id-attr:Id", std::string(kNamespaceCTe) + ":" + signed_element, "--output",
                            dir.File("signed.xml"), dir.Write("template.xml", xml)});
  EXPECT_EQ(signing.status, 0) << signing.err;
  return RemoverDeclaracaoXML(tarvo::test::ReadBytes(dir.File("signed.xml")));
}

// The authority may sign its answer to an event: the processed event keeps that signature, and it still holds
// there, whether the answer is written in the default namespace or with a prefix of its own.
TEST_F(CTeServices, TheAuthoritysSignatureOfAnEventReplyIsKept) {
  const struct {
    const char* reason;
    const char* prefix;  // of the answer's names
    const char* envelope;
  } cases[] = {
      {"the default namespace, in a SOAP 1.1 envelope", "", "http://schemas.xmlsoap.org/soap/envelope/"},
      {"a prefix the answer declares, in a SOAP 1.2 envelope", "r:", "http://www.w3.org/2003/05/soap-envelope"},
  };
  TZarqCTe& c = t.component;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    // lote still counts the batches sent before this one, so the two passes use sequences 1 and 2,
    // and the answer's Id ends in 0 and then in 1.
    NewEvent(c, teCCe, static_cast<int>(lote) + 1).detEvento.infCorrecao.New() = {"compl", "xObs", "Portaria", 0};
    const std::string p = row.prefix;
    const std::string id = "ID13526000009999" + std::to_string(lote);
    // With an empty prefix the names stand bare and the root declares xmlns; with r: they read
    // r:infEvento and the root declares xmlns:r. The signature follows infEvento as its sibling,
    // so it is not part of what it signs.
    const std::string answer =
        "<" + p + "retEventoCTe xmlns" + (p.empty() ? "" : ":r") +
        "=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><" + p + "infEvento Id=\"" + id + "\"><" + p +
        "tpAmb>2</" + p + "tpAmb><" + p + "verAplic>SP-CTe-2026</" + p + "verAplic><" + p + "cOrgao>35</" + p +
        "cOrgao><" + p + "cStat>135</" + p + "cStat><" + p + "xMotivo>Evento registrado e vinculado a CT-e</" + p +
        "xMotivo><" + p + "chCTe>" + key + "</" + p + "chCTe><" + p + "tpEvento>110110</" + p + "tpEvento><" + p +
        "dhRegEvento>2026-12-01T11:00:00-02:00</" + p + "dhRegEvento><" + p + "nProt>135260000099999</" + p +
        "nProt></" + p + "infEvento>" + SignatureElement(id, true) + "</" + p + "retEventoCTe>";
    // The answer is signed alone and put in the envelope afterwards, so the signature was made
    // without the envelope's declarations in scope. The stored event has to give the answer a
    // place where the signed form is still the same.
    const std::string reply =
        "<s:Envelope xmlns:s=\"" + std::string(row.envelope) +
        "\"><s:Body><cteRecepcaoEventoResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4\">" +
        SignedByTheAuthority(answer, "infEvento") + "</cteRecepcaoEventoResult></s:Body></s:Envelope>";
    authoriser.Then({.status = 200, .body = reply, .headers = {"Content-Type: text/xml; charset=utf-8"}});
    ASSERT_TRUE(SendEvents()) << c.WebServices().EnvEvento().Msg;
    // SendEvents has cleared the list, so the stored text is taken from ProcEventos.
    const std::string saved = c.WebServices().EnvEvento().ProcEventos.back();
    EXPECT_EQ(tarvo::test::SchemaErrors(saved, "CTe/procEventoCTe_v4.00.xsd"), "") << saved;
    // Each check picks one of the two signatures by its parent. local-name() matches with and
    // without the r prefix; a plain name in the path would match neither, as the elements are in a
    // namespace.
    EXPECT_EQ(SignatureErrorsAt(saved, "infEvento", "//*[local-name()='eventoCTe']/*[local-name()='Signature']"), "");
    EXPECT_EQ(SignatureErrorsAt(saved, "infEvento", "//*[local-name()='retEventoCTe']/*[local-name()='Signature']"), "")
        << saved;
  }
}

TEST_F(CTeServices, QueryWritesTheEventsItIsAskedFor) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Primeira correcao", 0};
  ASSERT_TRUE(SendEvents());
  NewEvent(c, teCCe, 2).detEvento.infCorrecao.New() = {"compl", "xObs", "Segunda correcao", 0};
  ASSERT_TRUE(SendEvents());

  // Only the events of the reply are written: clear the folder the sending wrote them to.
  const std::string folder = t.folder.File("docs");
  TCTeConsulta& consulta = c.WebServices().Consulta();
  consulta.SetCTeChave(key);
  consulta.ExtrairEventos = true;
  // With no document loaded, the query has the key alone to go by. From here on doc must not be
  // used.
  c.Conhecimentos().Clear();
  std::vector<std::string> before;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().string().ends_with("-procEventoCTe.xml")) std::filesystem::remove(entry.path());
  }
  ASSERT_TRUE(consulta.Executar());
  ASSERT_EQ(consulta.procEventoCTe.Count(), 2);
  int written = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.path().string().ends_with("-procEventoCTe.xml")) continue;
    ++written;
    const std::string saved = tarvo::test::ReadBytes(entry.path().string());
    // The first and the last occurrence are the same, so an event that came with its wrapper was
    // not wrapped a second time.
    EXPECT_EQ(saved.find("<procEventoCTe"), saved.rfind("<procEventoCTe")) << "one wrapper";
    EXPECT_NE(saved.find("<Signature"), std::string::npos) << "the signature is left alone";
    EXPECT_EQ(tarvo::test::SchemaErrors(saved, "CTe/procEventoCTe_v4.00.xsd"), "");
  }
  EXPECT_EQ(written, 2);
}

// The combined file of a loaded CT-e and the events of its situation: its wrapper has no namespace, so each element
// under it declares the one it had, also where the reply's root gave it; the signatures hold there.
TEST_F(CTeServices, TheCombinedFileKeepsEachElementInItsNamespace) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Primeira correcao", 0};
  ASSERT_TRUE(SendEvents());
  const std::string ns = std::string(kNamespaceCTe);
  // The processed event and the protocol as an authority may list them: taking the namespace of the reply's root.
  std::string event = c.WebServices().EnvEvento().ProcEventos.back();
  // The search starts from the beginning after every cut and ends when none is left. The 9 is the
  // length of what surrounds the address: eight characters before it, from the space to the
  // opening quote, and the closing quote.
  for (std::size_t at = 0; (at = event.find(" xmlns=\"" + ns + "\"")) != std::string::npos;) {
    event.erase(at, ns.size() + 9);
  }
  // The root's default declaration now gives the elements below it their namespace, so the parts
  // mean the same as before although they no longer say so themselves.
  const std::string reply = "<retConsSitCTe versao=\"4.00\" xmlns=\"" + ns +
                            "\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>100</cStat>"
                            "<xMotivo>Autorizado o uso do CT-e</xMotivo><cUF>35</cUF>" +
                            std::string(CutElement(doc->XMLOriginal(), "protCTe")) + event + "</retConsSitCTe>";
  // These two checks are on the test's own reply: were it invalid, or the signature broken by the
  // rewriting, a failure further down would say nothing about the component.
  ASSERT_EQ(tarvo::test::SchemaErrors(reply, "CTe/retConsSitCTe_v4.00.xsd"), "") << reply;
  ASSERT_EQ(SignatureErrorsAt(reply, "infEvento", "//*[local-name()='eventoCTe']/*[local-name()='Signature']"), "");
  authoriser.Then({.status = 200,
                   .body = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                           "<cteConsultaCTResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4\">" +
                           reply + "</cteConsultaCTResult></soap12:Body></soap12:Envelope>",
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  TCTeConsulta& consulta = c.WebServices().Consulta();
  consulta.SetCTeChave(key);
  ASSERT_TRUE(consulta.Executar()) << consulta.Msg;
  const std::string combined = consulta.RetCTeDFe;
  ASSERT_TRUE(combined.starts_with("<CTeDFe><procCTe versao=\"4.00\">")) << combined;
  for (const char* path : {"/CTeDFe/procCTe/*[local-name()='CTe']", "/CTeDFe/procCTe/*[local-name()='protCTe']",
                           "/CTeDFe/procEventoCTe/*[local-name()='procEventoCTe']"}) {
    // xmllint reads the file from standard input and prints the namespace of the node with a line
    // end after it, hence the one in the comparison. An element left without a declaration would
    // give an empty line.
    const tarvo::test::ToolResult found =
        tarvo::test::RunTool({"xmllint", "--xpath", "string(namespace-uri(" + std::string(path) + "))", "-"}, combined);
    EXPECT_EQ(found.out, ns + "\n") << path << found.err;
  }
  EXPECT_EQ(SignatureErrorsAt(combined, "infCte", "//*[local-name()='CTe']/*[local-name()='Signature']"), "");
  EXPECT_EQ(SignatureErrorsAt(combined, "infEvento", "//*[local-name()='eventoCTe']/*[local-name()='Signature']"), "");
}

TEST_F(CTeServices, DistributionHandsOutTheDocumentsAndEvents) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Primeira correcao", 0};
  ASSERT_TRUE(SendEvents());

  // An ultNSU of 0 asks from the beginning, which here gives the CT-e authorised in SetUp and the
  // letter sent above, in that order.
  TDistribuicaoDFe& dist = c.WebServices().DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = tarvo::test::kTestCnpj;
  dist.ultNSU = "0";
  ASSERT_TRUE(dist.Executar()) << dist.Msg;
  EXPECT_EQ(dist.retDistDFeInt().cStat, 138);
  ASSERT_EQ(dist.ListaArqs.size(), 2u);
  EXPECT_EQ(dist.ListaArqs[0], key + "-cte.xml");
  EXPECT_TRUE(dist.ListaArqs[1].ends_with("-procEventoCTe.xml"));
  EXPECT_EQ(XmlsecErrors(tarvo::test::ReadBytes(dist.retDistDFeInt().docZip[0].NomeArq)), "");

  // The next query goes on from the last number handed out. Having nothing new, 137, still counts
  // as success, and the list of the query before must not remain.
  dist.ultNSU = dist.retDistDFeInt().ultNSU;
  ASSERT_TRUE(dist.Executar());
  EXPECT_EQ(dist.retDistDFeInt().cStat, 137);
  EXPECT_TRUE(dist.ListaArqs.empty());
}

// Replaces the first occurrence. When the text to replace is absent, the test is marked as failed
// and the input comes back as it was, since replacing at npos would throw.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A distribution reply of the national environment holding `items`, each gzip-packed in Base64 as the pair's
// schema and document.
std::string DistributionReply(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string zips;
  int nsu = 0;
  for (const auto& [schema, document] : items) {
    zips += "<docZip NSU=\"" + std::string(14, '0') + std::to_string(++nsu) + "\" schema=\"" + schema + "\">" +
            platform::Base64Encode(GZipCompress(document)) + "</docZip>";
  }
  return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><cteDistDFeInteresseResult>"
         "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.00\"><tpAmb>2</tpAmb>"
         "<verAplic>AN</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>00000000000000" +
         std::to_string(nsu) + "</ultNSU><maxNSU>00000000000000" + std::to_string(nsu) + "</maxNSU><loteDistDFeInt>" +
         zips + "</loteDistDFeInt></retDistDFeInt></cteDistDFeInteresseResult></soap:Body></soap:Envelope>";
}

// Downloads go by default to the folder of the carrier's own files. The batch holds an event whose file cannot be
// written, a forgery under another key, a copy of the carrier's authorised CT-e in another form the schemas allow,
// and another event: the authorised file stays as it was, each item that is not stored is named for itself, and
// the rest of the batch is stored and answered.
TEST_F(CTeServices, ADownloadNeverReplacesTheAuthorisedFileAndOneFailureStopsNoOther) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Primeira correcao", 0};
  ASSERT_TRUE(SendEvents());
  const std::string first_letter = c.WebServices().EnvEvento().ProcEventos.back();
  NewEvent(c, teCCe, 2).detEvento.infCorrecao.New() = {"compl", "xObs", "Segunda correcao", 0};
  ASSERT_TRUE(SendEvents());
  // The second as a batch may write it: its root under a prefix, its children declaring the namespace themselves.
  std::string second_letter = RemoverDeclaracaoXML(c.WebServices().EnvEvento().ProcEventos.back());
  const std::string ns = kNamespaceCTe;
  // root is the start tag, up to its closing bracket. Its length is dropped from the front in
  // favour of the prefixed tag, and the 16 characters replaced at the end are the old end tag.
  const std::string root = second_letter.substr(0, second_letter.find('>') + 1);
  ASSERT_TRUE(second_letter.ends_with("</procEventoCTe>")) << second_letter;
  second_letter = "<p:procEventoCTe xmlns:p=\"" + ns + "\" versao=\"4.00\">" + second_letter.substr(root.size());
  second_letter.replace(second_letter.size() - 16, 16, "</p:procEventoCTe>");
  // The new root declares p and no default namespace, so the unprefixed eventoCTe would be in no
  // namespace without a declaration of its own. The 11 characters are the name with its bracket
  // and the space after it.
  second_letter.replace(second_letter.find("<eventoCTe "), 11, "<eventoCTe xmlns=\"" + ns + "\" ");

  c.Configuracoes.Arquivos.DownloadDFe.PathDownload = t.CTeFolder();
  const std::string authorised_file = t.CTeFolder() + "/" + key + "-cte.xml";
  const std::string authorised = tarvo::test::ReadBytes(authorised_file);
  std::string copy = authorised;
  // A line break between two elements changes the bytes of the file but not the signed content, as
  // it lies outside infCte.
  copy.insert(copy.find("<protCTe"), "\n  ");
  std::string forged = RemoverDeclaracaoXML(authorised);
  // The 35th digit alone is changed, to 9, or to 8 if it was 9, so the new key surely differs.
  // That is also what ends the loop below, which replaces the key wherever it stands, the signed
  // element included, and so breaks the signature.
  const std::string other_key = key.substr(0, 34) + (key[34] == '9' ? "8" : "9") + key.substr(35);
  for (std::size_t at; (at = forged.find(key)) != std::string::npos;) forged.replace(at, key.size(), other_key);
  const std::string blocked_event = "110110" + key + "001-procEventoCTe.xml";
  // A folder with the file's name stands in the way, so writing the first letter fails on disk
  // although the event itself is good.
  std::filesystem::create_directories(t.CTeFolder() + "/" + blocked_event);

  authoriser.Then({.status = 200,
                   .body = DistributionReply({{"procEventoCTe_v4.00.xsd", first_letter},
                                              {"procCTe_v4.00.xsd", forged},
                                              {"procCTe_v4.00.xsd", copy},
                                              {"procEventoCTe_v4.00.xsd", second_letter}}),
                   .headers = {"Content-Type: application/soap+xml"}});
  TDistribuicaoDFe& dist = c.WebServices().DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = tarvo::test::kTestCnpj;
  dist.ultNSU = "0";
  ASSERT_TRUE(dist.Executar()) << dist.Msg;
  const TdocZipCollection& items = dist.retDistDFeInt().docZip;
  // All four stay in the list in the batch's order, stored or not: 0 is the blocked letter, 1 the
  // forgery, 2 the copy and 3 the second letter.
  ASSERT_EQ(items.Count(), 4);
  EXPECT_TRUE(tarvo::test::ReadBytes(authorised_file) == authorised) << "the authorised CT-e was replaced";
  EXPECT_TRUE(std::filesystem::equivalent(items[2].NomeArq, authorised_file)) << "the copy names its file";
  EXPECT_EQ(items[2].FalhaAoGravar, "");

  EXPECT_NE(items[0].FalhaAoGravar, "") << "the event's file cannot be written";
  EXPECT_NE(items[1].FalhaAoGravar.find("assinatura não confere"), std::string::npos) << items[1].FalhaAoGravar;
  EXPECT_FALSE(std::filesystem::exists(t.CTeFolder() + "/" + other_key + "-cte.xml"));
  for (int i : {0, 1}) EXPECT_EQ(items[i].NomeArq, "") << items[i].NSU;
  const auto logged = [&](const std::string& start) {
    return std::any_of(t.log.begin(), t.log.end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  EXPECT_TRUE(logged("docZip NSU 000000000000001 (" + blocked_event + ") não foi salvo: "));
  EXPECT_TRUE(logged("docZip NSU 000000000000002 (" + other_key + "-cte.xml) não foi salvo: "));

  const std::string stored_letter = tarvo::test::ReadBytes(items[3].NomeArq);
  // The wrapper may be written anew, but the event and the answer must be the same text, as the
  // signature depends on it.
  EXPECT_EQ(CutElement(stored_letter, "eventoCTe"), CutElement(second_letter, "eventoCTe")) << stored_letter;
  EXPECT_EQ(CutElement(stored_letter, "retEventoCTe"), CutElement(second_letter, "retEventoCTe")) << stored_letter;
  EXPECT_EQ(tarvo::test::SchemaErrors(stored_letter, "CTe/procEventoCTe_v4.00.xsd"), "");
  EXPECT_EQ(SignatureErrorsAt(stored_letter, "infEvento", "//*[local-name()='eventoCTe']/*[local-name()='Signature']"),
            "");
  // The copy counts as stored, since its document is there already; the blocked letter and the
  // forgery are left out.
  EXPECT_EQ(dist.ListaArqs, (std::vector<std::string>{key + "-cte.xml", "110110" + key + "002-procEventoCTe.xml"}));
}

// A download is what the authority registered: a document without its own protocol, or whose signature fails, is
// never stored, and never takes the place of the carrier's signed document of its key; one that differs from the
// carrier's authorised document, or an event that differs from a stored registration, leaves the file as it is. Each
// item that is not stored is left out of the stored list, with why; the authorised form of the carrier's signed
// document completes it.
TEST_F(CTeServices, ADownloadIsStoredOnlyAsTheAuthorityRegisteredIt) {
  TZarqCTe& c = t.component;
  NewEvent(c, teCCe).detEvento.infCorrecao.New() = {"compl", "xObs", "Primeira correcao", 0};
  ASSERT_TRUE(SendEvents());
  const std::string letter = RemoverDeclaracaoXML(c.WebServices().EnvEvento().ProcEventos.back());
  const std::string letter_name = "110110" + key + "001-procEventoCTe.xml";
  c.Configuracoes.Arquivos.DownloadDFe.PathDownload = t.CTeFolder();
  const std::string folder = t.CTeFolder() + "/";
  // The letter is put in the download folder as the registration already stored there; the row
  // with another answer is then held against it.
  tarvo::test::WriteBytes(folder + letter_name, letter);

  const std::string ns = kNamespaceCTe;
  // A document with just the fields this test needs. The name is what gets changed: EMITENTE
  // ALTERADO or OUTRO makes another document under the same key.
  const auto info = [](const std::string& of, const std::string& name) {
    return "<infCte versao=\"4.00\" Id=\"CTe" + of + "\"><emit><CNPJ>11222333000181</CNPJ><xNome>" + name +
           "</xNome></emit></infCte>";
  };
  const auto proc = [&](const std::string& document) {
    return "<cteProc xmlns=\"" + ns + "\" versao=\"4.00\">" + document + "</cteProc>";
  };
  // Three situations, one key each: a document the carrier has signed but has no protocol for, one
  // it has stored as authorised, and one it does not have at all.
  const std::string signed_key = "35261211222333000181570010000000011123456785";
  const std::string authorised_key = "35261211222333000181570010000000021123456781";
  const std::string new_key = "35261211222333000181570010000000031123456788";
  const std::string signed_authorised =
      tarvo::test::AuthorisedDocument("CTe", info(signed_key, "EMITENTE"), signed_key);
  const std::string signed_document(CutElement(signed_authorised, "CTe"));
  const std::string authorised =
      tarvo::test::AuthorisedDocument("CTe", info(authorised_key, "EMITENTE"), authorised_key);
  // Changed and then signed again by another certificate, so the signature agrees with the new
  // text. What must stop it is the lack of a protocol.
  const std::string other_signer_changed =
      proc(tarvo::test::SignedAgain(Replaced(signed_document, "EMITENTE", "EMITENTE ALTERADO"), ns, "infCte",
                                    tarvo::test::TestPki::Get().Issue({.own_key = true})));
  // Here the text is changed after the signing, so the digest no longer fits.
  const std::string broken = proc(Replaced(
      std::string(CutElement(tarvo::test::AuthorisedDocument("CTe", info(new_key, "EMITENTE"), new_key), "CTe")),
      "EMITENTE", "EMITENTE ALTERADO"));
  std::string copy = authorised;
  copy.insert(copy.find("<protCTe"), "\n  ");
  // answer is the authority's part of the letter. The inner replacement changes the protocol
  // number in it and the outer one puts it back in the letter, so the event and its signature are
  // unchanged and the two letters differ in the answer alone.
  const std::string answer(CutElement(letter, "retEventoCTe"));
  const std::string answer_number = XmlElement::Document(answer).Find("nProt").Value();
  const std::string answered_again =
      Replaced(letter, answer, Replaced(answer, "<nProt>" + answer_number, "<nProt>135269999999999"));

  using Row = tarvo::test::DistributedItem;
  // The last field is a part of the reason expected for a document that is not stored; empty means
  // that it is. Order matters for the signed key: the changed document comes first and must leave
  // the file alone, so that the last row finds the carrier's own text and completes it.
  const Row rows[] = {
      {"the carrier's signed document changed and signed again, without a protocol", "procCTe_v4.00.xsd",
       other_signer_changed, signed_key + "-cte.xml", "não traz o protocolo"},
      {"a new key's document whose signature fails, without a protocol", "procCTe_v4.00.xsd", broken,
       new_key + "-cte.xml", "assinatura não confere"},
      {"another document under the key of the carrier's authorised one, with a protocol of its own",
       "procCTe_v4.00.xsd", tarvo::test::AuthorisedDocument("CTe", info(authorised_key, "OUTRO"), authorised_key),
       authorised_key + "-cte.xml", "não é substituído"},
      {"a copy of the carrier's authorised document", "procCTe_v4.00.xsd", copy, authorised_key + "-cte.xml", ""},
      {"the letter with another answer", "procEventoCTe_v4.00.xsd", answered_again, letter_name, "não é o armazenado"},
      {"the carrier's signed document as the authority authorised it", "procCTe_v4.00.xsd", signed_authorised,
       signed_key + "-cte.xml", ""},
  };
  std::vector<std::pair<std::string, std::string>> items;
  for (const Row& row : rows) items.emplace_back(row.schema, row.document);
  // The files as the carrier has them before the download: the signed document without a protocol
  // and the authorised one with it.
  tarvo::test::WriteBytes(folder + signed_key + "-cte.xml", signed_document);
  tarvo::test::WriteBytes(folder + authorised_key + "-cte.xml", authorised);
  authoriser.Then({.status = 200, .body = DistributionReply(items), .headers = {"Content-Type: application/soap+xml"}});
  TDistribuicaoDFe& dist = c.WebServices().DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = tarvo::test::kTestCnpj;
  dist.ultNSU = "0";
  ASSERT_TRUE(dist.Executar()) << dist.Msg;
  const TdocZipCollection& got = dist.retDistDFeInt().docZip;
  ASSERT_EQ(got.Count(), static_cast<int>(std::size(rows)));
  // The names this returns are those that should be listed, and are compared with ListaArqs at the
  // end.
  const std::vector<std::string> listed = tarvo::test::StoredAsEachItemSays(got, rows, folder);
  const auto stored = [&](const std::string& name) {
    return RemoverDeclaracaoXML(tarvo::test::ReadBytes(folder + name));
  };
  EXPECT_EQ(stored(signed_key + "-cte.xml"), signed_authorised) << "completed, never replaced by another text";
  EXPECT_EQ(stored(authorised_key + "-cte.xml"), RemoverDeclaracaoXML(authorised));
  EXPECT_EQ(stored(letter_name), letter);
  EXPECT_FALSE(std::filesystem::exists(folder + new_key + "-cte.xml"));
  EXPECT_EQ(dist.ListaArqs, listed);
}

TEST_F(CTeServices, RegistryAndGenericSend) {
  TZarqCTe& c = t.component;
  TCTeConsultaCadastro& cadastro = c.WebServices().ConsultaCadastro();
  cadastro.SetCNPJ(tarvo::test::kTestCnpj);
  cadastro.SetIE("");  // an empty identifier keeps the one before
  ASSERT_TRUE(cadastro.Executar()) << cadastro.Msg;
  EXPECT_EQ(cadastro.cStat, 111);
  EXPECT_EQ(cadastro.RetConsCad().InfCad[0].xNome, "TRANSPORTADORA DE TESTE");
  EXPECT_NE(authoriser.LastRequest().body.find("<CNPJ>11222333000181</CNPJ>"), std::string::npos);

  // The answer's body is taken whatever prefix the envelope's namespace has.
  authoriser.Then({.status = 200,
                   .body = "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                           "<resposta>ok</resposta></env:Body></env:Envelope>",
                   .headers = {"Content-Type: application/soap+xml"}});
  TCTeEnvioWebService& envio = c.WebServices().EnvioWebService();
  // versaoDados is taken from the versao attribute of the message's root, 4.00 here, and the
  // namespace of cteDadosMsg from the action.
  envio.XMLEnvio = "<pedido versao=\"4.00\"><a>1</a></pedido>";
  envio.URLEnvio = authoriser.Url("/Qualquer");
  envio.SoapActionEnvio = "urn:qualquer";
  ASSERT_TRUE(envio.Executar());
  EXPECT_EQ(envio.RetWS, "<resposta>ok</resposta>");
  const std::string sent = authoriser.LastRequest().body;
  EXPECT_NE(sent.find("<versaoDados>4.00</versaoDados>"), std::string::npos);
  EXPECT_NE(sent.find("<pedido versao=\"4.00\"><a>1</a></pedido>"), std::string::npos);
  EXPECT_NE(sent.find("<cteDadosMsg xmlns=\"urn:qualquer\">"), std::string::npos) << "another form is taken whole";

  // A national action names the service and its operation: the messages take the service's namespace alone, which
  // the service checks, and the action goes whole into the HTTP header. A message read from a file leaves its
  // declaration out of the envelope.
  const std::string service = "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4";
  envio.XMLEnvio =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
      "versao=\"4.00\"><tpAmb>2</tpAmb>"
      "<cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>";
  envio.URLEnvio = authoriser.Url("/ws/CTeStatusServicoV4.asmx");
  // The part after the last slash is the operation. Without it the service's namespace is left,
  // which the messages must carry, while the HTTP header must have the action with the operation.
  envio.SoapActionEnvio = service + "/cteStatusServicoCT";
  ASSERT_TRUE(envio.Executar());
  EXPECT_NE(envio.RetWS.find("<cStat>107</cStat>"), std::string::npos) << envio.RetWS;
  const tarvo::test::ReceivedRequest status = authoriser.LastRequest();
  EXPECT_NE(status.body.find("<cteCabecMsg xmlns=\"" + service + "\">"), std::string::npos) << status.body;
  EXPECT_NE(status.body.find("<cteDadosMsg xmlns=\"" + service + "\">"), std::string::npos);
  // Searching from position 1 leaves out a declaration at the very start, which belongs to the
  // envelope itself; one further on would be that of the message.
  EXPECT_EQ(status.body.find("<?xml", 1), std::string::npos) << status.body;
  EXPECT_NE(status.Header("SOAPAction").find(service + "/cteStatusServicoCT"), std::string::npos)
      << status.Header("SOAPAction");

  // A file saved with a byte-order mark before its declaration: both stay out of the envelope.
  envio.XMLEnvio = "\xEF\xBB\xBF" + envio.XMLEnvio;
  ASSERT_TRUE(envio.Executar());
  const std::string marked = authoriser.LastRequest().body;
  EXPECT_EQ(marked.find("\xEF\xBB\xBF"), std::string::npos) << marked;
  EXPECT_EQ(marked.find("<?xml", 1), std::string::npos) << marked;
  EXPECT_NE(marked.find("<consStatServCTe xmlns="), std::string::npos) << marked;
}

// Names of saved files come from the reply: only their digits could reach the file system, and an event whose Id is
// no event's is not stored at all.
TEST(CTeDistribution, ANameFromTheReplyCannotLeaveTheFolder) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  // The Id holds a path where type, key and sequence should be, and 1101 are its only digits. The
  // other fields are ordinary, so it is the Id that decides.
  const std::string evento =
      "<procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><eventoCTe versao=\"4.00\">"
      "<infEvento Id=\"ID../../../../escape1101\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
      "<chCTe>35261211222333000181570010000043211102938478</chCTe><dhEvento>2026-12-28T10:00:00-03:00</dhEvento>"
      "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></eventoCTe></procEventoCTe>";
  const std::string reply =
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
      "<cteDistDFeInteresseResult><retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.00\">"
      "<tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
      "<ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU><loteDistDFeInt>"
      "<docZip NSU=\"000000000000001\" schema=\"procEventoCTe_v4.00.xsd\">" +
      platform::Base64Encode(GZipCompress(evento)) +
      "</docZip></loteDistDFeInt></retDistDFeInt></cteDistDFeInteresseResult></soap:Body></soap:Envelope>";
  authoriser.Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml"}});
  TDistribuicaoDFe& dist = t.component.WebServices().DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = tarvo::test::kTestCnpj;
  dist.ultNSU = "0";
  // The query succeeds even though nothing was stored: the failure belongs to the item.
  ASSERT_TRUE(dist.Executar());
  EXPECT_TRUE(dist.ListaArqs.empty());
  EXPECT_EQ(dist.retDistDFeInt().docZip[0].NomeArq, "");
  EXPECT_NE(dist.retDistDFeInt().docZip[0].FalhaAoGravar, "");
  // The whole test folder is searched, not just the one for downloads, and then the folder above
  // it for the name the path ends in.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(t.folder.Path())) {
    EXPECT_FALSE(entry.path().string().ends_with("-procEventoCTe.xml")) << entry.path();
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(t.folder.Path()).parent_path() / "escape1101"));
}

// A batch as the national environment may write it: prefixes, Ids in apostrophes or spaced out, a document without
// a key, a kind this system does not know and an event that is no registration. Each authorised document keeps its
// own file, the item that cannot be stored is named, and the batch is read whole.
TEST(CTeDistribution, EveryDocumentOfABatchIsKeptUnderItsOwnKey) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  const std::string first = "35261211222333000181570010000000011123456785";
  const std::string second = "35261211222333000181570010000000021123456781";
  // id_form is the way the Id attribute is written, so one builder serves for the apostrophes, the
  // spaces round the equals sign and the Id without a key.
  const auto processed = [](const std::string& key, const std::string& id_form) {
    return tarvo::test::AuthorisedDocument("CTe",
                                           "<infCte versao=\"4.00\" Id=\"CTe" + key +
                                               "\"><emit><CNPJ>11222333000181</CNPJ><xNome>EMITENTE</xNome></emit>"
                                               "</infCte>",
                                           key, id_form);
  };
  // nsu must have one digit to make fifteen with the zeros. The c prefix is declared on the
  // reply's root.
  const auto doc_zip = [](int nsu, const std::string& schema, const std::string& document) {
    return "<c:docZip NSU='00000000000000" + std::to_string(nsu) + "' schema='" + schema + "'>" +
           platform::Base64Encode(GZipCompress(document)) + "</c:docZip>";
  };
  // What becomes of the five: 1 is an event without the authority's answer and is not stored; 2
  // and 3 are stored, one per key; 4 has an Id with no key in it and cannot be named; 5 has an
  // unknown schema and does not reach the list at all.
  const std::string reply =
      "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
      "<cteDistDFeInteresseResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeDistribuicaoDFe\">"
      "<c:retDistDFeInt xmlns:c='http://www.portalfiscal.inf.br/cte' versao='1.00'><c:tpAmb>2</c:tpAmb>"
      "<c:verAplic>AN</c:verAplic><c:cStat>138</c:cStat><c:xMotivo>Documento localizado</c:xMotivo>"
      "<c:dhResp>2026-12-28T10:00:00-03:00</c:dhResp><c:ultNSU>000000000000005</c:ultNSU><c:maxNSU>000000000000005</"
      "c:maxNSU><c:loteDistDFeInt>" +
      doc_zip(1, "procEventoCTe_v4.00.xsd",
              "<procEventoCTe versao='4.00'><eventoCTe><infEvento Id = 'ID110110" + first +
                  "01'><tpEvento>110110</tpEvento></infEvento></eventoCTe></procEventoCTe>") +
      doc_zip(2, "procCTe_v4.00.xsd", processed(first, "Id='CTe" + first + "'")) +
      doc_zip(3, "procCTe_v4.00.xsd", processed(second, "Id = \"CTe" + second + "\"")) +
      doc_zip(4, "procCTe_v4.00.xsd", processed(first, "Id='CTe'")) +
      doc_zip(5, "procNovo_v1.00.xsd", processed(first, "")) +
      "</c:loteDistDFeInt></c:retDistDFeInt></cteDistDFeInteresseResult></env:Body></env:Envelope>";
  authoriser.Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml"}});
  TDistribuicaoDFe& dist = t.component.WebServices().DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = tarvo::test::kTestCnpj;
  dist.ultNSU = "0";
  ASSERT_TRUE(dist.Executar()) << dist.Msg;
  EXPECT_EQ(dist.retDistDFeInt().ultNSU, "000000000000005") << "the next query goes on past this batch";
  EXPECT_EQ(dist.ListaArqs, (std::vector<std::string>{first + "-cte.xml", second + "-cte.xml"}));
  const TdocZipCollection& items = dist.retDistDFeInt().docZip;
  // Four of the five, so the index is the NSU less one: items 1 and 2 are NSU 2 and 3.
  ASSERT_EQ(items.Count(), 4);
  for (int i : {1, 2}) {
    EXPECT_EQ(tarvo::test::ReadBytes(items[i].NomeArq), items[i].XML) << items[i].NSU;
    EXPECT_EQ(XmlsecErrors(items[i].XML), "") << items[i].NSU;
  }
  EXPECT_EQ(items[0].NomeArq, "");
  EXPECT_EQ(items[3].NomeArq, "");
  int saved = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(t.folder.Path())) {
    if (entry.path().string().ends_with("-cte.xml")) ++saved;
    // A name that starts with a hyphen is what an empty key would give.
    EXPECT_FALSE(entry.path().filename().string().starts_with("-")) << entry.path();
  }
  EXPECT_EQ(saved, 2);
  const auto logged = [&](const std::string& start) {
    return std::any_of(t.log.begin(), t.log.end(), [&](const std::string& line) { return line.starts_with(start); });
  };
  // The name in the first line follows the Id, with its sequence of two digits. The kind in the
  // last is the schema's name up to _v with sch before it, so procNovo_v1.00.xsd becomes
  // schprocNovo.
  EXPECT_TRUE(logged("docZip NSU 000000000000001 (110110" + first + "01-procEventoCTe.xml) não foi salvo: "));
  EXPECT_TRUE(logged("docZip NSU 000000000000004 sem chave: não foi salvo"));
  EXPECT_TRUE(logged("docZip NSU 000000000000005 ignorado: \"schprocNovo\" não é um valor TSchemaDFe válido."));
}

// An NSU that does not fit the request's 15 digits is refused before anything is sent.
TEST(CTeDistribution, AnNsuOfMoreThanFifteenDigitsIsRefused) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  // The requests are counted before and after, so the test shows that the 16-digit number is
  // refused without one.
  const std::size_t before = authoriser.Requests().size();
  try {
    t.component.DistribuicaoDFePorNSU(35, tarvo::test::kTestCnpj, "1234567890123456");
    ADD_FAILURE() << "sent";
  } catch (const EZarqDFeException& error) {
    EXPECT_EQ(std::string(error.what()), "NSU específico com mais de 15 dígitos: 1234567890123456");
  }
  EXPECT_EQ(authoriser.Requests().size(), before);
}

// Layout 3.00: a lot answered by a receipt, polled without real sleeps; and the voiding of numbers.
class CTeLayout300 : public ::testing::Test {
 protected:
  void SetUp() override {
    t.component.Configuracoes.Geral.VersaoDF = ve300;
    // Five attempts, 500 ms apart, are asked for; the first test shows that the waits are
    // nevertheless of 1000 ms.
    t.component.Configuracoes.WebServices.SetTentativas(5);
    t.component.Configuracoes.WebServices.SetIntervaloTentativas(500);
  }

  Authoriser authoriser;
  LoopbackComponent t{authoriser};
  // sleeps is declared before clock because clock's handler writes to it, so it is still there
  // when clock goes. While clock lives, a wait is noted in milliseconds and takes no time.
  std::vector<int> sleeps;
  platform::ScopedSystemServices clock{{.sleep = [this](int ms) { sleeps.push_back(ms); }}};
};

TEST_F(CTeLayout300, TheLotIsPolledUntilProcessed) {
  DocumentCase c300 = kRodo400;
  c300.versao = ve300;
  Conhecimento& doc = t.AddDocument(c300);
  // The test calls Envia directly and not the component's Enviar, so it signs the document itself.
  t.component.Conhecimentos().Assinar();
  // The lot is answered with a receipt, and the first two queries of that receipt say that it is
  // still in processing.
  authoriser.Then({.options = {{"pending", "2"}}});
  ASSERT_TRUE(t.component.WebServices().Envia("7", false));

  EXPECT_EQ(doc.CTe().procCTe.cStat, 100);
  EXPECT_NE(doc.XMLOriginal().find("<cteProc"), std::string::npos);
  EXPECT_EQ(XmlsecErrors(doc.XMLOriginal()), "");
  // The lot, then three receipt queries: two in processing and the last processed, at least a second apart.
  const auto requests = authoriser.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_NE(requests[0].path.find("CteRecepcao"), std::string::npos);
  EXPECT_NE(requests[0].body.find("<cteCabecMsg"), std::string::npos) << "layout 3.00 has a SOAP header";
  EXPECT_NE(requests[3].path.find("CteRetRecepcao"), std::string::npos);
  // Two waits for three queries, each of 1000 ms although the interval was set to 500.
  EXPECT_EQ(sleeps, (std::vector<int>{1000, 1000}));
  EXPECT_EQ(t.component.Status(), stCTeIdle);
}

// 110, 301 and 302 all deny the document: each such protocol is kept in the processed document, which is stored.
TEST_F(CTeLayout300, EveryDenialIsKeptAsTheProcessedDocument) {
  DocumentCase c300 = kRodo400;
  c300.versao = ve300;
  for (int status : {110, 301, 302}) {
    SCOPED_TRACE(status);
    // The denied document of the pass before is removed, so the lot holds one document again.
    t.component.Conhecimentos().Clear();
    Conhecimento& doc = t.AddDocument(c300);
    doc.CTe().ide.nCT = status;  // the authoriser refuses a number it has seen
    t.component.Conhecimentos().Assinar();
    // Built after the signing, as it needs the key and the digest of the signed document: a
    // protocol with another digest would not be accepted for it.
    const std::string receipt =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><cteRetRecepcaoResult>"
        "<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><tpAmb>2</tpAmb>"
        "<verAplic>T</verAplic><nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
        "<cUF>35</cUF><protCTe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chCTe>" +
        doc.NumID() + "</chCTe><dhRecbto>2026-12-28T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>" +
        doc.CTe().signature.DigestValue + "</digVal><cStat>" + std::to_string(status) +
        "</cStat><xMotivo>Uso Denegado</xMotivo></infProt></protCTe></retConsReciCTe></cteRetRecepcaoResult>"
        "</soap:Body></soap:Envelope>";
    // Two steps for two requests, in order: an empty step leaves the lot to the authoriser's usual
    // answer, and the receipt query gets the denial.
    authoriser.Then({});  // the lot, queued with its receipt
    authoriser.Then({.status = 200, .body = receipt, .headers = {"Content-Type: application/soap+xml"}});
    // The call fails, yet the status, the processed document in memory and the file on disk must
    // be there afterwards, so the denial has to be recorded before the exception leaves.
    EXPECT_THROW(t.component.WebServices().Envia("7", false), std::exception) << "a denied document is not confirmed";
    EXPECT_EQ(doc.CTe().procCTe.cStat, status);
    EXPECT_NE(doc.XMLOriginal().find("<cteProc"), std::string::npos);
    EXPECT_NE(tarvo::test::ReadBytes(doc.CalcularNomeArquivoCompleto()).find("<protCTe"), std::string::npos);
  }
}

// A lot of two whose first document cannot be stored (a folder stands where its file goes): both are authorised, the
// first keeps its protocol and says why it was not stored, and the second is stored all the same.
TEST_F(CTeLayout300, ADocumentThatCannotBeStoredKeepsItsAnswerAndTheLotGoesOn) {
  DocumentCase c300 = kRodo400;
  c300.versao = ve300;
  Conhecimento& first = t.AddDocument(c300);
  Conhecimento& second = t.AddDocument(c300);
  // Changed before the signing, so the two documents get different keys and file names.
  second.CTe().ide.nCT = first.CTe().ide.nCT + 1;
  t.component.Conhecimentos().Assinar();
  // The name is asked for after the signing, when the key is settled. A file that may already be
  // there is removed first, as a folder cannot be made where a file stands.
  const std::string blocked = first.CalcularNomeArquivoCompleto();
  std::filesystem::remove(blocked);
  std::filesystem::create_directories(blocked);
  // The lot succeeds as a whole: failing to store one document is told in its FalhaAoGravar and
  // not by the result.
  ASSERT_TRUE(t.component.WebServices().Envia("8", false));

  EXPECT_EQ(first.CTe().procCTe.cStat, 100);
  EXPECT_EQ(first.CTe().procCTe.nProt.size(), 15u);
  EXPECT_NE(first.XMLOriginal().find("<protCTe"), std::string::npos) << "the host is given the processed document";
  EXPECT_NE(first.FalhaAoGravar.find("não pôde ser lido"), std::string::npos) << first.FalhaAoGravar;
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_EQ(second.CTe().procCTe.cStat, 100);
  EXPECT_EQ(second.FalhaAoGravar, "");
  const std::string stored = tarvo::test::ReadBytes(second.CalcularNomeArquivoCompleto());
  EXPECT_NE(stored.find("<protCTe"), std::string::npos);
  EXPECT_EQ(XmlsecErrors(stored), "");
}

TEST_F(CTeLayout300, AFailureTheLogHandlerTakesEndsThePolling) {
  DocumentCase c300 = kRodo400;
  c300.versao = ve300;
  Conhecimento& doc = t.AddDocument(c300);
  t.component.Conhecimentos().Assinar();
  // Takes the place of the handler that collected the log. Setting tratado tells the component
  // that the failure is dealt with, so Envia returns false where it would otherwise throw.
  t.component.OnGerarLog = [](std::string_view, bool& tratado) { tratado = true; };
  // In order: the lot, whose receipt would stay in processing for three queries; a first query,
  // answered so; a second, whose connection is dropped. Five attempts are allowed, so the count of
  // three requests shows that the failure ended the polling.
  authoriser.Then({.options = {{"pending", "3"}}});
  authoriser.Then({});
  authoriser.Then({.drop = true});  // the second receipt query gets no answer
  EXPECT_FALSE(t.component.WebServices().Envia("7", false));
  EXPECT_EQ(authoriser.Requests().size(), 3u) << "no query after the failure";
  EXPECT_EQ(doc.CTe().procCTe.cStat, 0);
  EXPECT_EQ(t.component.Status(), stCTeIdle);
}

TEST_F(CTeLayout300, NumbersAreVoidedOnceAndARefusalShowsNoEarlierProtocol) {
  cte::TWebServices& ws = t.component.WebServices();
  ws.Inutiliza(tarvo::test::kTestCnpj, "Numeracao pulada por falha no sistema", 2026, 57, 1, 10, 12);
  TCTeInutilizacao& inut = ws.Inutilizacao();
  EXPECT_EQ(inut.cStat, 102);
  EXPECT_EQ(inut.Protocolo.size(), 15u);
  ASSERT_TRUE(std::filesystem::exists(inut.NomeArquivo)) << inut.NomeArquivo;
  EXPECT_NE(tarvo::test::ReadBytes(inut.NomeArquivo).find("<ProcInutCTe"), std::string::npos);

  EXPECT_THROW(ws.Inutiliza(tarvo::test::kTestCnpj, "Numeracao pulada por falha no sistema", 2026, 57, 1, 10, 12),
               std::exception);
  // inut still refers to the same service object, used for both calls. The protocol and the stored
  // text of the first voiding must be cleared, or the refusal 256 would appear together with a
  // good protocol.
  EXPECT_EQ(inut.cStat, 256);
  EXPECT_TRUE(inut.Protocolo.empty());
  EXPECT_TRUE(inut.XML_procInutCTe.empty());
}

// The voiding is stored with the authority's answer as an element in its own namespaces, whether the answer came
// escaped as text or as XML with a prefix, and with the authority's signature still holding.
TEST_F(CTeLayout300, AVoidingIsStoredWithTheAnswerAsTheAuthorityWroteIt) {
  const struct {
    const char* reason;
    const char* prefix;  // of the answer's names
    bool escaped;        // the result element holds the answer as text
  } cases[] = {
      {"the answer escaped as text", "", true},
      {"a prefix the answer declares", "r:", false},
  };
  int number = 20;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const std::string p = row.prefix;
    // number is 20 in the first pass and 30 in the second, so the Ids, protocol numbers and
    // ranges, 20 to 22 and 30 to 32, do not meet.
    const std::string id = "ID13526000000" + std::to_string(number);
    const auto field = [&](const std::string& name, const std::string& value) {
      return "<" + p + name + ">" + value + "</" + p + name + ">";
    };
    // Signed before it is escaped: escaping turns the markup into text, and undoing it must give
    // back the signed form.
    const std::string answer = SignedByTheAuthority(
        "<" + p + "retInutCTe xmlns" + (p.empty() ? "" : ":r") + "=\"http://www.portalfiscal.inf.br/cte\" " +
            "versao=\"3.00\"><" + p + "infInut Id=\"" + id + "\">" + field("tpAmb", "2") + field("verAplic", "SP") +
            field("cStat", "102") + field("xMotivo", "Inutiliza&#231;&#227;o de n&#250;mero homologado") +
            field("cUF", "35") + field("ano", "26") + field("CNPJ", tarvo::test::kTestCnpj) + field("mod", "57") +
            field("serie", "1") + field("nCTIni", std::to_string(number)) +
            field("nCTFin", std::to_string(number + 2)) + field("dhRecbto", "2026-12-01T11:00:00-04:00") +
            field("nProt", "135260000000" + std::to_string(number)) + "</" + p + "infInut>" +
            SignatureElement(id, true) + "</" + p + "retInutCTe>",
        "infInut");
    authoriser.Then({.status = 200,
                     .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                             "<cteInutilizacaoCTResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/"
                             "CteInutilizacao\">" +
                             (row.escaped ? EscapeXml(answer) : answer) +
                             "</cteInutilizacaoCTResult></soap:Body></soap:Envelope>",
                     .headers = {"Content-Type: application/soap+xml"}});
    cte::TWebServices& ws = t.component.WebServices();
    ws.Inutiliza(tarvo::test::kTestCnpj, "Numeracao pulada por falha no sistema", 2026, 57, 1, number, number + 2);
    TCTeInutilizacao& inut = ws.Inutilizacao();
    // The reason was written with character references, such as 231 for ç; they must be resolved
    // in both forms of the answer.
    EXPECT_EQ(inut.xMotivo, "Inutilização de número homologado");
    const std::string saved = tarvo::test::ReadBytes(inut.NomeArquivo);
    // A trace of escaping would mean that the answer was stored as text and not as an element, and
    // its signature could not be found there.
    EXPECT_EQ(saved.find("&lt;"), std::string::npos) << saved;
    EXPECT_EQ(SignatureErrorsAt(saved, "infInut", "//*[local-name()='inutCTe']/*[local-name()='Signature']"), "");
    EXPECT_EQ(SignatureErrorsAt(saved, "infInut", "//*[local-name()='retInutCTe']/*[local-name()='Signature']"), "")
        << saved;
    number += 10;
  }
}

}  // namespace
}  // namespace tarvo::cte::test
