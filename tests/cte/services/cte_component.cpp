/*
 * Builds a component that is ready to sign, and judges signatures with xmlsec1 instead of the code
 * under test. The constructor keeps the save folders in a temporary directory and loads the test
 * issuer's certificate, so a test only adds a document and signs it. The verifier trusts the
 * authority from the same test PKI, so both sides must use that one source.
 */
#include "cte/services/cte_component.h"

#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::cte::test {

TestComponent::TestComponent(TModeloCTe modelo) {
  TConfiguracoesCTe& cfg = component.Configuracoes;
  cfg.Geral.SetModeloDF(modelo);
  cfg.Geral.VersaoDF = ve400;
  cfg.Geral.SetSSLCryptLib(cryOpenSSL);
  cfg.Geral.SetSSLXmlSignLib(xsLibXml2);
  cfg.Geral.RetirarAcentos = false;
  cfg.Arquivos.SetPathSalvar(folder.File("docs"));
  cfg.Arquivos.PathCTe = CTeFolder();
  cfg.Arquivos.SetPathSchemas(tarvo::test::SchemaFolder() + "/CTe");
  cfg.Arquivos.SetIniServicos(folder.File("none.ini"));
  cfg.WebServices.SetUF("SP");
  cfg.WebServices.Ambiente = taHomologacao;
  const tarvo::test::TestCertificate& issuer = tarvo::test::TestPki::Get().Issuer();
  cfg.Certificados.SetSenha(issuer.password);
  cfg.Certificados.SetDadosPFX(issuer.PfxBytes());
}

Conhecimento& TestComponent::AddDocument(const DocumentCase& c) {
  Conhecimento& item = component.Conhecimentos().Add();
  Fill(item.CTe(), c);
  // Set after Fill so that the issuer matches the certificate whatever the case filled in.
  item.CTe().emit.CNPJ = tarvo::test::kTestCnpj;
  return item;
}

std::string XmlsecErrors(const std::string& xml) {
  const tarvo::test::TempDir folder;
  const tarvo::test::ToolResult result =
      tarvo::test::RunTool({"xmlsec1", "--verify", "--id-attr:Id", std::string(kNamespaceCTe) + ":infCte",
                            "--trusted-pem", tarvo::test::TestPki::Get().CaFile(), folder.Write("signed.xml", xml)});
  return result.status == 0 ? std::string() : result.err + result.out;
}

}  // namespace tarvo::cte::test
