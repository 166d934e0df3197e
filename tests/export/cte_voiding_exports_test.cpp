// The voiding of a range of numbers through the export, against the loopback authoriser.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "platform/file_system.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

class VoidingExport : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string serial = test::TestPki::Get().InstallIssuer();
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser_, folder_);
  }
  void TearDown() override { CTe_Init("", "SP", "", "", 2); }

  test::Authoriser authoriser_;
  test::TempDir folder_;
};

TEST_F(VoidingExport, TheFileOfTheResultIsOneTheSystemOpens) {
  // The folder as CTe_Init writes its own: with "\" between the names, and two in a row after the host's folder.
  CTeGlobals().component->Configuracoes.Arquivos.PathInu = folder_.Path() + "/\\CTe\\Inutilizados\\";
  const std::string result = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "30", "40", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  ASSERT_TRUE(result.starts_with("OK|102|")) << result;
  const std::string file = Field(result, 5);
  EXPECT_TRUE(test::Exists(file)) << file;
  EXPECT_TRUE(file.ends_with("-procInutCTe.xml")) << file;
#ifndef _WIN32
  EXPECT_EQ(file.find('\\'), std::string::npos) << file;
#endif
  EXPECT_EQ(file.find(std::string(2, file[0] == '/' ? '/' : '\\'), 1), std::string::npos) << file;
}

// The sibling of the file above: a missing schema, whose folder the library builds in the same way, is named as the
// user must create it.
TEST_F(VoidingExport, AMissingSchemaIsNamedByAPathTheSystemOpens) {
  CTeGlobals().component->Configuracoes.Arquivos.SetPathSchemas(folder_.Path() + "/\\Schemas\\CTe\\");
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  FillAuthorisable(7);
  const std::string result = Text(CTe_Enviar(1));
  const char s = platform::kPathDelimiter;
  const std::string folder = platform::DisplayPath(folder_.Path()) + s + "Schemas" + s + "CTe" + s;
  EXPECT_NE(result.find(folder), std::string::npos) << result;
#ifndef _WIN32
  EXPECT_EQ(result.find('\\'), std::string::npos) << result;
#endif
}

// The authority voided the range but its folder cannot be made (a file stands in its way): the answer is the
// voiding's, the failure after the reason, and no file is named that does not exist.
TEST_F(VoidingExport, AVoidingThatCannotBeStoredAnswersTheVoiding) {
  CTeGlobals().component->Configuracoes.Arquivos.PathInu = folder_.Write("bloqueio", "não é uma pasta") + "/inu";
  const std::string result = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "90", "95", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  ASSERT_TRUE(result.starts_with("OK|102|")) << result;
  EXPECT_EQ(std::count(result.begin(), result.end(), '|'), 6) << result;
  EXPECT_NE(Field(result, 2).find(" - O arquivo não foi gravado: "), std::string::npos) << result;
  EXPECT_NE(Field(result, 2).find(platform::DisplayPath(folder_.File("bloqueio"))), std::string::npos) << result;
  EXPECT_EQ(Field(result, 3).size(), 15u) << "the protocol: " << result;
  EXPECT_NE(Field(result, 4).find("<ProcInutCTe"), std::string::npos) << "the host can keep it: " << result;
  EXPECT_EQ(Field(result, 5), "") << result;
}

TEST_F(VoidingExport, AReplyThatIsNoVoidingReplyGivesTheFailureAsTheReason) {
  authoriser_.Then({.status = 200,
                    .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                            "<outraResposta/></soap:Body></soap:Envelope>",
                    .headers = {"Content-Type: application/soap+xml"}});
  const std::string result = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "50", "60", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  ASSERT_TRUE(result.starts_with("OK|0|")) << result;
  // The reason is the message itself, with no line break in front of it to split the host's field.
  EXPECT_TRUE(Field(result, 2).starts_with("Resposta inesperada do webservice")) << result;
}

TEST_F(VoidingExport, AFailureThatQuotesTheServerKeepsTheFieldsInPlace) {
  authoriser_.Then({.status = 500, .body = "<html><title>Erro | Servidor</title></html>"});
  const std::string result = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "70", "80", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  ASSERT_TRUE(result.starts_with("OK|0|")) << result;
  EXPECT_EQ(std::count(result.begin(), result.end(), '|'), 6) << result;
  EXPECT_NE(Field(result, 2).find("Erro - Servidor"), std::string::npos) << result;
  EXPECT_EQ(Field(result, 6), "30/12/1899") << "no reply, no date";
}

// A "|" in the justification (the schema allows it) is inside the XML field: the host that splits the result still
// gets its seven fields, and the XML field is the stored document to a parser.
TEST_F(VoidingExport, ABarInTheJustificationStaysInsideTheXmlField) {
  const std::string result =
      Text(CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "90", "95", "Numeracao pulada | sistema caiu"));
  ASSERT_TRUE(result.starts_with("OK|102|")) << result;
  ASSERT_EQ(std::count(result.begin(), result.end(), '|'), 6) << result;
  const std::string xml = Field(result, 4);
  EXPECT_NE(xml.find("<xJust>Numeracao pulada &#124; sistema caiu</xJust>"), std::string::npos) << xml;
  const std::string stored = Field(result, 5);
  ASSERT_TRUE(test::Exists(stored)) << stored;
  EXPECT_NE(test::ReadBytes(stored).find("Numeracao pulada | sistema caiu"), std::string::npos);
  // Both through files of the test's own, whose paths the tools read on either system.
  folder_.Write("field.xml", xml);
  folder_.Write("stored.xml", test::ReadBytes(stored));
  const test::ToolResult field = test::RunTool({"xmllint", "--c14n", folder_.File("field.xml")});
  const test::ToolResult file = test::RunTool({"xmllint", "--c14n", folder_.File("stored.xml")});
  ASSERT_EQ(field.status, 0) << field.err;
  EXPECT_EQ(field.out, file.out);
}

}  // namespace
}  // namespace tarvo::exports
