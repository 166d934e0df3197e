// The export table of the Windows library against the header that hosts compile with: every declared function is
// exported once at a fixed ordinal, and nothing else is.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/tools.h"

namespace tarvo::exports {
namespace {

std::set<std::string> HeaderNames() {
  const std::string header = test::ReadBytes(test::SourcePath("include/tarvo_dfe.h"));
  static const std::regex declaration(R"(TARVO_CALL\s+((?:CTe|MDFe)_\w+)\s*\()");
  std::set<std::string> names;
  for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

// Ordinal to the function it reaches, as the .def file lists them (an entry "alias=function @n NONAME" reaches the
// function under a number only); a repeated ordinal fails the test.
std::map<int, std::string> DefinitionEntries() {
  const std::string def = test::ReadBytes(test::SourcePath("src/export/tarvo_dfe.def"));
  static const std::regex entry(R"(^\s*(\w+)(?:=(\w+))?\s+@(\d+)(?:\s+NONAME)?\s*$)", std::regex::multiline);
  std::map<int, std::string> entries;
  for (std::sregex_iterator it(def.begin(), def.end(), entry), end; it != end; ++it) {
    const int ordinal = std::stoi((*it)[3]);
    const std::string function = (*it)[2].matched ? (*it)[2] : (*it)[1];
    EXPECT_TRUE(entries.emplace(ordinal, function).second) << "ordinal " << ordinal << " twice";
  }
  return entries;
}

TEST(ExportTable, NinetyNineNamesAtOneHundredOrdinals) {
  const std::set<std::string> declared = HeaderNames();
  const std::map<int, std::string> entries = DefinitionEntries();
  EXPECT_EQ(declared.size(), 99u);
  EXPECT_EQ(entries.size(), 100u);
  std::set<std::string> exported;
  for (const auto& [ordinal, name] : entries) {
    EXPECT_GE(ordinal, 4) << name;
    EXPECT_LE(ordinal, 103) << name;
    exported.insert(name);
  }
  EXPECT_EQ(exported, declared);
  // The one name under two ordinals, and a few fixed points that hosts bind by number.
  const struct {
    int ordinal;
    const char* name;
  } fixed[] = {{39, "CTe_InfOutros"}, {93, "CTe_InfOutros"},    {103, "CTe_Init"},          {78, "MDFe_Init"},
               {5, "MDFe_Consulta"},  {15, "MDFe_ImprimirPdf"}, {55, "MDFe_NaoEncerrados"}, {63, "MDFe_Gerar"}};
  for (const auto& row : fixed) {
    ASSERT_TRUE(entries.contains(row.ordinal)) << row.ordinal;
    EXPECT_EQ(entries.at(row.ordinal), row.name) << row.ordinal;
  }
}

}  // namespace
}  // namespace tarvo::exports
