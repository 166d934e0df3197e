// The copies of requests and replies kept under the save folder for diagnosis, through the exports against the
// loopback authoriser: what they hold, and that one which cannot be written never turns an answer into a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "cte/document/codes.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

// The stored file of that name below `folder`, whatever sub-folders the settings add; empty when there is none.
std::string Found(const std::string& folder, const std::string& name) {
  if (!std::filesystem::exists(folder)) return {};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path().string();
  }
  return {};
}

class DiagnosticCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
    serial_ = test::TestPki::Get().InstallIssuer();
  }
  void TearDown() override {
    // The component outlives the test, and CTe_Init keeps its handler.
    if (CTeGlobals().component) CTeGlobals().component->OnGerarLog = nullptr;
    CTe_Init("", "SP", "", "", 2);
  }

  // A fresh component at the authoriser, its files in `folder`, its log lines gathered in log_.
  void Start(const test::TempDir& folder) {
    ASSERT_EQ(Text(CTe_Init(serial_.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser_, folder);
    log_.clear();
    CTeGlobals().component->OnGerarLog = [this](std::string_view line, bool& tratado) {
      log_ += std::string(line) + "\n";
      tratado = false;
    };
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  }

  test::Authoriser authoriser_;
  std::string serial_;
  std::string log_;
};

// The authority's answer reaches the host, and the processed CT-e is stored, whichever copy cannot be written.
TEST_F(DiagnosticCopies, ACopyThatCannotBeWrittenNeverFailsTheSend) {
  const struct {
    const char* reason;
    void (*block)(const test::TempDir& folder);
  } cases[] = {
      {"a folder in the place of the reply's copy",
       [](const test::TempDir& folder) { std::filesystem::create_directories(folder.File("docs/1-pro-lot.xml")); }},
      {"a save folder that cannot be made, for the request's, the reply's and the envelopes' copies",
       [](const test::TempDir& folder) {
         folder.Write("arquivo", "não é uma pasta");
         CTeGlobals().component->Configuracoes.Arquivos.SetPathSalvar(folder.File("arquivo/docs"));
         CTeGlobals().component->Configuracoes.WebServices.Salvar = true;
       }},
  };
  int nCT = 61;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_NO_FATAL_FAILURE(Start(folder));
    row.block(folder);
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(nCT++));
    const std::string sent = Text(CTe_Enviar(1));
    ASSERT_TRUE(sent.starts_with("100|")) << sent;
    const std::string key = Field(sent, 4);
    EXPECT_FALSE(Found(folder.File("cte"), key + "-cte.xml").empty()) << "the processed CT-e is stored";
    EXPECT_NE(log_.find("Cópia não gravada, a chamada continua"), std::string::npos) << log_;
  }
}

// The request's copy of a CT-e 4.00, whose message carries the document packed, is the signed document as XML: the
// copy reads as the CT-e that was sent, and its signature holds.
TEST_F(DiagnosticCopies, TheRequestsCopyIsTheSignedDocumentAsXml) {
  test::TempDir folder;
  ASSERT_NO_FATAL_FAILURE(Start(folder));
  CTeGlobals().component->Configuracoes.WebServices.Salvar = true;
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(71));
  const std::string sent = Text(CTe_Enviar(1));
  ASSERT_TRUE(sent.starts_with("100|")) << sent;

  const std::string copy = test::ReadBytes(folder.File("docs/1-env-lot.xml"));
  ASSERT_TRUE(copy.starts_with("<?xml")) << copy;
  const XmlElement document = XmlElement::Document(copy);
  ASSERT_TRUE(document.Child("CTe")) << copy;
  EXPECT_EQ(document.Child("CTe").Attribute("xmlns"), cte::kNamespaceCTe);
  EXPECT_EQ(RemoverDeclaracaoXML(copy), CutElement(CTeGlobals().current->XMLAssinado(), "CTe"));
  const test::ToolResult verified =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(cte::kNamespaceCTe) + ":infCte", folder.File("docs/1-env-lot.xml")});
  EXPECT_EQ(verified.status, 0) << verified.err;
  // The envelope's copy keeps what went over the wire: the packed text.
  const std::string envelope = test::ReadBytes(folder.File("docs/1-env-lot-soap.xml"));
  EXPECT_NE(envelope.find("<cteDadosMsg"), std::string::npos) << envelope;
  EXPECT_EQ(envelope.find("<infCte"), std::string::npos) << "packed: " << envelope;
}

}  // namespace
}  // namespace tarvo::exports
