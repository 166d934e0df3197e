/*
 * Redirects the exports' component to a local test authoriser and fills a manifest through the
 * exports. The first function changes settings on the component in MDFeGlobals(), so MDFe_Init
 * must already have created it. The second works on the current manifest and sends nothing.
 */
#include "export/mdfe_loopback.h"

#include <gtest/gtest.h>

#include "export/mdfe_fixture.h"
#include "foundation/text/strings.h"
#include "support/schemas.h"

namespace tarvo::exports {

void UseMDFeAuthoriser(const test::Authoriser& authoriser, const test::TempDir& folder,
                       const test::TestCertificate& certificate) {
  mdfe::TConfiguracoesMDFe& config = MDFeGlobals().component->Configuracoes;
  config.Geral.SetSSLCryptLib(cryOpenSSL);
  config.Geral.SetSSLHttpLib(httpOpenSSL);
  config.Geral.SetSSLXmlSignLib(xsLibXml2);
  config.Certificados.SetSenha(certificate.password);
  config.Certificados.SetDadosPFX(certificate.PfxBytes());
  config.WebServices.SetTimeOut(20000);
  const std::string table = config.WebServices.LerParamsInterno();
  // Only the homologation host prefix is swapped: the rest of the table's text stays, so an entry
  // with another host keeps its address.
  config.WebServices.SetParamsText(
      FastStringReplace(table, "https://mdfe-homologacao.svrs.rs.gov.br", authoriser.Url("")));
  // The component reads its table once: an earlier test's print may have looked an address up already.
  MDFeGlobals().component->LerParamsIni(false);
  config.Arquivos.SetPathSalvar(folder.File("soap"));
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/MDFe");
  config.Arquivos.PathMDFe = folder.File("mdfe");
  config.Arquivos.PathEvento = folder.File("evento");
}

// A failed ASSERT returns from this function alone; the caller carries on with a half-filled
// manifest unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
void FillThroughExports(int nMDF, bool own_cargo, int cMDF, const std::string& dhEmi) {
  // The states must agree with the municipalities below: 35 begins 3550308 (SP), and 4106902 lies
  // in PR.
  ASSERT_EQ(
      Text(MDFe_Ide("taHomologacao", own_cargo ? "teTranspCargaPropria" : "teTransportadora", "58", "moRodoviario",
                    dhEmi.c_str(), "", "peAplicativoContribuinte", "Host 1.0", "SP", "PR", "", 35, 1, nMDF, cMDF)),
      "OK");
  ASSERT_EQ(Text(MDFe_infMunCarrega(3550308, "SAO PAULO")), "OK");
  ASSERT_EQ(Text(MDFe_Emit(test::kTestCnpj, "123456789110", "TRANSPORTES EXEMPLO", "EXEMPLO", "RUA DAS FLORES", "100",
                           "", "CENTRO", "SAO PAULO", "SP", "1133334444", "", 3550308, 1001000)),
            "OK");
  ASSERT_EQ(Text(MDFe_veicTracao("", "ABC1D23", "", "trCavaloMecanico", "tcFechada", "SP", 8000, 0, 0)), "OK");
  ASSERT_EQ(Text(MDFe_condutor("JOSE DA SILVA", "12345678909")), "OK");
  // The document's call names no municipality, so the unloading one comes first.
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  ASSERT_EQ(Text(own_cargo ? MDFe_infNFe(kListedNFeKey, "", "") : MDFe_infCTe(kListedCTeKey, "", "")), "OK");
  // The counts match the single document listed above: 1 and 0 for a carrier's CT-e, 0 and 1 for
  // an own-cargo NF-e.
  ASSERT_EQ(Text(MDFe_tot(own_cargo ? 0 : 1, 0, own_cargo ? 1 : 0, 0, 0, "uKG", 152345600, 12501234)), "OK");
}

}  // namespace tarvo::exports
