// The situation and not-closed queries, and the replies without events.
#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/element.h"
#include "manifests.h"
#include "mdfe/document/query_replies.h"
#include "mdfe/document/query_requests.h"

namespace tarvo::mdfe {
namespace {

// Checks the texts that the query requests write and the fields that their replies fill. A request
// gets its fields and Versao, then GerarXML, and its text and alerts are read from Gerador; a
// reply gets its XML through Leitor.SetArquivo, then LerXml, and its own fields are compared.
// Situation() builds the reply that runs through several status codes. The last test shows what a
// reply object still holds after LerXml has returned false.
TEST(ManifestQueries, SituationRequest) {
  TConsSitMDFe request;
  request.tpAmb = taHomologacao;
  request.Versao = "3.00";
  std::string spaced = test::kMdfeKey;
  // Puts a space before the fifth digit, then a point at index 20 of the string that the space has
  // already lengthened. The expected XML holds the bare key, so separators have to be removed
  // before the key is checked and written.
  spaced.insert(4, " ").insert(20, ".");
  request.chMDFe = spaced;
  EXPECT_TRUE(request.GerarXML());
  EXPECT_EQ(request.Gerador.ArquivoFormatoXML,
            std::string("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                        "<xServ>CONSULTAR</xServ><chMDFe>") +
                test::kMdfeKey + "</chMDFe></consSitMDFe>");

  // Without its first digit the key has 43 digits instead of 44. GerarXML returns false but still
  // writes the document to its closing tag, so a caller must go by the return value and not by
  // whether there is text.
  request.chMDFe = std::string(test::kMdfeKey).substr(1);
  EXPECT_FALSE(request.GerarXML());
  EXPECT_NE(request.Gerador.ArquivoFormatoXML.find("</consSitMDFe>"), std::string::npos);
  bool key_alert = false;
  for (const std::string& alert : request.Gerador.ListaDeAlertas) {
    key_alert = key_alert || alert.find("Chave do MDFe inválida") != std::string::npos;
  }
  EXPECT_TRUE(key_alert);
  // The message about the key does not come alone, so the number of alerts is not the number of
  // wrong fields.
  EXPECT_GE(request.Gerador.ListaDeAlertas.size(), 2u);
}

TEST(ManifestQueries, NotClosedRequest) {
  struct Row {
    const char* given;
    const char* element;
    const char* written;
  };
  // Punctuation is dropped and the count of digits picks the element: 11 digits give CPF, 14 give
  // CNPJ. A shorter number is filled with zeros on the left, so the nine digits 123456789 become
  // the CPF 00123456789.
  const Row rows[] = {{"123.456.789-09", "CPF", "12345678909"},
                      {"11.222.333/0001-81", "CNPJ", "11222333000181"},
                      {"123456789", "CPF", "00123456789"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    TConsMDFeNaoEnc request;
    request.Versao = "3.00";
    request.CNPJCPF = row.given;
    request.GerarXML();
    const XmlElement root = XmlElement::Document(request.Gerador.ArquivoFormatoXML).Child("consMDFeNaoEnc");
    EXPECT_EQ(root.Text("xServ"), "CONSULTAR NÃO ENCERRADOS");  // accents kept
    EXPECT_EQ(root.Text(row.element), row.written);
  }
}

// The reply's own cStat varies, while the protocol inside is there for every status and always
// says 100. The spaces around the equals sign of versao are valid XML, and the reader has to
// accept them. `extra` goes after protMDFe, still inside the root.
std::string Situation(int cStat, std::string_view extra = {}) {
  return "<retConsSitMDFe versao = \"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
         "<verAplic>SVRS1</verAplic><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Motivo &amp; cia</xMotivo><cUF>35</cUF>" +
         "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>" + test::kMdfeKey +
         "</chMDFe><dhRecbto>2024-05-10T14:31:05-03:00</dhRecbto><nProt>941240000012345</nProt>"
         "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protMDFe>" +
         std::string(extra) + "</retConsSitMDFe>";
}

TEST(ManifestQueries, SituationReply) {
  const std::string events =
      "<procEventoMDFe versao=\"3.00\"><eventoMDFe>1</eventoMDFe></procEventoMDFe>"
      "<procEventoMDFe versao=\"3.00\"><eventoMDFe>2</eventoMDFe></procEventoMDFe>"
      "<procEventoMDFe versao=\"3.00\"><eventoMDFe>3</eventoMDFe></procEventoMDFe>";
  struct Row {
    int cStat;
    bool protocol;
  };
  // Each reply contains protMDFe, but for 217 the key and the protocol number must stay empty: the
  // reply's status decides whether the protocol is taken. The three events are read in every row,
  // 217 included.
  for (const Row row : {Row{100, true}, Row{150, true}, Row{101, true}, Row{132, true}, Row{217, false}}) {
    SCOPED_TRACE(row.cStat);
    TRetConsSitMDFe reply;
    reply.Leitor.SetArquivo(Situation(row.cStat, events));
    ASSERT_TRUE(reply.LerXml());
    EXPECT_EQ(reply.versao, "3.00");
    EXPECT_EQ(reply.tpAmb, taHomologacao);
    EXPECT_EQ(reply.cStat, row.cStat);
    EXPECT_EQ(reply.xMotivo, "Motivo & cia");
    EXPECT_EQ(reply.cUF, 35);
    EXPECT_EQ(reply.chMDFe, row.protocol ? test::kMdfeKey : "");
    EXPECT_EQ(reply.protMDFe.nProt, row.protocol ? "941240000012345" : "");
    if (row.protocol) {
      // The offset is not applied: 14:31:05-03:00 in the text is 14:31:05 in the field.
      EXPECT_EQ(reply.protMDFe.dhRecbto, DateTime::Encode(2024, 5, 10, 14, 31, 5));
      // With position 0, rfind can match only at the very start, so this is a prefix test. The
      // kept text has no xmlns, although the reply's root declares a default namespace.
      EXPECT_EQ(reply.XMLprotMDFe.rfind("<protMDFe versao=\"3.00\"><infProt>", 0), 0u);
      EXPECT_TRUE(reply.XMLprotMDFe.ends_with("</protMDFe>"));
    }
    ASSERT_EQ(reply.procEventoMDFe.Count(), 3);
    // The middle event is compared whole, which shows that each one is cut out separately, without
    // text from its neighbours.
    EXPECT_EQ(reply.procEventoMDFe[1].XML,
              "<procEventoMDFe versao=\"3.00\"><eventoMDFe>2</eventoMDFe></procEventoMDFe>");
  }
}

// The reply's schema makes protMDFe and procEventoMDFe wrappers around the signed element itself; other authorities
// send it flat. Either way the element read, and kept for storing, is the protocol or the event, as it came.
TEST(ManifestQueries, SituationReplyInEitherForm) {
  const std::string ns = "http://www.portalfiscal.inf.br/mdfe";
  const std::string protocol = "<protMDFe versao=\"3.00\" xmlns=\"" + ns +
                               "\"><infProt Id=\"MDFe941240000012345\"><tpAmb>2</tpAmb><verAplic>SVRS-PROT</verAplic>"
                               "<chMDFe>" +
                               std::string(test::kMdfeKey) +
                               "</chMDFe><dhRecbto>2024-05-10T14:31:05-03:00</dhRecbto><nProt>941240000012345</nProt>"
                               "<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>"
                               "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></protMDFe>";
  const std::string event = "<procEventoMDFe versao=\"3.00\" xmlns=\"" + ns +
                            "\"><eventoMDFe versao=\"3.00\"/><retEventoMDFe versao=\"3.00\"/></procEventoMDFe>";
  // A prefixed reply: the inner elements take the prefix's declaration from the reply's root.
  const std::string prefixed_protocol = "<r:protMDFe versao=\"3.00\"><r:infProt><r:chMDFe>" +
                                        std::string(test::kMdfeKey) +
                                        "</r:chMDFe><r:nProt>941240000012345</r:nProt></r:infProt></r:protMDFe>";
  // In the prefixed row the kept protocol differs from the one sent. It gains xmlns:r, without
  // which the prefix would be undeclared once the element stands alone, and xmlns="", since no
  // default namespace was in force in the reply.
  const struct {
    const char* reason;
    std::string reply;
    std::string protocol;  // as kept
    std::string event;     // as kept
  } cases[] = {
      {"wrapped, with a signed protocol",
       "<retConsSitMDFe versao=\"3.00\" xmlns=\"" + ns +
           "\"><tpAmb>2</tpAmb><verAplic>SVRS-REPLY</verAplic><cStat>132</cStat><xMotivo>Encerrado</xMotivo>"
           "<cUF>35</cUF><protMDFe versao=\"3.00\">" +
           protocol + "</protMDFe><procEventoMDFe versao=\"3.00\">" + event + "</procEventoMDFe></retConsSitMDFe>",
       protocol, event},
      {"flat",
       "<retConsSitMDFe versao=\"3.00\" xmlns=\"" + ns +
           "\"><tpAmb>2</tpAmb><verAplic>SVRS-REPLY</verAplic><cStat>132</cStat><xMotivo>Encerrado</xMotivo>"
           "<cUF>35</cUF>" +
           protocol + event + "</retConsSitMDFe>",
       protocol, event},
      {"wrapped under a prefix",
       "<r:retConsSitMDFe versao=\"3.00\" xmlns:r=\"" + ns + "\"><r:cStat>100</r:cStat><r:protMDFe versao=\"3.00\">" +
           prefixed_protocol + "</r:protMDFe></r:retConsSitMDFe>",
       "<r:protMDFe xmlns:r=\"" + ns + "\" xmlns=\"\" versao=\"3.00\"><r:infProt><r:chMDFe>" +
           std::string(test::kMdfeKey) + "</r:chMDFe><r:nProt>941240000012345</r:nProt></r:infProt></r:protMDFe>",
       ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    TRetConsSitMDFe reply;
    reply.Leitor.SetArquivo(row.reply);
    ASSERT_TRUE(reply.LerXml());
    EXPECT_EQ(reply.XMLprotMDFe, row.protocol);
    EXPECT_EQ(reply.chMDFe, test::kMdfeKey);
    EXPECT_EQ(reply.protMDFe.nProt, "941240000012345");
    // An empty event column marks the prefixed reply. It has no events, and its protocol has no
    // Id, status or verAplic, so the remaining checks do not apply.
    if (row.event.empty()) {
      EXPECT_TRUE(reply.procEventoMDFe.Empty());
      continue;
    }
    // The protocol's own fields, not the reply's.
    EXPECT_EQ(reply.protMDFe.Id, "MDFe941240000012345");
    EXPECT_EQ(reply.protMDFe.cStat, 100);
    EXPECT_EQ(reply.protMDFe.verAplic, "SVRS-PROT");
    ASSERT_EQ(reply.procEventoMDFe.Count(), 1);
    EXPECT_EQ(reply.procEventoMDFe[0].XML, row.event);
  }
}

TEST(ManifestQueries, OtherReplies) {
  TRetConsMDFeNaoEnc open;
  open.Leitor.SetArquivo(std::string("<retConsMDFeNaoEnc versao=\"3.00\"><tpAmb>1</tpAmb><cStat>111</cStat>"
                                     "<infMDFe><chMDFe>") +
                         test::kMdfeKey +
                         "</chMDFe><nProt>1</nProt></infMDFe><infMDFe><chMDFe>2</chMDFe><nProt>3</nProt></infMDFe>"
                         "</retConsMDFeNaoEnc>");
  // The second infMDFe has a key of a single digit and the reading still succeeds, so keys are not
  // validated here.
  ASSERT_TRUE(open.LerXml());
  EXPECT_EQ(open.cStat, 111);
  ASSERT_EQ(open.InfMDFe.Count(), 2);
  EXPECT_EQ(open.InfMDFe[0].chMDFe, test::kMdfeKey);
  EXPECT_EQ(open.InfMDFe[1].nProt, "3");

  TRetConsMDFeNaoEnc none;
  none.Leitor.SetArquivo("<retConsMDFeNaoEnc versao=\"3.00\"><cStat>112</cStat></retConsMDFeNaoEnc>");
  // A reply without any infMDFe is a success with an empty list. A caller has to look at the list
  // or at cStat, since the return value does not tell this case from the one above.
  EXPECT_TRUE(none.LerXml());
  EXPECT_TRUE(none.InfMDFe.Empty());

  TretEnvMDFe lot;
  lot.Leitor.SetArquivo(
      "<retEnviMDFe versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>V</verAplic><cStat>103</cStat>"
      "<xMotivo>Lote recebido</xMotivo><infRec><nRec>351000000012345</nRec>"
      "<dhRecbto>2024-05-10T14:31:05-03:00</dhRecbto><tMed>2</tMed></infRec></retEnviMDFe>");
  ASSERT_TRUE(lot.LerXml());
  EXPECT_EQ(lot.cStat, 103);
  EXPECT_EQ(lot.infRec.nRec, "351000000012345");
  EXPECT_EQ(lot.infRec.dhRecbto, DateTime::Encode(2024, 5, 10, 14, 31, 5));
  EXPECT_EQ(lot.infRec.tMed, 2);
}

// A fault or another message: false, and nothing touched.
TEST(ManifestQueries, RepliesWithoutTheirRootChangeNothing) {
  const std::string fault =
      "<soap:Fault xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Reason>x"
      "</soap:Reason></soap:Fault>";
  TRetConsSitMDFe situation;
  // The 7 and the "kept" event are marks set before reading. They would vanish if LerXml cleared
  // the fields before finding its root.
  situation.cStat = 7;
  situation.procEventoMDFe.New().XML = "kept";
  situation.Leitor.SetArquivo(fault);
  EXPECT_FALSE(situation.LerXml());
  EXPECT_EQ(situation.cStat, 7);
  EXPECT_EQ(situation.procEventoMDFe.Count(), 1);

  TRetConsMDFeNaoEnc open;
  open.cStat = 7;
  open.Leitor.SetArquivo(fault);
  EXPECT_FALSE(open.LerXml());
  EXPECT_EQ(open.cStat, 7);

  TretEnvMDFe lot;
  // Here the root is right, so reading begins and then stops at a date with month 13 and hour 99.
  // The bad date gives false and no exception, but the fields read before it stay filled: false
  // alone does not mean that the object is unchanged.
  lot.Leitor.SetArquivo(
      "<retEnviMDFe><cStat>103</cStat><infRec><dhRecbto>2024-13-40T99:00:00</dhRecbto></infRec>"
      "</retEnviMDFe>");
  EXPECT_FALSE(lot.LerXml());
  EXPECT_EQ(lot.cStat, 103);  // read before the failure
}

}  // namespace
}  // namespace tarvo::mdfe
