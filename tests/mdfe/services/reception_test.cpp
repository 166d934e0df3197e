// The reception and the receipt query with replies made here: what each protocol does to the document.
#include <gtest/gtest.h>

#include "foundation/text/strings.h"
#include "mdfe/document/manifests.h"
#include "mdfe/services/test_component.h"
#include "mdfe/services/web_services.h"

namespace tarvo::mdfe {
namespace {

// The leading space lets this text follow an element's name directly: "<retMDFe" + kNs + ">" gives
// a root with its namespace and layout version.
constexpr char kNs[] = R"( xmlns="http://www.portalfiscal.inf.br/mdfe" versao="3.00")";

// The digest is a parameter so that a test can give one that doesn't match. The replies call this
// while Enviar is running, because the manifest has its DigestValue only once the send has signed
// it.
std::string Protocol(const Manifesto& item, int cStat, std::string_view digest) {
  return "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chMDFe>" + item.NumID() +
         "</chMDFe><dhRecbto>2024-05-10T15:00:00-03:00</dhRecbto><nProt>935000000000001</nProt><digVal>" +
         std::string(digest) + "</digVal><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Motivo " +
         std::to_string(cStat) + "</xMotivo></infProt></protMDFe>";
}

// GoogleTest builds a new fixture for each test, so manifests, saved files and the installed reply
// never pass from one test to another. Cases looped inside one test do share them.
class Reception : public ::testing::Test {
 protected:
  // A lot answered 103 and its receipt answered 104 with the protocols that `protocols` writes.
  void AnswerLot(std::function<std::string()> protocols, std::string receipt = "351234567890123") {
    // Copies of `protocols` and `receipt` are kept, because the reply runs long after AnswerLot
    // has returned. What `protocols` itself captured by reference must still live when Enviar is
    // called. Any action other than the lot's is taken for the receipt query.
    loop.Answer([=](std::string_view action, std::string_view) -> std::string {
      if (action.ends_with("/mdfeRecepcaoLote")) {
        return std::string("<retEnviMDFe") + kNs + "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>T</verAplic>" +
               "<cStat>103</cStat><xMotivo>Recebido</xMotivo><infRec><nRec>" + receipt +
               "</nRec><tMed>1</tMed></infRec></retEnviMDFe>";
      }
      return std::string("<retConsReciMDFe") + kNs + "><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>" + receipt +
             "</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>" + protocols() +
             "</retConsReciMDFe>";
    });
  }

