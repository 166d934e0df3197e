// Whole manifests: written, read back and written again, and judged by the national schemas.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "manifests.h"
#include "mdfe/document/reader.h"
#include "mdfe/document/writer.h"
#include "support/schemas.h"
#include "support/tools.h"

namespace tarvo::mdfe {
namespace {

struct Case {
  const char* name;
  TModalMDFe modal;
  TVersaoMDFe version;
  bool processed;
  const char* modal_element;
  const char* modal_schema;
};

const Case kCases[] = {
    {"road 3.00, processed", moRodoviario, ve300, true, "rodo", "MDFe/mdfeModalRodoviario_v3.00.xsd"},
    {"air 3.00", moAereo, ve300, false, "aereo", "MDFe/mdfeModalAereo_v3.00.xsd"},
    {"waterway 3.00, processed", moAquaviario, ve300, true, "aquav", "MDFe/mdfeModalAquaviario_v3.00.xsd"},
    {"rail 3.00", moFerroviario, ve300, false, "ferrov", "MDFe/mdfeModalFerroviario_v3.00.xsd"},
    {"road 1.00", moRodoviario, ve100, false, "rodo", nullptr},
    {"air 1.00, processed", moAereo, ve100, true, "aereo", nullptr},
    {"waterway 1.00", moAquaviario, ve100, false, "aquav", nullptr},
    {"rail 1.00, processed", moFerroviario, ve100, true, "ferrov", nullptr},
};

std::string Write(TMDFe& mdfe) {
  TMDFeW writer(mdfe);
  const bool clean = writer.GerarXml();
  EXPECT_TRUE(clean) << (writer.Gerador.ListaDeAlertas.empty() ? "" : writer.Gerador.ListaDeAlertas.front());
  return writer.Gerador.ArquivoFormatoXML;
}

void Read(const std::string& xml, TMDFe& mdfe) {
  TMDFeR reader(mdfe);
  reader.Leitor.SetArquivo(xml);
  ASSERT_TRUE(reader.LerXml());
}

TEST(ManifestRoundTrip, WritingWhatWasReadGivesTheSameBytes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TMDFe original;
    test::FillComplete(original, c.modal, c.version, c.processed);
    const std::string first = Write(original);
    ASSERT_NE(first.find(c.modal_element), std::string::npos);

    TMDFe copy;
    Read(first, copy);
    EXPECT_EQ(Write(copy), first);

    if (c.modal_schema == nullptr) continue;
    const char* schema = c.processed ? "MDFe/procMDFe_v3.00.xsd" : "MDFe/mdfe_v3.00.xsd";
    EXPECT_EQ(test::SchemaErrors(first, schema), "");
    EXPECT_EQ(test::ElementSchemaErrors(first, c.modal_element, kMDFeNamespace, c.modal_schema), "");
  }
}

// What another issuer's software sends: indented, with a declaration, CR LF, blanks around "=", single quotes and
// character references.
TEST(ManifestRoundTrip, ReaderTakesOtherIssuersFormatting) {
  TMDFe original;
  test::FillComplete(original, moRodoviario, ve300, true);
  const std::string ours = Write(original);

  const test::ToolResult formatted = test::RunTool({"xmllint", "--format", "-"}, ours);
  ASSERT_EQ(formatted.status, 0) << formatted.err;
  std::string indented;
  for (const char c : formatted.out) {
    if (c == '\n') indented += '\r';
    indented += c;
  }
  for (std::size_t at = 0; (at = indented.find("&amp;", at)) != std::string::npos;) indented.replace(at, 5, "&#x26;");
  const std::size_t versao = indented.find("versao=\"3.00\" Id=");
  ASSERT_NE(versao, std::string::npos);
  indented.replace(versao, 13, "versao = '3.00'");
  // Every element under a namespace prefix.
  std::string prefixed = std::regex_replace(ours, std::regex("<(/?)([A-Za-z])"), "<$1m:$2");
  prefixed = std::regex_replace(prefixed, std::regex(" xmlns=\"http://www.portalfiscal"),
                                " xmlns:m=\"http://www.portalfiscal");

  for (const std::string& theirs : {indented, prefixed}) {
    SCOPED_TRACE(theirs.substr(0, 120));
    ASSERT_NE(theirs, ours);
    TMDFe copy;
    Read(theirs, copy);
    EXPECT_EQ(copy.rodo.veicTracao.UF, "SP");  // a direct child, though the owner's UF comes first
    EXPECT_EQ(copy.emit.xNome, original.emit.xNome);
    EXPECT_EQ(Write(copy), ours);
  }
}

}  // namespace
}  // namespace tarvo::mdfe
