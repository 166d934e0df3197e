// The CT-e calls over real HTTPS against the loopback authoriser: authorisation of each model, the processed file,
// refusals of every kind, and the recovery of a lost reply.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cte/services/calls/calls.h"
#include "cte/services/calls/loopback.h"
#include "cte/services/web_services.h"
#include "support/schemas.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

using tarvo::test::Authoriser;
using tarvo::test::Step;

constexpr DocumentCase kOS400{"OS400", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas, false, false};
constexpr DocumentCase kGTVe400{"GTVe400", 64, ve400, tcGTVe, mdRodoviario, cst00, tsGTV, false, false};

// The processed file that the saving rule left in the CT-e folder.
std::string SavedFile(const LoopbackComponent& t, const Conhecimento& doc) {
  return tarvo::test::ReadBytes(t.CTeFolder() + "/" + doc.NumID() + "-cte.xml");
}

TEST(CTeMainRoad, EachModelIsAuthorisedAndItsProcessedFileHolds) {
  const struct {
    TModeloCTe modelo;
    const DocumentCase& c;
    const char* wrapper;
    const char* schema;  // of the processed document; none for the GTV-e
  } cases[] = {
      {moCTe, kRodo400, "<cteProc", "CTe/procCTe_v4.00.xsd"},
      {moCTeOS, kOS400, "<cteOSProc", "CTe/procCTeOS_v4.00.xsd"},
      {moGTVe, kGTVe400, "<GTVeProc", nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.c.name);
    Authoriser authoriser;
    LoopbackComponent t(authoriser, row.modelo);
    Conhecimento& doc = t.AddDocument(row.c);
    // Accents are kept: the signature and the compressed message must carry them unharmed.
    doc.CTe().compl_.xObs = "Entrega após às 18h, não dobrar";
    ASSERT_TRUE(t.component.Enviar("1", false, true));

    EXPECT_EQ(doc.CTe().procCTe.cStat, 100);
    EXPECT_EQ(doc.CTe().procCTe.nProt.size(), 15u);
    const std::string saved = SavedFile(t, doc);
    EXPECT_NE(saved.find(row.wrapper), std::string::npos);
    EXPECT_NE(saved.find("<protCTe"), std::string::npos);
    EXPECT_NE(saved.find("após às 18h"), std::string::npos);
    EXPECT_EQ(XmlsecErrors(saved), "");
    if (row.schema) {
      EXPECT_EQ(tarvo::test::SchemaErrors(saved, row.schema), "");
    }

    const tarvo::test::ReceivedRequest sent = authoriser.LastRequest();
    EXPECT_EQ(sent.body.find("cteCabecMsg"), std::string::npos) << "no SOAP header from layout 4.00";
  }
}

TEST(CTeMainRoad, ADuplicateIsRefusedAndTheProcessedFileStays) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  Conhecimento& doc = t.AddDocument(kRodo400);
  ASSERT_TRUE(t.component.Enviar("1", false, true));
  const std::string protocolo = doc.CTe().procCTe.nProt;

  try {
    t.component.Enviar("2", false, true);
    ADD_FAILURE() << "the duplicate was accepted";
  } catch (const EZarqDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade"), std::string::npos) << e.what();
  }
  // Signing again may write the file anew, but always with the protocol of the authorisation.
  const std::string saved = SavedFile(t, doc);
  EXPECT_NE(saved.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
  EXPECT_EQ(XmlsecErrors(saved), "");
  EXPECT_EQ(doc.CTe().procCTe.nProt, protocolo);
}

