/*
 * Tests how a service address is looked up in the table of web services. The table is INI text
 * with one section per model, state and environment, such as CTe_SP_H, and keys made of the
 * service name and a version. It comes from text set in memory, from an override file or from the
 * built-in resource, and a section can pass a search on to another through Usar. The lookup
 * returns the address and also updates the version it was given.
 */
#include <gtest/gtest.h>

#include "framework/component/dfe_component.h"
#include "framework/resources.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// A component whose table is the CT-e one, with its schema names, as the CT-e component will have.
class TableComponent : public TZarqDFe {
 public:
  std::string GetNomeModeloDFe() const override { return "CTe"; }
  // Only this service has a schema name. For the others the empty result leaves the version to the
  // table key, as the Serv cases show.
  std::string NomeServicoToNomeSchema(std::string_view service) const override {
    return service == "CTeStatusServico" ? "consStatServCTe" : "";
  }
};

class ServiceTable : public ::testing::Test {
 protected:
  // Nothing is written to none.ini, so the built-in table named by ResourceName serves unless a
  // test supplies its own.
  void SetUp() override {
    c.Configuracoes.WebServices.ResourceName = "ZarqCTeServicos";
    c.Configuracoes.Arquivos.SetIniServicos(dir.File("none.ini"));
    c.Configuracoes.Arquivos.SetPathSchemas(schemas.Path());
    schemas.Write("consStatServCTe_v4.00.xsd", "<xs:schema/>");
  }

  // The text fills Params first, and LerParamsIni(false) then keeps a table that is already filled
  // instead of loading another over it.
  void UseTable(std::string_view text) {
    c.Configuracoes.WebServices.SetParamsText(text);
    c.LerParamsIni(false);
  }

  test::TempDir dir, schemas;
  TableComponent c;
};

// No row loads the table explicitly; the lookup works without a prior LerParamsIni. For
// CTeConsultaCadastro the version goes in as 4 and comes out as 3, the version of the key that was
// used.
TEST_F(ServiceTable, FindsOwnSectionsAndFollowsRedirects) {
  const struct {
    const char* uf;
    TkfnTipoAmbiente environment;
    const char* service;
    double wanted;
    const char* url_start;
    double version;
  } cases[] = {
      {"SP", taProducao, "CTeStatusServico", 4, "https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeStatusServicoV4", 4},
      {"AC", taHomologacao, "CTeStatusServico", 4, "https://cte-homologacao.svrs.rs.gov.br/ws/CTeStatusServicoV4", 4},
      // The state's own key is empty, so the shared authoriser's registry query serves.
      {"AC", taHomologacao, "CTeConsultaCadastro", 4, "https://cte-homologacao.svrs.rs.gov.br/ws/cadconsulta", 3},
      {"RS", taProducao, "URL-QRCode", 0, "https://dfe-portal.svrs.rs.gov.br/cte/qrCode", 0},
  };
  for (const auto& row : cases) {
    double version = row.wanted;
    std::string url;
    c.LerServicoDeParams("CTe", row.uf, row.environment, row.service, version, url);
    EXPECT_TRUE(url.starts_with(row.url_start)) << row.uf << " " << row.service << ": " << url;
    EXPECT_EQ(version, row.version) << row.uf << " " << row.service;
  }
}

// For 4, the keys 3.00 and 3.50 qualify and 5.00 is too high, so 3.50 wins; its lower-case name
// shows that case is ignored. For 2 no versioned key qualifies, so the plain key serves and the
// version stays 2.
TEST_F(ServiceTable, HighestVersionNotAboveTheWantedOne) {
  UseTable("[CTe_SP_P]\nServ_3.00=three\nserv_3.50=threefifty\nServ_5.00=five\nServ=plain\n");
  const struct {
    double wanted;
    const char* url;
    double version;
  } cases[] = {{4, "threefifty", 3.5}, {3, "three", 3}, {2, "plain", 2}, {5, "five", 5}};
  for (const auto& row : cases) {
    double version = row.wanted;
    std::string url;
    c.LerServicoDeParams("CTe", "SP", taProducao, "Serv", version, url);
    EXPECT_EQ(url, row.url) << row.wanted;
    EXPECT_EQ(version, row.version) << row.wanted;
  }
}

