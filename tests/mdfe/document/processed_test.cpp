// Joining a signed manifest and its protocol into mdfeProc.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "manifests.h"
#include "mdfe/document/processed.h"
#include "support/tools.h"

namespace tarvo::mdfe {
namespace {

const std::string kDocument = std::string(
                                  "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" "
                                  "Id=\"MDFe") +
                              test::kMdfeKey + "\"><ide/></infMDFe></MDFe>";
const std::string kProtocol = std::string("<protMDFe versao=\"3.00\"><infProt><chMDFe>") + test::kMdfeKey +
                              "</chMDFe><nProt>941240000012345</nProt><cStat>100</cStat></infProt></protMDFe>";

TEST(ProcessedManifest, JoinsTheDocumentAndTheProtocolByteForByte) {
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
      kDocument + kProtocol + "</mdfeProc>";
  const std::string inputs[] = {
      kDocument,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kDocument,
      "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" + kDocument + kProtocol +
          "</mdfeProc>",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    TProcMDFe proc;
    proc.XML_MDFe = input;
    proc.XML_Prot = kProtocol;
    proc.Versao = "3.00";
    ASSERT_TRUE(proc.GerarXML());
    EXPECT_EQ(proc.Gerador.ArquivoFormatoXML, expected);
  }
}

// Nothing sound to build is a failure with an alert, never an empty or broken success.
TEST(ProcessedManifest, FailsWhenThereIsNothingToJoin) {
  struct Row {
    const char* why;
    std::string document;
    std::string protocol;
  };
  const Row rows[] = {
      {"no protocol", kDocument, ""},
      {"no document", "", kProtocol},
      {"no manifest in the document", "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"/>", kProtocol},
      {"a manifest cut short", kDocument.substr(0, kDocument.size() - 7), kProtocol},
      {"no protocol element", kDocument, "<retConsSitMDFe/>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TProcMDFe proc;
    proc.XML_MDFe = row.document;
    proc.XML_Prot = row.protocol;
    proc.Versao = "3.00";
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_EQ(proc.Gerador.ArquivoFormatoXML, "");
    EXPECT_FALSE(proc.Gerador.ListaDeAlertas.empty());
  }
}

TEST(ProcessedManifest, FileModeTakesTheProtocolOfItsKey) {
  test::TempDir folder;
  const std::string document = folder.Write("mdfe.xml", kDocument);
  const std::string other = "35240511222333000181580010000000781345678120";
  const std::string receipt = folder.Write(
      "reci.xml", "<retConsReciMDFe><protMDFe><infProt><chMDFe>" + other +
                      "</chMDFe><nProt>1</nProt></infProt></protMDFe><protMDFe><infProt><chMDFe>" + test::kMdfeKey +
                      "</chMDFe><nProt>941240000012345</nProt></infProt></protMDFe></retConsReciMDFe>");
  TProcMDFe proc;
  proc.PathMDFe = document;
  proc.PathRetConsReciMDFe = receipt;
  proc.Versao = "3.00";
  ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.front();
  EXPECT_NE(proc.Gerador.ArquivoFormatoXML.find("<nProt>941240000012345</nProt>"), std::string::npos);
  EXPECT_EQ(proc.Gerador.ArquivoFormatoXML.find("<nProt>1</nProt>"), std::string::npos);

  // A cancelled manifest's situation gives the cancellation's receipt; the rest comes from the whole reply.
  const std::string situation =
      folder.Write("sit.xml",
                   "<retConsSitMDFe><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelado</xMotivo><protMDFe><infProt>"
                   "<dhRecbto>2024-05-10T10:00:00</dhRecbto><nProt>111</nProt></infProt></protMDFe><infCanc>"
                   "<dhRecbto>2024-05-11T10:00:00</dhRecbto><nProt>222</nProt></infCanc></retConsSitMDFe>");
  TProcMDFe cancelled;
  cancelled.PathMDFe = document;
  cancelled.PathRetConsSitMDFe = situation;
  cancelled.Versao = "3.00";
  ASSERT_TRUE(cancelled.GerarXML());
  const std::string& out = cancelled.Gerador.ArquivoFormatoXML;
  EXPECT_NE(out.find("<dhRecbto>2024-05-11T10:00:00</dhRecbto><nProt>222</nProt>"), std::string::npos) << out;
  EXPECT_NE(out.find("<cStat>101</cStat><xMotivo>Cancelado</xMotivo></infProt></protMDFe>"), std::string::npos);
  EXPECT_EQ(out.find("infFisco"), std::string::npos);

  // Replies that give no protocol build nothing: both named (neither is read), or a receipt without protMDFe.
  const std::string empty_receipt = folder.Write("empty.xml", "<retConsReciMDFe><cStat>104</cStat></retConsReciMDFe>");
  const std::string unknown = folder.Write(
      "sit217.xml",
      "<retConsSitMDFe versao=\"3.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><verAplic>RS</verAplic>"
      "<cStat>217</cStat><xMotivo>Rejeicao: MDF-e nao consta na base de dados da SEFAZ</xMotivo></retConsSitMDFe>");
  for (const auto& [why, receipt_path, situation_path] :
       {std::tuple{"both replies", receipt, situation}, std::tuple{"no protMDFe", empty_receipt, std::string()},
        std::tuple{"a situation without a protocol", std::string(), unknown}}) {
    SCOPED_TRACE(why);
    TProcMDFe none;
    none.PathMDFe = document;
    none.PathRetConsReciMDFe = receipt_path;
    none.PathRetConsSitMDFe = situation_path;
    EXPECT_FALSE(none.GerarXML());
    EXPECT_EQ(none.Gerador.ArquivoFormatoXML, "");
    EXPECT_FALSE(none.Gerador.ListaDeAlertas.empty());
  }

  TProcMDFe missing;
  missing.PathMDFe = folder.File("absent.xml");
  missing.PathRetConsReciMDFe = receipt;
  EXPECT_FALSE(missing.GerarXML());
  EXPECT_EQ(missing.Gerador.ArquivoFormatoXML, "");
}

}  // namespace
}  // namespace tarvo::mdfe
