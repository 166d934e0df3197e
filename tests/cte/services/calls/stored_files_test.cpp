// What the routes that store a processed CT-e do with the file already there: an authorised file stays as the
// authority's reply made it, whatever comes after; a document whose signature fails, or whose protocol is not its
// own, is not stored as processed; a file that cannot be read is not replaced. The authority's answer stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cte/services/calls/calls.h"
#include "cte/services/calls/loopback.h"
#include "cte/services/web_services.h"
#include "foundation/text/strings.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

using tarvo::test::Authoriser;

// The CTe element of a text.
std::string Element(const std::string& text) {
  const std::size_t start = text.find("<CTe ");
  return text.substr(start, text.find("</CTe>") + 6 - start);
}

class StoredFiles : public ::testing::Test {
 protected:
  // Sends a CT-e and keeps its processed file's path and bytes.
  void SetUp() override {
    Conhecimento& doc = t.AddDocument(kRodo400);
    ASSERT_TRUE(t.component.Enviar("1", false, true));
    key = doc.NumID();
    signed_text = Element(doc.XMLOriginal());
    file = doc.NomeArq;
    ASSERT_TRUE(tarvo::test::Exists(file));
    authorised = tarvo::test::ReadBytes(file);
    ASSERT_NE(authorised.find("<protCTe"), std::string::npos);
    ASSERT_EQ(XmlsecErrors(authorised), "");
  }

  bool Query() {
    TCTeConsulta& consulta = t.component.WebServices().Consulta();
    consulta.SetCTeChave(key);
    return consulta.Executar();
  }

  Authoriser authoriser;
  LoopbackComponent t{authoriser};
  std::string key, signed_text, file, authorised;
};

TEST_F(StoredFiles, ARenewedCertificateAResendAndAQueryLeaveTheAuthorisedFile) {
  // The same CNPJ, a new serial number and key.
  const tarvo::test::TestCertificate renewed = tarvo::test::TestPki::Get().Issue({.own_key = true});
  t.component.Configuracoes.Certificados.SetSenha(renewed.password);
  t.component.Configuracoes.Certificados.SetDadosPFX(renewed.PfxBytes());
  t.component.Conhecimentos().Clear();
  t.component.Conhecimentos().Add().LerXML(signed_text);
  try {
    EXPECT_FALSE(t.component.Enviar("2", false, true));
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicidade"), std::string::npos) << e.what();
  }
  EXPECT_EQ(t.component.WebServices().Enviar().cStat, 204);
  const std::string resigned = t.component.Conhecimentos()[0].XMLAssinado();
  ASSERT_NE(RetornarConteudoEntre(resigned, "<X509Certificate>", "</X509Certificate>"),
            RetornarConteudoEntre(signed_text, "<X509Certificate>", "</X509Certificate>"));
  EXPECT_EQ(tarvo::test::ReadBytes(file), authorised) << "the resend replaced the authorised file";

  ASSERT_TRUE(Query());
  EXPECT_EQ(t.component.WebServices().Consulta().cStat, 100);
  EXPECT_EQ(tarvo::test::ReadBytes(file), authorised) << "the query replaced the authorised file";
}

