#include <gtest/gtest.h>

#include "export/export_fixture.h"
#include "foundation/core/files.h"

namespace tarvo::exports {
namespace {

TEST_F(CTeExportsTest, InitStartsOneFreshDocumentWithTheSettings) {
  Model().ide.nCT = 7;
  ASSERT_EQ(Text(CTe_Init(" ab 12 cd ", "RJ", "ignorada", "ignorada", 2)), "OK");
  ASSERT_EQ(Component().Conhecimentos().Count(), 1);
  EXPECT_EQ(CTeGlobals().current, &Component().Conhecimentos().Items(0));
  EXPECT_EQ(Model().ide.nCT, 0);
  const TConfiguracoesCTe& config = Component().Configuracoes;
  EXPECT_EQ(config.Certificados.NumeroSerie(), "AB12CD");
  EXPECT_EQ(config.WebServices.UF(), "RJ");
  EXPECT_EQ(config.Geral.VersaoDF, cte::ve400);
  EXPECT_EQ(config.Arquivos.PathCTe, ApplicationPath() + "\\CTe\\Autorizados\\");
  EXPECT_EQ(config.Arquivos.PathInu, ApplicationPath() + "\\CTe\\Inutilizados\\");
  EXPECT_EQ(config.Arquivos.PathEvento, ApplicationPath() + "\\CTe\\Eventos\\");
  EXPECT_TRUE(config.Arquivos.SepararPorCNPJ);
  EXPECT_TRUE(config.Arquivos.SepararPorMes());
  EXPECT_EQ(Component().DACTE(), CTeGlobals().dacte);

  // An abbreviation the setter refuses keeps the state; a null address is the empty serial number.
  EXPECT_EQ(Text(CTe_Init(nullptr, "sp", nullptr, nullptr, 2)), "OK");
  EXPECT_EQ(config.WebServices.UF(), "RJ");
  EXPECT_EQ(config.Certificados.NumeroSerie(), "");
}

TEST_F(CTeExportsTest, EveryEnvironmentButTwoIsProduction) {
  const struct {
    int code;
    TkfnTipoAmbiente expected;
  } cases[] = {{1, taProducao}, {2, taHomologacao}, {0, taProducao}, {3, taProducao}, {-1, taProducao}};
  for (const auto& row : cases) {
    ASSERT_EQ(Text(CTe_Init("", "SP", "", "", row.code)), "OK");
    EXPECT_EQ(Component().Configuracoes.WebServices.Ambiente, row.expected) << row.code;
  }
}

TEST_F(CTeExportsTest, NovoCTeAddsOnlyToAnEmptyContainer) {
  Conhecimento* current = CTeGlobals().current;
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  EXPECT_EQ(Component().Conhecimentos().Count(), 1);
  EXPECT_EQ(CTeGlobals().current, current);

  EXPECT_EQ(Text(CTe_Limpar()), "OK");
  EXPECT_EQ(CTeGlobals().current, nullptr);
  EXPECT_EQ(Text(CTe_Compl("a", "b", "c", "d")), "Nenhum CT-e ativo: chame CTe_NovoCTe primeiro.");
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  EXPECT_EQ(Text(CTe_Compl("a", "b", "c", "d")), "OK");
  EXPECT_EQ(Model().compl_.xObs, "d");
}

TEST(CTeExportsBeforeInit, EveryFamilyAnswersItsMessageAndTheNextCallWorks) {
  {
    WithoutComponent none;
    const std::string message = kSemComponente;
    EXPECT_EQ(Text(CTe_NovoCTe()), message);
    EXPECT_EQ(Text(CTe_Limpar()), message);
    EXPECT_EQ(Text(CTe_vPrest(1, 2)), message);
    EXPECT_EQ(Text(CTe_ValePedagio()), message);
    EXPECT_EQ(Text(CTe_GetXML()), message);
    EXPECT_EQ(Text(CTe_Enviar(1)), message);
    EXPECT_EQ(Text(CTe_Consultar(nullptr)), message);
    EXPECT_EQ(Text(CTe_CrtCorrecaoEnviar()), message);
    EXPECT_EQ(Text(CTe_Imprimir(nullptr, 0)), message);
    const MessageBoxShower saved = ShowMessageBox();
    ShowMessageBox() = [](std::string_view) {};
    EXPECT_EQ(Text(CTe_Cancelar(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)), message);
    ShowMessageBox() = saved;
    EXPECT_EQ(Text(CTe_InutilizarNumeracao(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)),
              "ER|" + message + "||");
  }
  EXPECT_EQ(Text(CTe_Init("", "SP", "", "", 2)), "OK");
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  EXPECT_EQ(Text(CTe_vPrest(1, 2)), "OK");
}

}  // namespace
}  // namespace tarvo::exports
