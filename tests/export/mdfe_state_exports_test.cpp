/*
 * Checks how MDFe_Init and MDFe_LimparMDFe change the MDF-e state that the exports share, by
 * calling them and reading back the component, its settings and its list of manifests. Init leaves
 * one new manifest in the list and makes it current; Limpar empties the list, and MDFe_infPercurso
 * is then refused until Init runs again. Two tests take the component away with
 * WithoutMDFeComponent, to see what the exports answer without one and what Init builds from
 * nothing.
 */
#include <gtest/gtest.h>

#include "export/mdfe_fixture.h"
#include "foundation/core/files.h"
#include "platform/file_system.h"
#include "printing/damdfe/printer.h"

namespace tarvo::exports {
namespace {

TEST_F(MDFeExportsTest, InitStartsOneFreshDocumentWithTheSettings) {
  // Marks the manifest already there; the 0 read back after Init shows that it was replaced, not
  // reused.
  Model().Ide.nMDF = 7;
  ASSERT_EQ(Text(MDFe_Init(" ab 12 cd ", "RJ", "ignorada", 2)), "OK");
  ASSERT_EQ(Component().Manifestos.Count(), 1);
  EXPECT_EQ(MDFeGlobals().current, &Component().Manifestos.Items(0));
  EXPECT_EQ(Model().Ide.nMDF, 0);
  const mdfe::TConfiguracoesMDFe& config = Component().Configuracoes;
  EXPECT_EQ(config.Certificados.NumeroSerie(), "AB12CD");
  EXPECT_EQ(config.WebServices.UF(), "RJ");
  EXPECT_EQ(config.WebServices.Ambiente, taHomologacao);
  EXPECT_EQ(config.Geral.VersaoDF, mdfe::ve300);
  EXPECT_EQ(config.WebServices.Tentativas(), 5);
  EXPECT_EQ(config.WebServices.IntervaloTentativas(), 1000u);
  EXPECT_EQ(config.WebServices.AguardarConsultaRet, 0u);
  EXPECT_EQ(config.Arquivos.PathMDFe, ApplicationPath() + "\\MDFe\\Autorizados\\");
  EXPECT_EQ(config.Arquivos.PathEvento, ApplicationPath() + "\\MDFe\\Eventos\\");
  EXPECT_TRUE(config.Arquivos.SepararPorCNPJ);
  EXPECT_TRUE(config.Arquivos.SepararPorMes());
  EXPECT_EQ(Component().DAMDFE(), MDFeGlobals().damdfe);

  // The document of a later call takes the settings of the call before it.
  ASSERT_EQ(Text(MDFe_Init(nullptr, "sp", nullptr, 1)), "OK");
  // This call passed code 1, yet its manifest carries the homologation of the first call's 2,
  // while the configuration already reads production.
  EXPECT_EQ(Model().Ide.tpAmb, taHomologacao);
  // Lower-case "sp" is not accepted, but the call still answers OK, so only the state shows the
  // refusal.
  EXPECT_EQ(config.WebServices.UF(), "RJ") << "a refused abbreviation keeps the state";
  // A null serial number clears the stored one, unlike the refused abbreviation.
  EXPECT_EQ(config.Certificados.NumeroSerie(), "");
  EXPECT_EQ(config.WebServices.Ambiente, taProducao);
  ASSERT_EQ(Text(MDFe_Init(nullptr, "SP", nullptr, 3)), "OK");
  EXPECT_EQ(config.WebServices.Ambiente, taProducao) << "any code but 2 is production";
}

TEST_F(MDFeExportsTest, LimparLeavesNoCurrentManifest) {
  EXPECT_EQ(Text(MDFe_LimparMDFe()), "OK");
  EXPECT_EQ(Component().Manifestos.Count(), 0);
  EXPECT_EQ(Text(MDFe_infPercurso("PR")), kSemMDFeAtivo);
  EXPECT_EQ(Text(MDFe_DadosRetorno()), "-1|Nenhum MDF-e ativo.||||");
  // Only MDFe_Init gives a current manifest again.
  EXPECT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  EXPECT_EQ(Text(MDFe_infPercurso("PR")), "OK");
}

TEST_F(MDFeExportsTest, EveryExportNeedsTheComponent) {
  WithoutMDFeComponent without;
  EXPECT_EQ(Text(MDFe_LimparMDFe()), kSemComponenteMDFe);
  EXPECT_EQ(Text(MDFe_rodo("12345678", "")), kSemComponenteMDFe);
  EXPECT_EQ(Text(MDFe_Gerar()), kSemComponenteMDFe);
  // This export answers in narrow text of the host's encoding, so the expected message is
  // converted from UTF-8 first.
  EXPECT_EQ(std::string(MDFe_NaoEncerrados("11222333000181")), platform::Utf8ToHost(kSemComponenteMDFe));
  EXPECT_EQ(Text(MDFe_DadosRetorno()), "-1|Nenhum MDF-e ativo.||||");
  // None of the refused calls may create the component as a side effect.
  EXPECT_EQ(MDFeGlobals().component, nullptr);
}

// The printer's templates are in the Report folder beside the host, joined the system's way.
TEST_F(MDFeExportsTest, TheTemplatesAreBesideTheHost) {
  WithoutMDFeComponent without;
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  const auto& printer = static_cast<const printing::damdfe::TZarqMDFeDAMDFEFR&>(*MDFeGlobals().damdfe);
  const std::string folder = ApplicationPath() + "Report" + platform::kPathDelimiter;
  EXPECT_EQ(printer.FastFile, folder + "DAMDFe_Retrato.fr3");
  EXPECT_EQ(printer.FastFileEvento, folder + "DAMDFe_Evento.fr3");
#ifndef _WIN32
  EXPECT_EQ(printer.FastFile.find('\\'), std::string::npos) << printer.FastFile;
#endif
  // This test's component and printer go; the ones before come back.
  delete MDFeGlobals().component;
  // Both are deleted while the globals still point at them, before `without` leaves its scope.
  delete MDFeGlobals().damdfe;
}

}  // namespace
}  // namespace tarvo::exports