TEST_F(StoredFiles, AQueryWhoseProtocolDiffersLeavesTheAuthorisedFile) {
  // The authority's protocol unsigned and under a prefix, another number on it: the stored one stays.
  const std::string digest = RetornarConteudoEntre(signed_text, "<DigestValue>", "</DigestValue>");
  const std::string reply =
      "<r:retConsSitCTe xmlns:r=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><r:tpAmb>2</r:tpAmb>"
      "<r:verAplic>SP-CTe-2026</r:verAplic><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do CT-e</r:xMotivo>"
      "<r:cUF>35</r:cUF><r:protCTe versao=\"4.00\"><r:infProt><r:tpAmb>2</r:tpAmb><r:verAplic>SP-CTe-2026"
      "</r:verAplic><r:chCTe>" +
      key + "</r:chCTe><r:dhRecbto>2026-12-01T11:20:30-03:00</r:dhRecbto><r:nProt>135260000000999</r:nProt><r:digVal>" +
      digest +
      "</r:digVal><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do CT-e</r:xMotivo></r:infProt>"
      "</r:protCTe></r:retConsSitCTe>";
  authoriser.Then({.status = 200,
                   .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                           "<cteConsultaCTResult xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4\">" +
                           reply + "</cteConsultaCTResult></soap:Body></soap:Envelope>",
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  ASSERT_TRUE(Query());
  EXPECT_EQ(t.component.WebServices().Consulta().Protocolo, "135260000000999") << "the reply reaches the host";
  EXPECT_EQ(tarvo::test::ReadBytes(file), authorised);
}

TEST_F(StoredFiles, ADocumentChangedAfterSigningIsNotStoredAsAuthorised) {
  // The signed document, its value changed and its signature kept, is all the store holds of that key.
  std::string changed = signed_text;
  const std::size_t value = changed.find("<vTPrest>") + 9;
  changed.replace(value, changed.find("</vTPrest>") - value, "99999.99");
  tarvo::test::WriteBytes(file, changed);
  t.component.Conhecimentos().Clear();
  Conhecimento& loaded = t.component.Conhecimentos().Add();
  loaded.LerXML(changed);
  loaded.NomeArq = file;
  // The authority's answer stands, and says why nothing was stored.
  const TCTeConsulta& consulta = t.component.WebServices().Consulta();
  EXPECT_TRUE(Query());
  EXPECT_EQ(consulta.cStat, 100);
  EXPECT_NE(consulta.FalhaAoGravar.find("assinatura não confere"), std::string::npos) << consulta.FalhaAoGravar;
  EXPECT_NE(consulta.FalhaAoGravar.find("DigestValue não confere"), std::string::npos) << consulta.FalhaAoGravar;
  EXPECT_EQ(tarvo::test::ReadBytes(file), changed);
  EXPECT_NE(XmlsecErrors(changed), "") << "the independent verifier agrees that it was changed";

  // Nor is it after a restart, from the store alone.
  t.component.Conhecimentos().Clear();
  EXPECT_TRUE(Query());
  EXPECT_NE(consulta.FalhaAoGravar.find("assinatura não confere"), std::string::npos) << consulta.FalhaAoGravar;
  EXPECT_EQ(tarvo::test::ReadBytes(file), changed);
}

// The authorised CT-e loaded, its value changed and signed again: its signature verifies, and the authority's
// protocol is not of that content. Saved to a new path, it is not stored as processed, and the call says why.
TEST_F(StoredFiles, ADocumentChangedAndSignedAgainIsNotStoredUnderTheGenuineProtocol) {
  t.component.Conhecimentos().Clear();
  Conhecimento& loaded = t.component.Conhecimentos().Add();
  loaded.LerXML(authorised);
  loaded.CTe().vPrest.vTPrest = Currency::FromScaled(999999900);
  loaded.Assinar();
  ASSERT_NE(loaded.XMLOriginal().find("<vTPrest>99999.99</vTPrest>"), std::string::npos);
  ASSERT_NE(loaded.XMLOriginal().find("<protCTe"), std::string::npos);
  ASSERT_EQ(XmlsecErrors(loaded.XMLOriginal()), "") << "the new signature holds";
  const tarvo::test::TempDir elsewhere;
  try {
    EXPECT_FALSE(loaded.GravarXML({}, elsewhere.Path()));
    ADD_FAILURE() << "stored";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("o protocolo não é o deste documento"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(tarvo::test::Exists(elsewhere.File(key + "-cte.xml")));
  EXPECT_EQ(tarvo::test::ReadBytes(file), authorised);
}

TEST_F(StoredFiles, AStoredFileThatCannotBeReadIsNotReplacedAndTheCallSaysWhy) {
  // In place of the authorised file, something that cannot be read as one: a folder of that name.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  t.component.Conhecimentos().Clear();
  t.component.Conhecimentos().Add().LerXML(signed_text);
  try {
    t.component.Enviar("2", false, true);
    ADD_FAILURE() << "the resend went on";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("não pôde ser lido e não foi substituído"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // The query answers the authorisation, and why it was not stored.
  EXPECT_TRUE(Query());
  const TCTeConsulta& consulta = t.component.WebServices().Consulta();
  EXPECT_EQ(consulta.cStat, 100);
  EXPECT_NE(consulta.FalhaAoGravar.find("não pôde ser lido e não foi substituído"), std::string::npos)
      << consulta.FalhaAoGravar;
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
}  // namespace tarvo::cte::test
