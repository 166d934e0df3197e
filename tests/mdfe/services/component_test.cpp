// The component's own rules: status codes, addresses of the printed page, schema names and settings.
#include <gtest/gtest.h>

#include <optional>

#include "mdfe/document/manifests.h"
#include "mdfe/services/test_component.h"
#include "platform/base64.h"

namespace tarvo::mdfe {
namespace {

// Checks the answers that the component gives without sending anything: status sets, addresses of
// the public page, schema names, saved settings and status notices. The status sets and the
// recognition of a schema from its text are static and need no object. Addresses and schema file
// names go through a component held by test::TestComponent, because they depend on its settings
// and, in contingency, on its certificate.
TEST(MDFeComponent, StatusSets) {
  EXPECT_TRUE(TZarqMDFe::cStatConfirmado(150));
  EXPECT_TRUE(TZarqMDFe::cStatProcessado(302));
  EXPECT_FALSE(TZarqMDFe::cStatProcessado(303));
  EXPECT_TRUE(TZarqMDFe::cStatCancelado(155));
  EXPECT_FALSE(TZarqMDFe::cStatCancelado(135));
}

TEST(MDFeComponent, QrCodeText) {
  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  const std::string key = test::kMdfeKey;
  // The key may come with its MDFe prefix, as it stands in the Id; the address carries the bare
  // digits.
  EXPECT_EQ(component.GetURLQRCode(35, taHomologacao, teNormal, "MDFe" + key),
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + key + "&tpAmb=2");
  // Contingency is what adds the sign parameter; the address in the normal form above ends at
  // tpAmb.
  const std::string signed_text = component.GetURLQRCode(41, taProducao, teContingencia, key);
  // rfind with position 0 can match at the very start or nowhere, so this is a test of the prefix.
  EXPECT_EQ(signed_text.rfind("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + key + "&tpAmb=1&sign=", 0), 0u);
  const std::optional<std::string> signature =
      platform::Base64Decode(signed_text.substr(signed_text.find("&sign=") + 6));
  ASSERT_TRUE(signature.has_value());
  // What is signed is the key by itself, not the whole address.
  EXPECT_TRUE(component.SSL.ValidarHash(key, dgstSHA1, *signature, true)) << "the key signed with the certificate";
}

TEST(MDFeComponent, QrCodeAddressWithItsOwnQuery) {
  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  const std::string key = test::kMdfeKey;
  // The section name joins the state and the environment: state 35 in homologation is looked up as
  // SP and H. The values given here replace the built-in addresses.
  component.Configuracoes.WebServices.SetParamsText(
      "[MDFe_SP_H]\nURL-QRCode=https://exemplo.test/qr?x=1\nURL-ConsultaMDFe=https://exemplo.test/c\n");
  EXPECT_EQ(component.GetURLQRCode(35, taHomologacao, teNormal, key),
            "https://exemplo.test/qr?x=1chMDFe=" + key + "&tpAmb=2");
  EXPECT_EQ(component.GetURLConsulta(35, taHomologacao), "https://exemplo.test/c");
}

TEST(MDFeComponent, SchemaNames) {
  struct Case {
    const char* xml;
    TSchemaMDFe schema;
  } cases[] = {
      {"<infMDFe Id=\"x\">", schMDFe},
      {"<infEvento><tpEvento>110111</tpEvento>", schevCancMDFe},
      {"<infEvento><tpEvento>110112</tpEvento>", schevEncMDFe},
      {"<infEvento><tpEvento>110114</tpEvento>", schevIncCondutorMDFe},
      {"<infEvento><tpEvento>110115</tpEvento>", schevInclusaoDFeMDFe},
      {"<infEvento><tpEvento>110116</tpEvento>", schevPagtoOperMDFe},
      {"<infEvento><tpEvento>110117</tpEvento>", schevConfirmaServMDFe},
      {"<infEvento><tpEvento>110118</tpEvento>", schevAlteracaoPagtoServMDFe},
  };
  // The fragments leave elements open, and the events are told apart by the tpEvento code.
  for (const Case& c : cases) EXPECT_EQ(TZarqMDFe::IdentificaSchema(c.xml), c.schema) << c.xml;
  EXPECT_EQ(TZarqMDFe::IdentificaSchemaModal("<infModal versaoModal=\"3.00\"><aquav><irin/></aquav></infModal>"),
            schmdfeModalAquaviario);
  // With no modal element inside the group there is nothing to choose by, and the result is
  // schErro rather than a default modal.
  EXPECT_EQ(TZarqMDFe::IdentificaSchemaModal("<infModal versaoModal=\"3.00\"></infModal>"), schErro);

  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  // Version 0 yields an empty name, not a file name with a zero version.
  EXPECT_EQ(component.GerarNomeArqSchemaEvento(schevCancMDFe, 0), "");
  const std::string encerramento = component.GerarNomeArqSchemaEvento(schevEncMDFe, 3.0);
  // The folder depends on the settings, so the part after the last separator is compared. If there
  // is no separator, npos + 1 is 0 and the whole name is compared. Version 3.0 is written with two
  // decimals.
  EXPECT_EQ(encerramento.substr(encerramento.find_last_of("/\\") + 1), "evEncMDFe_v3.00.xsd");
  const std::string mdfe = component.GerarNomeArqSchema(LayMDFeRecepcao, 3.0);
  EXPECT_EQ(mdfe.substr(mdfe.find_last_of("/\\") + 1), "mdfe_v3.00.xsd");
  EXPECT_EQ(component.NomeServicoToNomeSchema("MDFeConsultaProtocolo"), "consSitMDFe");
  // An unknown service gives an empty name and does not throw.
  EXPECT_EQ(component.NomeServicoToNomeSchema("Outro"), "");
}

TEST(MDFeComponent, Settings) {
  TConfiguracoesMDFe configuracoes;
  EXPECT_EQ(configuracoes.Geral.VersaoDF, ve300);
  EXPECT_EQ(configuracoes.SessaoIni, "MDFe");
  EXPECT_EQ(configuracoes.WebServices.ResourceName, "ZarqMDFeServicos");
  configuracoes.Arquivos.PathEvento = "/eventos";
  configuracoes.Arquivos.SalvarApenasMDFeProcessados = true;
  IniFile ini;
  // Writing from one object and reading into another shows that both sides agree on section and
  // key names.
  configuracoes.GravarIni(ini);
  TConfiguracoesMDFe copia;
  copia.LerIni(ini);
  EXPECT_EQ(copia.Arquivos.PathEvento, "/eventos");
  EXPECT_TRUE(copia.Arquivos.SalvarApenasMDFeProcessados);
  // The version is stored as the number of its enumerator, so 0 reads back as ve100 and replaces
  // the ve300 loaded before.
  ini.WriteInteger("MDFe", "VersaoDF", 0);
  copia.LerIni(ini);
  EXPECT_EQ(copia.Geral.VersaoDF, ve100);
}

TEST(MDFeComponent, StatusChangesAreHeardOnce) {
  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  std::vector<TStatusZarqMDFe> heard;
  // The handler asks the component for its status, so the new value has to be in place before the
  // notice goes out.
  component.OnStatusChange = [&](TZarqDFe&) { heard.push_back(component.Status()); };
  component.SetStatus(stMDFeConsulta);
  component.SetStatus(stMDFeConsulta);
  component.SetStatus(stMDFeIdle);
  // Three calls give two notices: the second stMDFeConsulta changes nothing and stays silent.
  EXPECT_EQ(heard, (std::vector<TStatusZarqMDFe>{stMDFeConsulta, stMDFeIdle}));
}

}  // namespace
}  // namespace tarvo::mdfe