// The address comes from the 3.00 key, but the version stays 4 because the schema folder holds
// consStatServCTe_v4.00.xsd. Address and version are thus settled separately.
TEST_F(ServiceTable, SchemaFileDecidesTheVersion) {
  UseTable("[CTe_SP_P]\nCTeStatusServico_3.00=three\n");
  double version = 4;
  std::string url;
  c.LerServicoDeParams("CTe", "SP", taProducao, "CTeStatusServico", version, url);
  EXPECT_EQ(url, "three");
  EXPECT_EQ(version, 4);
}

TEST_F(ServiceTable, Errors) {
  // Sections A and B point at each other, so the search has to notice that it is back at A.
  // Section C exists but lacks the service, which gives a different message from a section that is
  // not there, as with ZZ.
  UseTable("[CTe_A_H]\nUsar=CTe_B_H\n[CTe_B_H]\nUsar=CTe_A_H\n[CTe_C_H]\nOutro_4.00=x\n");
  const struct {
    const char* model;
    const char* uf;
    const char* message;
  } cases[] = {
      {"", "SP", "ModeloDFe não pode ser vazio"},
      {"CTe", "", "UF não pode ser vazia"},
      {"CTe", "A", "Redirecionamento circular detectado: Sessão \"CTe_A_H\" no arquivo \"ZarqCTeServicos\""},
      {"CTe", "ZZ", "Sessão \"CTe_ZZ_H\", não encontrada no arquivo \"ZarqCTeServicos\""},
      {"CTe", "C", "URL para o serviço \"Serv\" não encontrada na sessão \"CTe_C_H\" no arquivo \"ZarqCTeServicos\""},
  };
  for (const auto& row : cases) {
    double version = 4;
    std::string url;
    try {
      c.LerServicoDeParams(row.model, row.uf, taHomologacao, "Serv", version, url);
      // ADD_FAILURE records the problem and goes on, so the remaining rows still run; FAIL would
      // leave the test.
      ADD_FAILURE() << row.message;
    } catch (const EZarqDFeException& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST_F(ServiceTable, OverrideFileReplacesTheBuiltInTable) {
  const std::string file = dir.Write("override.ini", "[CTe_SP_H]\r\nCTeStatusServico_4.00=https://127.0.0.1/x\r\n");
  c.Configuracoes.Arquivos.SetIniServicos(file);
  // Params must be emptied first, since LerParamsIni(false) would otherwise keep what was loaded
  // before.
  c.Configuracoes.WebServices.Params.clear();
  c.LerParamsIni(false);
  EXPECT_EQ(c.LerURLDeParams("CTe", "SP", taHomologacao, "CTeStatusServico", 4), "https://127.0.0.1/x");
  // The override replaces the whole table and is not merged with it: MG has an address in the
  // built-in table, as the last check shows, yet is not found here.
  EXPECT_THROW(c.LerURLDeParams("CTe", "MG", taHomologacao, "CTeStatusServico", 4), EZarqDFeException);

  // An empty override is passed over for the built-in table.
  test::WriteBytes(file, "");
  c.Configuracoes.WebServices.Params.clear();
  c.LerParamsIni(false);
  EXPECT_NE(c.LerURLDeParams("CTe", "MG", taHomologacao, "CTeStatusServico", 4), "");
}

// A plain TZarqDFe keeps the default ResourceName, which names no built-in table. The fixture is
// not used because its SetUp sets a valid name.
TEST(ServiceTableResource, UnknownTableName) {
  TZarqDFe c;
  test::TempDir dir;
  c.Configuracoes.Arquivos.SetIniServicos(dir.File("none.ini"));
  EXPECT_THROW(c.LerParamsIni(), EResNotFound);
}

}  // namespace
}  // namespace tarvo
