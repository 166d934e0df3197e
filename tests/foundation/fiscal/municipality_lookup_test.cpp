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
  cache += "3509502|Campinas|35|SP|0|0\r\n3550308|S\xC3\xA3o Paulo|35|SP|0|0\r\n3304557|Rio de Janeiro|33|RJ|0|0\r\n";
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
  EXPECT_EQ(ObterCodigoMunicipio("Camp", "SP", dir.Path()), 3509502);
  EXPECT_EQ(ObterCodigoMunicipio("Rio de Janeiro", "RJ", dir.Path()), 3304557);
  EXPECT_EQ(ObterCodigoMunicipio("Cas", "SP", dir.Path()), 0) << "the next name does not begin with it";
  EXPECT_EQ(ObterCodigoMunicipio("Zzz", "SP", dir.Path()), 0) << "after the last name";
  EXPECT_THROW(ObterCodigoMunicipio("Camp", "XX", dir.Path()), Exception) << "lookup errors pass through";
}

}  // namespace
}  // namespace tarvo
