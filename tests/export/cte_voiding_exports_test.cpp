// The voiding of a range of numbers through the export, against the loopback authoriser.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "platform/file_system.h"
#include "support/authoriser.h"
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

// xmlsec1's verdict on the signature of the voiding request inside a stored processed voiding.
std::string RequestSignatureErrors(const std::string& xml) {
  const test::TempDir folder;
  const test::ToolResult result =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     "http://www.portalfiscal.inf.br/cte:infInut", "--node-xpath",
                     "//*[local-name()='inutCTe']/*[local-name()='Signature']", folder.Write("voiding.xml", xml)});
  return result.status == 0 ? std::string() : result.err + result.out;
}

// A voiding answered for a range other than the one asked (as the authority's answer names it) voided nothing that
// the host asked for: the call does not answer 102 and stores nothing.
TEST_F(VoidingExport, AnAnswerForAnotherRangeIsNotThisRangesVoiding) {
  const test::TempDir voidings;
  CTeGlobals().component->Configuracoes.Arquivos.PathInu = voidings.Path();
  const struct {
    const char* why;
    const char* field;  // of the answer's infInut
    const char* value;  // in place of the request's
  } cases[] = {
      {"another initial number", "nCTIni", "500"},
      {"another final number", "nCTFin", "999"},
      {"another issuer", "CNPJ", "99888777000166"},
      {"production answered to homologation", "tpAmb", "1"},
      {"another series", "serie", "2"},
      {"another model", "mod", "67"},
      {"another year", "ano", "24"},
  };
  int first = 400;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    authoriser_.Then({.options = {{row.field, row.value}}});
    const std::string from = std::to_string(first), to = std::to_string(first + 10);
    const std::string result = Text(CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", from.c_str(), to.c_str(),
                                                            "NUMERACAO PULADA POR FALHA NO SISTEMA"));
    EXPECT_TRUE(result.starts_with("OK|0|")) << result;
    EXPECT_EQ(std::count(result.begin(), result.end(), '|'), 6) << result;
    EXPECT_NE(Field(result, 2).find("não é a desta inutilização"), std::string::npos) << result;
    EXPECT_NE(Field(result, 2).find(std::string(row.field) + " " + row.value + " (pedido "), std::string::npos)
        << result;
    EXPECT_EQ(Field(result, 3), "") << "no protocol of another range";
    EXPECT_EQ(Field(result, 4), "") << "no processed voiding";
    EXPECT_EQ(Field(result, 5), "") << "no file";
    first += 20;
  }
  EXPECT_EQ(voidings.Files(), std::vector<std::string>{});
}

// Voiding a range again (a host that did not see the first answer, say) keeps the authorised voiding stored, as the
// authority wrote it, whatever the new answer: voided again under a new protocol, or refused.
TEST_F(VoidingExport, ARepeatedVoidingKeepsTheStoredAuthorisedOne) {
  const test::TempDir voidings;
  CTeGlobals().component->Configuracoes.Arquivos.PathInu = voidings.Path();
  const auto void_range = [] {
    return Text(CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "600", "610",
                                        "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  };
  const std::string voided = void_range();
  ASSERT_TRUE(voided.starts_with("OK|102|")) << voided;
  const std::string file = Field(voided, 5);
  const std::string stored = test::ReadBytes(file);
  ASSERT_EQ(RequestSignatureErrors(stored), "");
  ASSERT_NE(stored.find(Field(voided, 3)), std::string::npos) << "the protocol is in the file";

  const struct {
    const char* why;
    test::Step step;
    const char* status;
  } cases[] = {
      {"voided again under a new protocol", {.options = {{"again", "1"}}}, "102"},
      {"refused as already voided", {}, "256"},
      {"refused as a voiding asked before",
       {.cStat = 682, .xMotivo = "Rejeição: Já existe pedido de inutilização"},
       "682"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    authoriser_.Then(row.step);
    const std::string again = void_range();
    EXPECT_EQ(Field(again, 1), row.status) << again;
    EXPECT_TRUE(test::ReadBytes(file) == stored) << "the stored voiding was replaced";
    if (std::string(row.status) == "102") {
      EXPECT_NE(Field(again, 3), Field(voided, 3)) << "the answer reaches the host: " << again;
      EXPECT_EQ(Field(again, 5), file) << "the file named holds the range's voiding";
      EXPECT_TRUE(Field(again, 2).ends_with(" - O arquivo mantém a inutilização gravada antes, de protocolo " +
                                            Field(voided, 3)))
          << "the host is told that the file keeps the earlier voiding: " << again;
    } else {
      EXPECT_EQ(Field(again, 4), "") << "a refusal is no processed voiding";
      EXPECT_EQ(Field(again, 5), "") << again;
    }
  }
  EXPECT_EQ(voidings.Files().size(), 1u);
}

// A number that is no integer fails the call before anything is sent, naming its argument.
TEST_F(VoidingExport, ANumberThatIsNoIntegerIsNamed) {
  const struct {
    const char* argument;
    int at;  // its place among Ano, Serie, Modelo, NumeroInicial and NumeroFinal
    const char* text;
  } rows[] = {
      {"Ano", 0, "2x"}, {"Serie", 1, "um"}, {"Modelo", 2, "57."}, {"NumeroInicial", 3, ""}, {"NumeroFinal", 4, "4O"},
  };
  for (const auto& row : rows) {
    const char* v[5] = {"25", "1", "57", "30", "40"};
    v[row.at] = row.text;
    const std::string result = Text(CTe_InutilizarNumeracao(test::kTestCnpj, v[0], v[1], v[2], v[3], v[4],
                                                            "NUMERACAO PULADA POR FALHA NO SISTEMA"));
    EXPECT_EQ(result,
              "OK|0|" + std::string(row.argument) + ": '" + row.text + "' is not a valid integer value||||30/12/1899");
  }
  EXPECT_EQ(authoriser_.Requests().size(), 0u) << "nothing was sent";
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
