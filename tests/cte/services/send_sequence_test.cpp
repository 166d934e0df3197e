// The send sequence of the component over a scripted transport: which calls run, and what a refusal does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cte/services/calls/calls.h"
#include "cte/services/cte_component.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "support/test_pki.h"

namespace tarvo::cte::test {
namespace {

// Wraps a result in the SOAP 1.2 envelope of the synchronous reception. The body is inserted as it
// is, so it has to be well-formed XML already.
std::string Envelope(std::string_view result_element, std::string_view body) {
  return std::string(R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope )"
                     R"(xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body><)") +
         std::string(result_element) + R"( xmlns="http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4">)" +
         std::string(body) + "</" + std::string(result_element) + "></soap:Body></soap:Envelope>";
}

// A synchronous reply of layout 4.00 for the document, with its protocol when `cStat` authorises it.
std::string SyncReply(const Conhecimento& item, int cStat, std::string_view xMotivo) {
  std::string ret = R"(<retCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><tpAmb>2</tpAmb>)"
                    R"(<cUF>35</cUF><verAplic>SP-CTe</verAplic>)";
  // Only 100 carries a protocol, and xMotivo is ignored for it. The key and digVal are read from
  // the item, so the reply has to be built after the document is signed, or they would not match
  // it.
  if (cStat == 100) {
    ret +=
        "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
        R"(<protCTe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><chCTe>)" +
        item.NumID() +
        "</chCTe><dhRecbto>2026-12-28T10:31:02-03:00</dhRecbto><nProt>135260000012345</nProt>"
        "<digVal>" +
        item.CTe().signature.DigestValue +
        "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>";
  } else {
    // A refusal has a status and a reason but no protCTe, so nothing in it can confirm the
    // document.
    ret += "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + std::string(xMotivo) + "</xMotivo>";
  }
  return Envelope("cteRecepcaoSincResult", ret + "</retCTe>");
}

// Stands in for the network: each transmission is recorded by its action and answered by next,
// which has to be set before the first send, since calling an empty std::function throws. The
// handler keeps a pointer to this object, so it must outlive the sends.
struct ScriptedTransport {
  explicit ScriptedTransport(TestComponent& t) {
    t.component.OnTransmit = [this](std::string_view, std::string_view, std::string_view action, std::string_view,
                                    std::string& reply, int& http, int& internal) {
      actions.emplace_back(action);
      reply = next();
      // Transport success in every case, so the outcome of a test depends on the reply's content
      // alone.
      http = 200;
      internal = 0;
    };
  }
  std::function<std::string()> next;
  std::vector<std::string> actions;
};

TEST(ZarqCTeSending, AnAuthorisedSynchronousReplyIsNotPolled) {
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  ScriptedTransport transport(t);
  // Runs when the component transmits, not here, so it sees the key and the digest that signing
  // has given the item by then.
  transport.next = [&] { return SyncReply(item, 100, ""); };

  // Called as asynchronous: layout 4.00 sends synchronously, and an authorised reply has no receipt to poll.
  EXPECT_TRUE(t.component.Enviar("1", false, false));
  // A second action would be the poll for a receipt.
  EXPECT_EQ(transport.actions.size(), 1u);
  EXPECT_TRUE(item.Confirmado());
  EXPECT_EQ(item.CTe().procCTe.nProt, "135260000012345");
}

TEST(ZarqCTeSending, AHandledRefusalEndsTheSendWithFalse) {
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  ScriptedTransport transport(t);
  // 539 is a refusal, so the reply is built without a protocol and the item cannot become
  // confirmed.
  transport.next = [&] { return SyncReply(item, 539, "Rejeicao: Duplicidade de CT-e"); };
  std::vector<std::string> log;
  t.component.OnGerarLog = [&](std::string_view line, bool& tratado) {
    log.emplace_back(line);
    tratado = true;
  };

  EXPECT_FALSE(t.component.Enviar("1", false, false));
  EXPECT_EQ(transport.actions.size(), 1u) << "nothing is polled after a refusal";
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Duplicidade de CT-e"), std::string::npos) << log.back();
  EXPECT_FALSE(item.Confirmado());

  // Not handled, the refusal is thrown with its reason.
  t.component.OnGerarLog = nullptr;
  // The handler is removed above, so nobody can declare the error handled; the same reply now
  // leaves the component as an exception.
  try {
    t.component.Enviar("1", false, true);
    ADD_FAILURE() << "the refusal was not reported";
  } catch (const EZarqDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade de CT-e"), std::string::npos) << e.what();
  }
}

TEST(ZarqCTeSending, EventsAreCompletedFromTheLoadedDocuments) {
  TestComponent t;
  TZarqCTe& c = t.component;
  Conhecimento& item = t.AddDocument(kRodo400);
  item.GerarXML();
  // Set by hand as if the document had been authorised: this is the number the cancellation below
  // is expected to pick up.
  item.CTe().procCTe.nProt = "135260000012345";
  ScriptedTransport transport(t);
  // Not a SOAP reply, so a call that did get through could not succeed by chance.
  transport.next = [] { return std::string("<html>indisponivel</html>"); };
  std::vector<std::string> log;
  c.OnGerarLog = [&](std::string_view line, bool& tratado) {
    log.emplace_back(line);
    tratado = true;
  };

  auto& unknown = c.EventoCTe().Evento.New();
  unknown.InfEvento.chCTe = "35261211222333000181570010000000011000000010";
  EXPECT_FALSE(c.EnviarEvento(1));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "ERRO: Não existe CTe com a chave [35261211222333000181570010000000011000000010] carregado");
  // The unknown key is refused before anything is transmitted.
  EXPECT_TRUE(transport.actions.empty());

