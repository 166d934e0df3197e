// The service table beside the host as editors save it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "export/built_programs.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "platform/code_page.h"
#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

TEST(ServiceTableText, AByteOrderMarkIsNoPartOfTheFirstSection) {
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  TZarqCTe& component = *CTeGlobals().component;
  const std::string url = authoriser.Url("/CTeConsultaV4");
  // The mark stands directly before the bracket, so a reader that kept it would see a first line
  // that does not start with a header. One table ends its lines with CR LF, the other with LF
  // alone and a closing UTF-8 comment that has no line break.
  for (const std::string& table :
       {"\xEF\xBB\xBF[CTe_SP_H]\r\nCTeConsultaProtocolo_4.00=" + url + "\r\n",
        "\xEF\xBB\xBF[CTe_SP_H]\nCTeConsultaProtocolo_4.00=" + url + "\n; S\xC3\xA3o Paulo\n"}) {
    component.Configuracoes.Arquivos.SetIniServicos(folder.Write("ZarqCTeServicos.ini", table));
    // Emptied before each read, so that entries left from the pass before cannot stand in for a
    // table that was not understood.
    component.Configuracoes.WebServices.Params.clear();
    component.LerParamsIni(false);
    // The count is taken just before the query and must grow by exactly one. The address in the
    // table is that of the test's own authoriser, so the extra request shows that the address was
    // read and used, which the answer's text alone would not prove.
    const std::size_t before = authoriser.Requests().size();
    const std::string answer = Text(CTe_Consultar("35261252601815000120570010000043211102938474"));
    EXPECT_EQ(answer.find("encontrada"), std::string::npos) << answer;
    EXPECT_EQ(authoriser.Requests().size(), before + 1) << answer;
  }
}

// What an editor writes when it saves a text as "Unicode": UTF-16 in either byte order, with the mark or without.
std::string Utf16(std::string_view utf8, bool little, bool mark) {
  std::string bytes;
  // Splits one code unit into two bytes in the chosen order: the bracket, 0x005B, becomes 5B 00 in
  // little-endian and 00 5B in big-endian.
  const auto unit = [&](char16_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += little ? low : high;
    bytes += little ? high : low;
  };
  // The mark passes through the same function as the text, so it comes out as FF FE or FE FF to
  // match the byte order.
  if (mark) unit(0xFEFF);
  for (const char16_t u : platform::Utf8ToUtf16(utf8)) unit(u);
  return bytes;
}

TEST(ServiceTableText, ATableSavedAsUtf16IsReadAsTheIniFormsReadIt) {
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  TZarqCTe& component = *CTeGlobals().component;
  // Starts with a comment that holds a letter outside ASCII, so the section header is not at the
  // start of the file. In the two passes without a mark, the bytes of the text are all there is to
  // tell the encoding and its order.
  const std::string table =
      "; S\xC3\xA3o Paulo\r\n[CTe_SP_H]\r\nCTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") + "\r\n";
  for (const bool little : {true, false}) {
    for (const bool mark : {true, false}) {
      component.Configuracoes.Arquivos.SetIniServicos(folder.Write("ZarqCTeServicos.ini", Utf16(table, little, mark)));
      component.Configuracoes.WebServices.Params.clear();
      component.LerParamsIni(false);
      const std::size_t before = authoriser.Requests().size();
      const std::string answer = Text(CTe_Consultar("35261252601815000120570010000043211102938474"));
      EXPECT_EQ(answer.find("encontrada"), std::string::npos) << little << mark << answer;
      EXPECT_EQ(authoriser.Requests().size(), before + 1) << little << mark << answer;
    }
  }
}

// The table of the library's resources with the host's state first, saved by an editor with the mark: the built
// library, loaded by a host, still finds that state's services.
// and as "Unicode", in little-endian UTF-16 with the mark and in big-endian without it, as editors save it.
TEST(ServiceTableText, TheBuiltLibraryReadsATableSavedWithTheMark) {
  if (const std::string reason = test::BuiltProgramsUnavailable(); !reason.empty()) GTEST_SKIP() << reason;
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  const std::string table = test::ServiceTableFor("ZarqCTeServicos.ini", authoriser.Url(""));
  const std::size_t start = table.find("[CTe_SP_H]");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = table.find("\n[", start);
  // The search above stops at the line break before the next header. The +1 keeps that break with
  // the section, and the remainder taken from end + 1 begins at the next bracket, so moving the
  // section joins no two lines.
  const std::string first = table.substr(start, end - start + 1);
  const std::string reordered = first + table.substr(0, start) + table.substr(end + 1);
  for (const std::string& saved :
       {"\xEF\xBB\xBF" + reordered, Utf16(reordered, true, true), Utf16(reordered, false, false)}) {
    test::HostFolder host("tarvo_reload_host");
    host.Write("ZarqCTeServicos.ini", saved);
    host.Write("ZarqMDFeServicos.ini", test::ServiceTableFor("ZarqMDFeServicos.ini", authoriser.Url("")));
    host.CopySchemas();
    const test::ToolResult run = host.Run({host.LibraryArgument(), "1", serial, test::kTestCnpj});
    // The first four bytes tell which form failed: EF BB BF 5B for UTF-8, FF FE 5B 00 for
    // little-endian and 00 5B 00 43 for big-endian without the mark.
    EXPECT_EQ(run.status, 0) << saved.substr(0, 4) << run.out << run.err;
    EXPECT_EQ(run.out.find("CTe_Consultar"), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace tarvo::exports
