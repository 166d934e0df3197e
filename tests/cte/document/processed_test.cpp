// Joining a signed CT-e and its protocol into the processed document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cte/document/documents.h"
#include "cte/document/processed.h"
#include "support/tools.h"

namespace tarvo::cte::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The smallest document the builder accepts: the root names the kind, and the Id holds the key
// with CTe in front. It starts with an XML declaration of 38 characters.
std::string Document(std::string_view root, std::string_view key) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><)" + std::string(root) +
         R"( xmlns="http://www.portalfiscal.inf.br/cte"><infCte Id="CTe)" + std::string(key) +
         R"(" versao="4.00"><ide/></infCte></)" + std::string(root) + ">";
}

// The protocol of the document of `key`.
std::string Protocol(std::string_view key = kChaveCTe) {
  return R"(<protCTe versao="4.00"><infProt><chCTe>)" + std::string(key) +
         "</chCTe><nProt>1</nProt></infProt></protCTe>";
}

TEST(CTeProcessed, TheWrapperFollowsTheModelOfTheKey) {
  // The model is digits 21 and 22 of the key: 57, 67 and 64 each select their wrapper. In the last
  // row these are 5X, no known model, and the plain cteProc is used.
  const struct {
    const char* root;
    const char* key;
    const char* wrapper;
  } cases[] = {{"CTe", kChaveCTe, "cteProc"},
               {"CTeOS", "35261283746501000149670010000000111998877665", "cteOSProc"},
               {"GTVe", "35261283746501000149640010000000111998877665", "GTVeProc"},
               {"CTe", "352612837465010001495X0010000000111998877665", "cteProc"}};
  for (const auto& c : cases) {
    TProcCTe proc;
    proc.XML_CTe = Document(c.root, c.key);
    proc.XML_prot = Protocol(c.key);
    proc.Versao = "4.00";
    EXPECT_TRUE(proc.GerarXML()) << c.wrapper;
    // The result may hold one declaration only, so substr(38) cuts the document's own before it is
    // placed inside the wrapper. The protocol follows the document unchanged.
    EXPECT_EQ(proc.Gerador.ArquivoFormatoXML, R"(<?xml version="1.0" encoding="UTF-8"?><)" + std::string(c.wrapper) +
                                                  R"( versao="4.00" xmlns="http://www.portalfiscal.inf.br/cte">)" +
                                                  Document(c.root, c.key).substr(38) + Protocol(c.key) + "</" +
                                                  c.wrapper + ">");
    EXPECT_EQ(proc.chCTe, c.key);
  }
}

TEST(CTeProcessed, TextWithoutTheDocumentBuildsNothing) {
  TProcCTe proc;
  proc.XML_CTe = Document("CTe", kChaveCTe);
  proc.XML_prot = Protocol();
  // The first call has to succeed, or the empty output checked below would prove nothing.
  ASSERT_TRUE(proc.GerarXML());
  proc.XML_CTe = R"(<outro xmlns="http://www.portalfiscal.inf.br/cte"/>)";
  EXPECT_FALSE(proc.GerarXML());
  EXPECT_THAT(proc.Gerador.ArquivoFormatoXML, IsEmpty());  // no stale text of the first call
  EXPECT_THAT(proc.Gerador.ListaDeAlertas, Not(IsEmpty()));
}

