// The CT-e settings: defaults, the model's code, the INI keys and the save folders.
#include <gtest/gtest.h>

#include "cte/services/component.h"
#include "foundation/core/ini_file.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

// Folders as Windows writes them compare with the same text.
std::string Slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TEST(ConfiguracoesCTe, DefaultsAndTheModelsCode) {
  TConfiguracoesCTe cfg;
  EXPECT_EQ(cfg.SessaoIni, "CTe");
  EXPECT_EQ(cfg.WebServices.ResourceName, "ZarqCTeServicos");
  EXPECT_EQ(cfg.Geral.ModeloDF(), moCTe);
  EXPECT_EQ(cfg.Geral.ModeloDFCodigo(), 57);
  EXPECT_EQ(cfg.Geral.VersaoDF, ve300);
  // The base's view of the groups is the same object.
  EXPECT_EQ(&static_cast<TConfiguracoes&>(cfg).Geral, &cfg.Geral);

  const struct {
    TModeloCTe modelo;
    int codigo;
  } cases[] = {{moGTVe, 64}, {moCTeOS, 67}, {moCTe, 57}};
  for (const auto& row : cases) {
    cfg.Geral.SetModeloDF(row.modelo);
    EXPECT_EQ(cfg.Geral.ModeloDFCodigo(), row.codigo);
  }

  TConfiguracoesCTe copy;
  cfg.Geral.SetModeloDF(moCTeOS);
  cfg.Arquivos.PathInu = "/x/inu";
  copy.Assign(cfg);
  EXPECT_EQ(copy.Geral.ModeloDFCodigo(), 67) << "the model is copied through its setter";
  EXPECT_EQ(copy.Arquivos.PathInu, "/x/inu");
}

TEST(ConfiguracoesCTe, IniRoundTripAndMissingKeys) {
  TConfiguracoesCTe written;
  written.Geral.SetModeloDF(moGTVe);
  written.Geral.VersaoDF = ve400;
  written.Arquivos.SalvarApenasCTeProcessados = true;
  written.Arquivos.EmissaoPathCTe = true;
  written.Arquivos.NormatizarMunicipios = true;
  written.Arquivos.PathCTe = "C:\\docs\\cte";
  written.Arquivos.PathInu = "inu";
  written.Arquivos.PathEvento = "evento";
  written.Arquivos.PathArquivoMunicipios = "mun";
  IniFile ini;
  written.GravarIni(ini);
  EXPECT_EQ(ini.ReadInteger("CTe", "ModeloDF", -1), 2);
  EXPECT_EQ(ini.ReadInteger("CTe", "VersaoDF", -1), 2);

  TConfiguracoesCTe read;
  read.LerIni(ini);
  EXPECT_EQ(read.Geral.ModeloDF(), moGTVe);
  EXPECT_EQ(read.Geral.ModeloDFCodigo(), 64);
  EXPECT_EQ(read.Geral.VersaoDF, ve400);
  EXPECT_TRUE(read.Arquivos.SalvarApenasCTeProcessados);
  EXPECT_TRUE(read.Arquivos.EmissaoPathCTe);
  EXPECT_TRUE(read.Arquivos.NormatizarMunicipios);
  EXPECT_EQ(read.Arquivos.PathCTe, "C:\\docs\\cte");
  EXPECT_EQ(read.Arquivos.PathInu, "inu");
  EXPECT_EQ(read.Arquivos.PathEvento, "evento");
  EXPECT_EQ(read.Arquivos.PathArquivoMunicipios, "mun");

  // Without the keys, and with an ordinal that names no model, the values stay.
  IniFile other("[CTe]\r\nModeloDF=7\r\n");
  read.LerIni(other);
  EXPECT_EQ(read.Geral.ModeloDF(), moGTVe);
  EXPECT_EQ(read.Geral.VersaoDF, ve400);
  EXPECT_EQ(read.Arquivos.PathCTe, "C:\\docs\\cte");
}

TEST(ConfiguracoesCTe, SaveFolders) {
  const tarvo::test::TempDir dir;
  TZarqCTe component;
  TConfiguracoesCTe& cfg = component.Configuracoes;
  cfg.Geral.SetModeloDF(moCTeOS);
  cfg.Arquivos.SetPathSalvar(dir.File("docs"));
  cfg.Arquivos.AdicionarLiteral = true;
  cfg.Arquivos.SepararPorModelo = true;
  cfg.Arquivos.SetSepararPorMes(true);

  // The component's model names both the model folder and the literal.
  const std::string cte = Slashes(cfg.Arquivos.GetPathCTe("", "", DateTime::Encode(2026, 3, 5, 0, 0, 0), 0));
  EXPECT_TRUE(cte.ends_with("/CTeOS/202603/CTeOS")) << cte;
  EXPECT_TRUE(tarvo::test::Exists(cte));
  EXPECT_TRUE(
      Slashes(cfg.Arquivos.GetPathCTe("", "", DateTime::Encode(2026, 3, 5, 0, 0, 0), 57)).ends_with("CTe/202603/CTe"));

  // The voiding folder is that of today, whatever date it is handed.
  EXPECT_EQ(cfg.Arquivos.GetPathInu("", "", DateTime::Encode(2001, 1, 1, 0, 0, 0)), cfg.Arquivos.GetPathInu());

  const std::string evento = Slashes(cfg.Arquivos.GetPathEvento(teCancelamento));
  EXPECT_TRUE(evento.ends_with("/Evento/Cancelamento")) << evento;
  EXPECT_TRUE(tarvo::test::Exists(evento));
  cfg.Arquivos.AdicionarLiteral = false;
  EXPECT_FALSE(cfg.Arquivos.GetPathEvento(teCancelamento).ends_with("Cancelamento"));
}

}  // namespace
}  // namespace tarvo::cte::test
