// The export table of the library against the header that hosts compile with: every declared function is exported
// once at a fixed ordinal, and nothing else is. Checked in the .def file, and in the library as built: the DLL with
// objdump (its ordinals, and imports from Windows' own DLLs only), the .so with nm (no other visible symbol).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// Windows' own DLLs, which every Windows has: the library brings every other library inside itself.
bool SystemDll(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::set<std::string> system = {
      "advapi32.dll", "bcrypt.dll",  "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
      "kernel32.dll", "msvcrt.dll",  "ncrypt.dll",   "ole32.dll",    "shell32.dll", "user32.dll",
      "version.dll",  "winhttp.dll", "wininet.dll",  "winspool.drv", "ws2_32.dll"};
  return system.contains(name);
}

void CheckBuiltDll(const std::string& dll) {
  const test::ToolResult dump = test::RunTool({"i686-w64-mingw32-objdump", "-p", dll});
  ASSERT_EQ(dump.status, 0) << dump.err;
  static const std::regex base_line(R"(Export Address Table -- Ordinal Base (\d+))");
  static const std::regex address_line(R"(^\s*\[\s*\d+\] \+base\[\s*(\d+)\] ([0-9a-f]+) Export RVA)");
  static const std::regex name_line(R"(^\s*\[\s*(\d+)\] (\S+)\s*$)");
  static const std::regex import_line(R"(^\s*DLL Name: (\S+))");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(dump.out, found, base_line)) << dump.out.substr(0, 2000);
  const int base = std::stoi(found[1]);
  std::map<int, std::string> addresses;
  std::map<std::string, int> named;
  std::istringstream lines(dump.out);
  bool in_names = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos && line.find("Table\t") == std::string::npos) {
      in_names = true;
      continue;
    }
    if (line.empty()) in_names = false;
    if (std::regex_search(line, found, address_line)) addresses[std::stoi(found[1])] = found[2];
    if (in_names && std::regex_search(line, found, name_line)) named[found[2]] = std::stoi(found[1]) + base;
    if (std::regex_search(line, found, import_line)) {
      EXPECT_TRUE(SystemDll(found[1])) << "imports " << found[1];
    }
  }
  EXPECT_EQ(addresses.size(), 100u);
  EXPECT_EQ(named.size(), 99u);
  for (const auto& [ordinal, function] : DefinitionEntries()) {
    ASSERT_TRUE(addresses.contains(ordinal)) << ordinal;
    ASSERT_TRUE(named.contains(function)) << function;
    // An alias under a number only reaches the same code as the name.
    EXPECT_EQ(addresses.at(ordinal), addresses.at(named.at(function))) << ordinal << " " << function;
  }
  std::set<std::string> exported;
  for (const auto& [name, ordinal] : named) exported.insert(name);
  EXPECT_EQ(exported, HeaderNames());
}

void CheckBuiltSharedObject(const std::string& library) {
  const test::ToolResult symbols = test::RunTool({"nm", "-D", "--defined-only", library});
  ASSERT_EQ(symbols.status, 0) << symbols.err;
  std::set<std::string> visible;
  std::istringstream lines(symbols.out);
  for (std::string address, type, name; lines >> address >> type >> name;) {
    EXPECT_EQ(type, "T") << name;
    visible.insert(name);
  }
  EXPECT_EQ(visible, HeaderNames());
}

TEST(ExportTable, TheBuiltLibraryExportsTheHeaderAndNothingElse) {
  const std::string dll = test::BuildPath("Tarvo.DFe.dll");
  if (test::Exists(dll)) {
    CheckBuiltDll(dll);
  } else {
    CheckBuiltSharedObject(test::BuildPath("libTarvo.DFe.so"));
  }
}

}  // namespace
}  // namespace tarvo::exports
