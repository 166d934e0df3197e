// The texts of a situation reply as CTe_Consultar returns them, from a reply that writes its accents as character
// references, as it stands and escaped inside its result element.
#include <gtest/gtest.h>

#include <string>

#include "export/export_fixture.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"
#include "support/authoriser.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::exports {
namespace {

constexpr char kKey[] = "35261211222333000181570010000043211102938478";

// A cancelled CT-e: the reply's reason and the cancellation's justification carry references of every kind.
std::string CancelledReply() {
  const std::string key = kKey;
  return "<retConsSitCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb>"
         "<verAplic>SP-CTe</verAplic><cStat>101</cStat>"
         "<xMotivo>Cancelamento homologado &#8211; situa&#231;&#227;o &#38; &amp;#38;</xMotivo><cUF>35</cUF>"
         "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>" +
         key +
         "</chCTe><dhRecbto>2026-12-28T10:00:00-03:00</dhRecbto><nProt>135000000000007</nProt><digVal>abc=</digVal>"
         "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>"
         "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento Id=\"ID110111" +
         key + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>" + key +
         "</chCTe><dhEvento>2026-12-28T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
         "<detEvento versaoEvento=\"4.00\"><evCancCTe><descEvento>Cancelamento</descEvento>"
         "<nProt>135000000000007</nProt><xJust>Servi&#xE7;o n&#xe3;o prestado</xJust></evCancCTe></detEvento>"
         "</infEvento></eventoCTe><retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
         "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>" +
         key +
         "</chCTe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
         "<dhRegEvento>2026-12-28T11:00:00-03:00</dhRegEvento><nProt>135000000000008</nProt></infEvento>"
         "</retEventoCTe></procEventoCTe></retConsSitCTe>";
}

std::string Envelope(const std::string& result) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
         "soap-envelope\"><soap:Body><cteConsultaCTResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/"
         "CTeConsultaV4\">" +
         result + "</cteConsultaCTResult></soap:Body></soap:Envelope>";
}

TEST(CTeQueryReplyText, ReasonAndJustificationAreDecodedOnceInEitherForm) {
  // The query is checked against its schema before it is sent.
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  TConfiguracoesCTe& config = CTeGlobals().component->Configuracoes;
  config.Arquivos.SetIniServicos(folder.Write(
      "ZarqCTeServicos.ini", "[CTe_SP_H]\nCTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") + "\n"));
  config.WebServices.Params.clear();
  // The component reads its table once: an earlier test may have looked an address up already.
  CTeGlobals().component->LerParamsIni(false);
  config.Arquivos.SetPathSalvar(folder.File("docs"));
  config.Arquivos.PathCTe = folder.File("cte");
  config.Arquivos.PathEvento = folder.File("eventos");
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/CTe");

  const struct {
    const char* why;
    std::string result;
  } forms[] = {{"the reply as it stands", CancelledReply()},
               {"the reply escaped inside its result element", EscapeXml(CancelledReply())}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.why);
    authoriser.Then({.status = 200,
                     .body = Envelope(form.result),
                     .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
    const std::vector<std::string> fields = Split('|', Text(CTe_Consultar(kKey)));
    ASSERT_EQ(fields.size(), 7u) << fields[0];
    EXPECT_EQ(fields[0], "101");
    // The event of this reply is not signed: it is not stored, and the reason says so after the authority's (and
    // after why no processed document was stored: nothing of that key is).
    EXPECT_TRUE(fields[1].starts_with("Cancelamento homologado \xE2\x80\x93 situa\xC3\xA7\xC3\xA3o & &#38; - "))
        << fields[1];
    EXPECT_NE(fields[1].find(" - O evento registrado "), std::string::npos) << fields[1];
    EXPECT_NE(fields[1].find("n\xC3\xA3o foi gravado: O elemento eventoCTe deve ter uma \xC3\xBAnica assinatura"),
              std::string::npos)
        << fields[1];
    EXPECT_EQ(fields[6], "Servi\xC3\xA7o n\xC3\xA3o prestado");
  }
}

// A reply whose protocol names another CT-e says nothing of the one asked about: the query fails saying so, and
// nothing of it (the other CT-e's protocol, its events) is answered or stored.
TEST(CTeQueryReplyText, AReplyWithAnotherCTesProtocolIsNoAnswer) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  TConfiguracoesCTe& config = CTeGlobals().component->Configuracoes;
  config.Arquivos.SetIniServicos(folder.Write(
      "ZarqCTeServicos.ini", "[CTe_SP_H]\nCTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") + "\n"));
  config.WebServices.Params.clear();
  CTeGlobals().component->LerParamsIni(false);
  config.Arquivos.SetPathSalvar(folder.File("docs"));
  config.Arquivos.PathCTe = folder.File("cte");
  config.Arquivos.PathEvento = folder.File("eventos");
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/CTe");

  const std::string asked = "35261211222333000181570010000043221102938475";
  authoriser.Then({.status = 200,
                   .body = Envelope(CancelledReply()),
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  const std::string answer = Text(CTe_Consultar(asked.c_str()));
  EXPECT_EQ(answer.find('|'), std::string::npos) << answer;
  EXPECT_NE(answer.find(std::string("o protocolo do CT-e ") + kKey +
                        ", que n\xC3\xA3o \xC3\xA9 o do CT-e consultado (" + asked + ")"),
            std::string::npos)
      << answer;
  EXPECT_FALSE(test::Exists(folder.File("eventos"))) << "the other CT-e's events are not stored";
}

}  // namespace
}  // namespace tarvo::exports
