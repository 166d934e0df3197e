/*
 * Checks how the folder settings turn a base folder, a literal, identifiers, a date and a model
 * into the path where documents are saved. The fixture gives each test its own temporary base
 * folder and reaches the settings through a component, because one part of the path can come from
 * the component itself. The order of the parts is remembered in OrdenacaoPath between calls, so a
 * test that wants new switches to count in full clears it first.
 */
#include "framework/config/file_settings.h"

#include <gtest/gtest.h>

#include "framework/component/dfe_component.h"
#include "support/tools.h"

namespace tarvo {
namespace {

class CTeLikeComponent : public TZarqDFe {
 public:
  std::string GetNomeModeloDFe() const override { return "CTe"; }
};

// Paths are compared with "/" whatever the separator the platform writes.
std::string Slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

class Folders : public ::testing::Test {
 protected:
  std::string Base() const { return Slashes(dir.Path()) + "/"; }
  std::string Path(std::string_view literal, std::string_view cnpj = {}, std::string_view ie = {},
                   DateTime date = DateTime::Encode(2024, 5, 17), std::string_view model = {}) {
    return Slashes(files.GetPath(dir.Path(), literal, cnpj, ie, date, model));
  }

  test::TempDir dir;
  CTeLikeComponent component;
  // A reference into `component`, so it has to be declared after it: members are initialised in
  // the order of their declaration.
  TArquivosConf& files = component.Configuracoes.Arquivos;
};

TEST_F(Folders, PartsInTheirFixedOrder) {
  files.SepararPorCNPJ = true;
  files.SepararPorModelo = true;
  files.SepararPorAno = true;
  files.SetSepararPorMes(true);
  files.AdicionarLiteral = true;
  // The CNPJ is given with punctuation and expected as bare digits; the explicit model "57" wins
  // over the component's "CTe".
  const std::string path = Path("CTe", "12.345.678/0001-95", {}, DateTime::Encode(2024, 5, 17), "57");
  EXPECT_EQ(path, Base() + "12345678000195/57/2024/05/CTe");
  // Nothing here creates the folder, so GetPath has to make it and not only name it.
  EXPECT_TRUE(test::Exists(path));
}

TEST_F(Folders, DateParts) {
  files.SetSepararPorMes(true);
  // Without a folder for the year, the month carries it: 202405. With one, the month is just 05.
  EXPECT_EQ(Path({}), Base() + "202405");
  files.OrdenacaoPath.clear();
  files.SepararPorAno = true;
  files.SetSepararPorDia(true);
  EXPECT_EQ(Path({}), Base() + "2024/05/17");
}

TEST_F(Folders, LiteralIsNotRepeated) {
  files.AdicionarLiteral = true;
  // A base that already ends in the literal gets only a closing slash. The comparison minds case,
  // so "cte" is still followed by "CTe".
  EXPECT_EQ(Slashes(files.GetPath(dir.File("CTe"), "CTe")), Base() + "CTe/");
  EXPECT_EQ(Slashes(files.GetPath(dir.File("cte"), "CTe")), Base() + "cte/CTe");
}

TEST_F(Folders, OrderIsFixedByTheFirstCall) {
  files.SepararPorCNPJ = true;
  files.SepararPorIE = true;
  EXPECT_EQ(Path({}, "11222333000181", "12.345"), Base() + "11222333000181/12345");
  files.SepararPorCNPJ = false;
  // The CNPJ folder stays although its switch is now off, since the remembered order still holds
  // it. The empty ie leaves an empty last part, hence the final slash.
  EXPECT_EQ(Path({}, "11222333000181", ""), Base() + "11222333000181/");
  files.OrdenacaoPath.clear();
  EXPECT_EQ(Path({}, "11222333000181", "9"), Base() + "9");
}

TEST_F(Folders, ModelComesFromTheComponent) {
  files.SepararPorModelo = true;
  EXPECT_EQ(Path({}), Base() + "CTe");
}

TEST_F(Folders, DayNeedsMonth) {
  files.SetSepararPorDia(true);
  EXPECT_TRUE(files.SepararPorMes());
  // The dependence works both ways: setting the day turned the month on, and dropping the month
  // drops the day.
  files.SetSepararPorMes(false);
  EXPECT_FALSE(files.SepararPorDia());
}

TEST_F(Folders, DefaultsBesideTheHost) {
  EXPECT_TRUE(Slashes(files.PathSalvar()).ends_with("/Docs/"));
  EXPECT_TRUE(Slashes(files.PathSchemas()).ends_with("/Schemas/"));
  EXPECT_TRUE(Slashes(files.IniServicos()).ends_with("/ZarqServicos.ini"));
  files.SetPathSalvar("  " + dir.Path() + "  ");
  EXPECT_EQ(Slashes(files.PathSalvar()), Base());
}

TEST_F(Folders, DownloadByName) {
  files.DownloadDFe.PathDownload = dir.Path();
  files.DownloadDFe.SepararPorNome = true;
  files.AdicionarLiteral = true;
  // Spaces, hyphen, comma and full stop leave the name, and the literal added for a download is
  // "Down".
  EXPECT_EQ(Slashes(files.GetPathDownload("Transportes A-B, Ltda.")), Base() + "TransportesABLtda/Down");
}

}  // namespace
}  // namespace tarvo
