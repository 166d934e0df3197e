#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/fiscal/states.h"
#include "foundation/municipalities/municipality_table.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// A cache file with every state marked as loaded, so that no lookup goes to the network.
std::string CacheFile() {
  std::string cache;
  for (const StateInfo& state : kStates) {
    cache += std::to_string(state.code) + "|" + std::string(state.uf) + "|Estado|1|Regiao|0|0\r\n";
  }
  cache +=
      "3509502|Campinas|35|SP|0|0\r\n3509908|Campos Novos Paulista|35|SP|0|0\r\n"
      "3548906|S\xC3\xA3o Carlos|35|SP|0|0\r\n3550308|S\xC3\xA3o Paulo|35|SP|0|0\r\n"
      "3301009|Campos dos Goytacazes|33|RJ|0|0\r\n3304557|Rio de Janeiro|33|RJ|0|0\r\n";
  return platform::Utf8ToHost(cache);
}

TEST(MunicipalityLookup, NamesAndCodesComeFromTheSharedTable) {
  test::TempDir dir;
  dir.Write("ZarqIBGE.txt", CacheFile());
  EXPECT_EQ(GetZarqIBGE(dir.Path()).CacheArquivo(), dir.Path() + platform::kPathDelimiter + "ZarqIBGE.txt");
  std::string uf = "stale";
  EXPECT_EQ(ObterNomeMunicipio(3550308, uf, dir.Path()), "S\xC3\xA3o Paulo");
  EXPECT_EQ(uf, "SP");
  EXPECT_EQ(ObterNomeMunicipio(3550399, uf, dir.Path()), "");
  EXPECT_EQ(uf, "");
  EXPECT_EQ(ObterNomeMunicipio(9950308, uf, dir.Path(), true), "") << "not a state code: the table is not asked";
  for (const int code : {355030, 35503080}) {
    EXPECT_EQ(ObterNomeMunicipio(code, uf, dir.Path(), true), "") << code << " has not seven digits";
  }
  EXPECT_THROW(ObterCodigoMunicipio("Campinas", "XX", dir.Path()), Exception) << "lookup errors pass through";
}

TEST(MunicipalityLookup, ACodeIsAnsweredForTheWholeNameOnly) {
  test::TempDir dir;
  dir.Write("ZarqIBGE.txt", CacheFile());
  struct Case {
    const char* why;
    const char* name;
    const char* uf;
    int code;
  };
  const Case cases[] = {
      {"the name as the table has it", "Campinas", "SP", 3509502},
      {"capitals without accents", "S\xC3\x83O CARLOS", "SP", 3548906},
      {"small letters without accents", "sao paulo", "SP", 3550308},
      {"blanks around the name", "  S\xC3\xA3o Paulo ", "SP", 3550308},
      {"in any state", "Rio de Janeiro", "", 3304557},
      {"the state decides", "Campos dos Goytacazes", "RJ", 3301009},
      {"a name of another state", "Campos dos Goytacazes", "SP", 0},
      {"the beginning of a longer name", "Campos", "SP", 0},
      {"the beginning of two names", "S\xC3\xA3o", "SP", 0},
      {"a longer name than the table's", "Campinas do Sul", "SP", 0},
      {"after the last name", "Zzz", "SP", 0},
      {"no name", "  ", "SP", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ObterCodigoMunicipio(c.name, c.uf, dir.Path()), c.code) << c.why;
  }
}

}  // namespace
}  // namespace tarvo