  // A cancellation without key, author or protocol takes them from the first document, without a query.
  c.EventoCTe().Evento.Clear();
  auto& cancelamento = c.EventoCTe().Evento.New();
  cancelamento.InfEvento.tpEvento = teCancelamento;
  cancelamento.InfEvento.detEvento.xJust = "Cancelamento por erro de digitacao";
  // Date and authority are given, so what is checked afterwards is what was left out: sequence,
  // environment, key, author and protocol.
  cancelamento.InfEvento.dhEvento = DateTime::Encode(2026, 12, 28, 11, 0, 0);
  cancelamento.InfEvento.cOrgao = 35;
  try {
    c.EnviarEvento(2);
  } catch (const std::exception&) {
    // The stand-in schemas have no event schema; what matters here is what was filled in before.
  }
  EXPECT_EQ(cancelamento.InfEvento.nSeqEvento, 1);
  EXPECT_EQ(cancelamento.InfEvento.tpAmb, taHomologacao);
  // The key, the CNPJ and the protocol all come from the loaded document, which is why it was
  // generated and given its protocol first.
  EXPECT_EQ(cancelamento.InfEvento.chCTe, item.NumID());
  EXPECT_EQ(cancelamento.InfEvento.CNPJ, tarvo::test::kTestCnpj);
  EXPECT_EQ(cancelamento.InfEvento.detEvento.nProt, "135260000012345");
  // Passes as well when nothing was transmitted: the rule is only that no query is made to find
  // the protocol, as the loaded document already has it.
  for (const std::string& action : transport.actions) {
    EXPECT_EQ(action.find("Consulta"), std::string::npos) << "no situation query: " << action;
  }

  // The cancellation is still in the collection, so 20 more make 21, one over the limit. The
  // refusal is about the count, before any event is completed or sent.
  for (int i = 0; i < 20; ++i) c.EventoCTe().Evento.New();
  EXPECT_FALSE(c.EnviarEvento(3));
  EXPECT_EQ(log.back(), "ERRO: ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
}

}  // namespace
}  // namespace tarvo::cte::test