// Whatever route leaves the document or its protocol out builds nothing, and says so.
TEST(CTeProcessed, NothingToJoinIsAFailureWithAnAlert) {
  tarvo::test::TempDir folder;
  const std::string document = folder.Write("cte.xml", Document("CTe", kChaveCTe));
  const std::string receipt = folder.Write("reci.xml", "<retConsReciCTe><cStat>104</cStat></retConsReciCTe>");
  // This reply does hold a usable protocol, so the row that names both replies fails because of
  // the two paths and not for want of a protocol.
  const std::string situation =
      folder.Write("sit.xml", std::string("<retConsSitCTe>") + Protocol() + "</retConsSitCTe>");
  const std::string unknown = folder.Write(
      "sit217.xml",
      R"(<retConsSitCTe versao="4.00" xmlns="http://www.portalfiscal.inf.br/cte"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic>)"
      R"(<cStat>217</cStat><xMotivo>Rejeicao: CT-e nao consta na base de dados da SEFAZ</xMotivo></retConsSitCTe>)");
  const struct {
    const char* why;
    std::string xml_cte, xml_prot, receipt_path, situation_path;
  } rows[] = {
      {"only the document", Document("CTe", kChaveCTe), "", "", ""},
      {"only the protocol", "", Protocol(), "", ""},
      {"both replies named, so neither is read", "", "", receipt, situation},
      {"a receipt reply without protCTe", "", "", receipt, ""},
      {"a situation reply without a protocol", "", "", "", unknown},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    TProcCTe proc;
    // Text set beforehand shows that a failing call clears the output and doesn't merely leave it
    // unwritten.
    proc.Gerador.ArquivoFormatoXML = "left over";
    proc.XML_CTe = row.xml_cte;
    proc.XML_prot = row.xml_prot;
    // The rows that name a reply need a document, so that the protocol is the one thing left out.
    // The first two rows provide one text themselves and must not get the other half from a file.
    if (row.xml_cte.empty() && row.xml_prot.empty()) proc.PathCTe = document;
    proc.PathRetConsReciCTe = row.receipt_path;
    proc.PathRetConsSitCTe = row.situation_path;
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_THAT(proc.Gerador.ArquivoFormatoXML, IsEmpty());
    EXPECT_THAT(proc.Gerador.ListaDeAlertas, testing::Contains(HasSubstr("Nenhum valor informado")));
  }

  // Here both texts are given, but the second has no protCTe element, so the alert names that
  // element and not an absent value.
  TProcCTe foreign;
  foreign.XML_CTe = Document("CTe", kChaveCTe);
  foreign.XML_prot = "<retConsSitCTe><cStat>217</cStat><xMotivo>CT-e nao consta na base</xMotivo></retConsSitCTe>";
  EXPECT_FALSE(foreign.GerarXML()) << "a protocol text without protCTe is no protocol";
  EXPECT_THAT(foreign.Gerador.ArquivoFormatoXML, IsEmpty());
  EXPECT_THAT(foreign.Gerador.ListaDeAlertas, testing::Contains(HasSubstr("protCTe")));
}

// A protocol is joined only to the document it names: by its key, its digest, or both.
TEST(CTeProcessed, AProtocolOfNoKnownDocumentIsRefused) {
  // The first protocol has nothing to compare with. The second has a well-formed key of the same
  // model, but its month and number differ from those of kChaveCTe.
  const struct {
    const char* why;
    std::string protocol;
    const char* alert;
  } rows[] = {
      {"neither key nor digest",
       R"(<protCTe versao="4.00"><infProt><nProt>1</nProt><cStat>100</cStat></infProt></protCTe>)",
       "sem chCTe e sem digVal"},
      {"the key of another document", Protocol("35261283746501000149570010000000111998877665"), "não é a do CTe"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    TProcCTe proc;
    proc.XML_CTe = Document("CTe", kChaveCTe);
    proc.XML_prot = row.protocol;
    proc.Versao = "4.00";
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_THAT(proc.Gerador.ArquivoFormatoXML, IsEmpty());
    EXPECT_THAT(proc.Gerador.ListaDeAlertas, testing::Contains(HasSubstr(row.alert)));
  }
}

// Built from files, the builder holds both texts afterwards, and a second call joins them the same.
TEST(CTeProcessed, TheFileRouteFillsBothTexts) {
  tarvo::test::TempDir folder;
  const std::string document = Document("CTe", kChaveCTe);
  const std::string protocol = std::string(R"(<protCTe versao="4.00"><infProt><chCTe>)") + kChaveCTe +
                               "</chCTe><nProt>135260000012345</nProt></infProt></protCTe>";
  TProcCTe proc;
  proc.PathCTe = folder.Write("cte.xml", document);
  // The protocol sits inside the reply element, so it has to be cut out before it can be joined.
  proc.PathRetConsReciCTe = folder.Write("reci.xml", "<retConsReciCTe>" + protocol + "</retConsReciCTe>");
  proc.Versao = "4.00";
  ASSERT_TRUE(proc.GerarXML());
  const std::string built = proc.Gerador.ArquivoFormatoXML;
  // Only the beginning is compared, so text after the document is tolerated here; the protocol
  // below has to match exactly.
  EXPECT_THAT(proc.XML_CTe, testing::StartsWith(document));
  EXPECT_EQ(proc.XML_prot, protocol);
  // The second call finds both the paths and the texts filled in. It must neither wrap the
  // document again nor append a second protocol.
  ASSERT_TRUE(proc.GerarXML());
  EXPECT_EQ(proc.Gerador.ArquivoFormatoXML, built);
}

TEST(CTeProcessed, AMissingDocumentFileIsAlerted) {
  TProcCTe proc;
  proc.PathCTe = "/nonexistent/cte.xml";
  proc.nProt = "135260000012345";
  EXPECT_FALSE(proc.GerarXML());
  EXPECT_THAT(proc.Gerador.ListaDeAlertas, testing::Contains(HasSubstr("Arquivo não encontrado")));
  // A protocol number set by the caller survives the failed call.
  EXPECT_EQ(proc.nProt, "135260000012345");
}

}  // namespace
}  // namespace tarvo::cte::test