// Another authority's system answers the synchronous reception with the reply's names under a prefix that only
// its root declares: the processed file is well-formed, valid and verifies.
TEST(CTeMainRoad, ASynchronousReplyWithANamespacePrefixIsStoredSound) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  Conhecimento& doc = t.AddDocument(kRodo400);
  // Signing is repeatable: the send signs the same text again, with the same digest.
  doc.Assinar();
  const std::string reply =
      R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>)"
      R"(<cteRecepcaoResult xmlns="http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4">)"
      R"(<r:retCTe xmlns:r="http://www.portalfiscal.inf.br/cte" versao="4.00"><r:tpAmb>2</r:tpAmb><r:cUF>35</r:cUF>)"
      R"(<r:verAplic>SP-CTe-2026</r:verAplic><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do CT-e</r:xMotivo>)"
      R"(<r:protCTe versao="4.00"><r:infProt><r:tpAmb>2</r:tpAmb><r:verAplic>SP-CTe-2026</r:verAplic><r:chCTe>)" +
      doc.NumID() +
      R"(</r:chCTe><r:dhRecbto>2026-12-01T11:00:00-04:00</r:dhRecbto><r:nProt>135260000055555</r:nProt>)" +
      "<r:digVal>" + doc.CTe().signature.DigestValue +
      R"(</r:digVal><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do CT-e</r:xMotivo></r:infProt></r:protCTe>)"
      R"(</r:retCTe></cteRecepcaoResult></soap:Body></soap:Envelope>)";
  authoriser.Then({.status = 200, .body = reply, .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  ASSERT_TRUE(t.component.Enviar("1", false, true));
  EXPECT_EQ(doc.CTe().procCTe.nProt, "135260000055555");
  const std::string saved = SavedFile(t, doc);
  EXPECT_EQ(tarvo::test::SchemaErrors(saved, "CTe/procCTe_v4.00.xsd"), "") << saved;
  EXPECT_EQ(XmlsecErrors(saved), "");
}

TEST(CTeMainRoad, ALostReplyIsRecoveredByTheQuery) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  Conhecimento& doc = t.AddDocument(kRodo400);
  // The authority keeps the document, but its answer never arrives.
  authoriser.Then({.options = {{"lose_reply", "1"}}});
  EXPECT_THROW(t.component.Enviar("1", false, true), EZarqDFeException);
  ASSERT_TRUE(doc.CTe().procCTe.nProt.empty());

  ASSERT_TRUE(t.component.Consultar());
  EXPECT_EQ(doc.CTe().procCTe.cStat, 100);
  EXPECT_EQ(doc.CTe().procCTe.nProt.size(), 15u);
  const std::string saved = SavedFile(t, doc);
  EXPECT_NE(saved.find("<cteProc"), std::string::npos);
  EXPECT_EQ(XmlsecErrors(saved), "");
}

// Every failure is an exception with a clear text, and a processed file already saved stays as it was.
TEST(CTeMainRoad, FailuresAreClearAndDamageNothing) {
  const struct {
    const char* reason;
    Step step;
    const char* expected;  // in the message
  } cases[] = {
      {"a rejection",
       {.cStat = 539, .xMotivo = "Rejeição: Duplicidade de CT-e com diferença na Chave"},
       "Rejeição: Duplicidade"},
      {"a SOAP fault",
       {.status = 500,
        .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                "<soap:Reason><soap:Text>Server was unable to process request</soap:Text></soap:Reason>"
                "</soap:Fault></soap:Body></soap:Envelope>",
        .headers = {"Content-Type: application/soap+xml"}},
       "500"},
      {"an HTML error page",
       {.status = 200,
        .body = "<html><body><h1>Service Unavailable</h1></body></html>",
        .headers = {"Content-Type: text/html"}},
       "Service Unavailable"},
      {"a cut-off reply",
       {.body = "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n<soap:Envelope><soap:Body><cteRecep", .raw = true},
       "Erro Interno: 120"},  // the connection is cut (12030), or, under Wine, waited out (12002)
      {"a wrong digest", {.options = {{"digVal", "AAAAAAAAAAAAAAAAAAAAAAAAAAA="}}}, "DigestValue do documento"},
      {"a time-out", {.delay_ms = 2500}, "Erro Interno: 12002"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    Authoriser authoriser;
    LoopbackComponent t(authoriser);
    // Only the row that waits out its answer needs a short limit; a busy emulated host needs a long one.
    t.component.Configuracoes.WebServices.SetTimeOut(row.step.delay_ms > 0 ? 1000 : 20000);
    Conhecimento& doc = t.AddDocument(kRodo400);
    // A processed file of the same key is already there: nothing may replace it.
    const std::string kept = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc><protCTe>kept</protCTe></cteProc>";
    doc.GerarXML();
    const std::string path = t.CTeFolder() + "/" + doc.NumID() + "-cte.xml";
    std::filesystem::create_directories(t.CTeFolder());
    tarvo::test::WriteBytes(path, kept);

    authoriser.Then(row.step);
    try {
      t.component.Enviar("1", false, true);
      ADD_FAILURE() << "no failure was reported";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(tarvo::test::ReadBytes(path), kept);
    EXPECT_TRUE(doc.CTe().procCTe.nProt.empty());
  }
}

TEST(CTeMainRoad, StatusOfTheService) {
  Authoriser authoriser;
  LoopbackComponent t(authoriser);
  TCTeStatusServico& status = t.component.WebServices().StatusServico();
  ASSERT_TRUE(status.Executar());
  EXPECT_EQ(status.cStat, 107);
  EXPECT_EQ(t.component.Status(), stCTeIdle);
  const tarvo::test::ReceivedRequest sent = authoriser.LastRequest();
  EXPECT_NE(sent.body.find("<consStatServCTe"), std::string::npos);
  EXPECT_NE(
      sent.Header("SOAPAction").find("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT"),
      std::string::npos)
      << sent.Header("SOAPAction");

  authoriser.Reject(108, "Serviço Paralisado Momentaneamente");
  EXPECT_FALSE(status.Executar());
  EXPECT_EQ(status.cStat, 108);
  EXPECT_EQ(status.Msg.substr(0, 15), "Serviço Parali");
}

}  // namespace
}  // namespace tarvo::cte::test