  test::TestComponent loop;
  // A reference into `loop`, so it has to be declared after it: members are initialised in the
  // order of their declaration.
  TZarqMDFe& component = loop.component;
};

TEST_F(Reception, WhatEachProtocolDoesToTheDocument) {
  struct Case {
    const char* reason;
    int cStat;
    bool wrong_digest;
    bool confirmed;  // and so given its mdfeProc
    // A part of the expected message; empty means that Enviar must return without throwing.
    const char* error;
  } cases[] = {
      {"authorised", 100, false, true, ""},
      {"authorised late counts as authorised", 150, false, true, ""},
      {"denied keeps the fields only", 110, false, false, "Manifesto(s) não confirmado(s):\r\n201->110-Motivo 110\r\n"},
      {"a digest that is not ours", 100, true, false, "DigestValue do documento "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The fixture outlives the case. Without this the second case would send two manifests, and
    // Enviar refuses more than one.
    component.Manifestos.Clear();
    Manifesto& item = loop.AddManifest(201);
    // The lambda reads the digest when the receipt is answered, after the signing; a string built
    // here would hold the digest from before it.
    AnswerLot([&] { return Protocol(item, c.cStat, c.wrong_digest ? "AAAA" : item.MDFe().signature.DigestValue); });
    const std::string error = test::Failure([&] { component.Enviar(7, false, false); });
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "nothing was thrown");
    }
    EXPECT_EQ(item.Confirmado(), c.confirmed);
    // The document in memory becomes an mdfeProc exactly when it is confirmed. The saved file,
    // read below, has to agree with it.
    EXPECT_EQ(item.XMLOriginal().find("<mdfeProc") != std::string::npos, c.confirmed);
    // With a foreign digest the case settles only the message and that nothing was confirmed; the
    // status is left open.
    if (!c.wrong_digest) {
      EXPECT_EQ(item.cStat(), c.cStat);
    }
    const std::string file = item.CalcularNomeArquivoCompleto();
    EXPECT_EQ(test::ReadBytes(file).find("<protMDFe") != std::string::npos, c.confirmed);
  }
}

TEST_F(Reception, LotTextIsEscapedAndFileNamesTakeDigitsOnly) {
  Manifesto& item = loop.AddManifest(202);
  std::string sent;
  AnswerLot([&] { return Protocol(item, 100, item.MDFe().signature.DigestValue); }, "../../35123");
  // AnswerLot has already put its reply in OnTransmit. This copy is taken before the wrapper
  // replaces it, so that the wrapper can record the envelope and still pass the request on.
  const auto answer = component.OnTransmit;
  component.OnTransmit = [&](std::string_view data, std::string_view url, std::string_view action,
                             std::string_view mime, std::string& reply, int& http, int& internal) {
    // Enviar transmits twice here, first the lot and then the receipt query. Only the first
    // envelope holds the idLote under test, so later ones must not overwrite it.
    if (sent.empty()) sent = data;
    answer(data, url, action, mime, reply, http, internal);
  };
  EXPECT_TRUE(component.Enviar(" 7</idLote><x> ", false, false));
  EXPECT_NE(sent.find("<idLote>7&lt;/idLote&gt;&lt;x&gt;</idLote>"), std::string::npos)
      << "escaped and trimmed: " << sent;
  for (const std::string& file : loop.folder.Files()) {
    EXPECT_EQ(file.find('<'), std::string::npos) << file;
  }
  // The names keep the digits alone: " 7</idLote><x> " gives 7 and the receipt "../../35123" gives
  // 35123, so neither the markup nor the "../" reaches the path.
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/7-env-lot.xml")));
  EXPECT_TRUE(test::Exists(loop.folder.File("soap/35123-pro-rec.xml")));
}

TEST_F(Reception, SynchronousRefusalCarriesTheProtocolsReason) {
  loop.AddManifest(203);
  // With the last argument of Enviar true, the protocol comes inside the first answer and no
  // receipt is queried. Here the answer says 100 and its protocol 204, so the checks show which of
  // the two is reported.
  loop.Answer([](std::string_view, std::string_view) {
    return std::string("<retMDFe") + kNs +
           "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>T</verAplic><cStat>100</cStat><xMotivo>Recebido</xMotivo>" +
           "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chMDFe>" +
           "35240511222333000181580010000002031000000000</chMDFe><dhRecbto>2024-05-10T15:00:00-03:00</dhRecbto>" +
           "<cStat>204</cStat><xMotivo>Rejeição: Duplicidade de MDF-e</xMotivo></infProt></protMDFe></retMDFe>";
  });
  EXPECT_EQ(test::Failure([&] { component.Enviar(8, false, true); }), "Rejeição: Duplicidade de MDF-e");
  EXPECT_EQ(component.WebServices().Enviar.cStat, 204);
}

// An answer the authoriser processed becomes the processed document, whether it authorises or denies.
TEST_F(Reception, SynchronousProcessedAnswerIsKeptAsTheProcessedDocument) {
  struct Case {
    const char* reason;
    int cStat;
    bool confirmed;
  } cases[] = {
      {"authorised", 100, true},
      {"denied", 110, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Both cases use number 206 on one component, so the previous manifest has to leave before the
    // next is added.
    component.Manifestos.Clear();
    Manifesto& item = loop.AddManifest(206);
    loop.Answer([&](std::string_view, std::string_view) {
      return std::string("<retMDFe") + kNs +
             "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>RS-REPLY</verAplic><cStat>100</cStat>"
             "<xMotivo>Recebido</xMotivo>" +
             Protocol(item, c.cStat, item.MDFe().signature.DigestValue) + "</retMDFe>";
    });
    EXPECT_TRUE(component.Enviar(9, false, true));
    EXPECT_EQ(item.cStat(), c.cStat);
    // The answer says RS-REPLY and the protocol T, so the value shows where the field was read
    // from.
    EXPECT_EQ(item.MDFe().procMDFe.verAplic, "T") << "the protocol's, not the answer's";
    EXPECT_EQ(item.Confirmado(), c.confirmed);
    // The answer's own status is 100 in both cases; a 110 in the stored text can have come only
    // from the protocol.
    EXPECT_NE(item.XMLOriginal().find("<cStat>" + std::to_string(c.cStat) + "</cStat>"), std::string::npos);
    // This holds for the denied case too. On the lot's path a denied manifest is saved without its
    // protocol.
    EXPECT_NE(test::ReadBytes(item.CalcularNomeArquivoCompleto()).find("<mdfeProc"), std::string::npos);
  }
}

// A synchronous answer whose protocol is another manifest's says so, and nothing of it is taken.
TEST_F(Reception, SynchronousProtocolOfAnotherManifestIsNotTaken) {
  Manifesto& item = loop.AddManifest(207);
  const std::string other = "35240511222333000181580010000009991000009990";
  loop.Answer([&](std::string_view, std::string_view) {
    std::string protocol = Protocol(item, 100, item.MDFe().signature.DigestValue);
    // Only the key is exchanged. The digest stays that of the manifest sent, so the refusal can't
    // be put down to a digest that differs.
    protocol = FastStringReplace(protocol, "<chMDFe>" + item.NumID() + "</chMDFe>", "<chMDFe>" + other + "</chMDFe>");
    return std::string("<retMDFe") + kNs +
           "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>T</verAplic><cStat>100</cStat><xMotivo>Recebido</xMotivo>" +
           protocol + "</retMDFe>";
  });
  const std::string failure = test::Failure([&] { component.Enviar(10, false, true); });
  // The escapes spell the UTF-8 bytes of "ã" and "é". The message has to name both keys, the one
  // received and the one sent.
  EXPECT_NE(failure.find("o protocolo do MDF-e " + other + ", que n\xC3\xA3o \xC3\xA9 o do MDF-e enviado (" +
                         item.NumID() + ")"),
            std::string::npos)
      << failure;
  EXPECT_EQ(item.MDFe().procMDFe.nProt, "");
  EXPECT_FALSE(item.Confirmado());
  EXPECT_EQ(item.XMLOriginal().find("<protMDFe"), std::string::npos);
}

// No reply is installed, since both calls must fail before they need one. The container is tried
// with none and then with two; the other tests send exactly one.
TEST_F(Reception, LimitsAreReportedBeforeAnythingIsSigned) {
  EXPECT_EQ(test::Failure([&] { component.Enviar(1, false, false); }), "ERRO: Nenhum MDF-e adicionado ao Lote");
  loop.AddManifest(204);
  loop.AddManifest(205);
  EXPECT_EQ(test::Failure([&] { component.Enviar(1, false, false); }),
            "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2");
  // Signing would have filled the XML, so an empty text shows that the limit was checked first.
  EXPECT_TRUE(component.Manifestos[0].XMLOriginal().empty());
}

}  // namespace
}  // namespace tarvo::mdfe
