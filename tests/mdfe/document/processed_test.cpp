// Joining a signed manifest and its protocol into mdfeProc.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "foundation/text/strings.h"
#include "manifests.h"
#include "mdfe/document/processed.h"
#include "support/tools.h"

namespace tarvo::mdfe {
namespace {

// Gives TProcMDFe a manifest and a protocol, as text or as file paths, and checks the envelope
// that GerarXML builds. Each test sets the inputs and Versao first, calls GerarXML, and then reads
// the XML and the alerts from Gerador. A success must carry both parts unchanged; a failure
// returns false, leaves the output empty and adds an alert. Both constants hold test::kMdfeKey, so
// by default they form a matching pair.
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
  // The same manifest comes bare, after an XML declaration, and already inside mdfeProc. One
  // expected text for the three means that a second declaration never lands inside the envelope
  // and that a processed manifest is not wrapped twice.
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
  // Each row spoils one input and keeps the other good. Cutting 7 characters removes exactly the
  // closing "</MDFe>", so infMDFe is still whole but its root stays open. The last protocol has a
  // number and status 100, but no chMDFe or digVal, so nothing ties it to the document.
  const Row rows[] = {
      {"no protocol", kDocument, ""},
      {"no document", "", kProtocol},
      {"no manifest in the document", "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"/>", kProtocol},
      {"a manifest cut short", kDocument.substr(0, kDocument.size() - 7), kProtocol},
      {"no protocol element", kDocument, "<retConsSitMDFe/>"},
      {"a protocol with neither key nor digest", kDocument,
       "<protMDFe versao=\"3.00\"><infProt><nProt>941240000012345</nProt><cStat>100</cStat></infProt></protMDFe>"},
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
  // The other manifest's protocol stands first on purpose. Taking the first protMDFe found would
  // give nProt 1 and fail both checks below; the right one is found by comparing chMDFe with the
  // key of the document.
  const std::string receipt = folder.Write(
      "reci.xml", "<retConsReciMDFe><protMDFe><infProt><chMDFe>" + other +
                      "</chMDFe><nProt>1</nProt></infProt></protMDFe><protMDFe><infProt><chMDFe>" + test::kMdfeKey +
                      "</chMDFe><nProt>941240000012345</nProt></infProt></protMDFe></retConsReciMDFe>");
  TProcMDFe proc;
  proc.PathMDFe = document;
  proc.PathRetConsReciMDFe = receipt;
  proc.Versao = "3.00";
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // the empty list of a successful run.
  ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.front();
  EXPECT_NE(proc.Gerador.ArquivoFormatoXML.find("<nProt>941240000012345</nProt>"), std::string::npos);
  EXPECT_EQ(proc.Gerador.ArquivoFormatoXML.find("<nProt>1</nProt>"), std::string::npos);

  // A situation reply holds the manifest's situation and, apart, its protocol: the protocol is the protocol's own
  // fields and Id, whatever the reply's status says (132, a manifest since closed), in either form of the reply.
  const std::string info =
      "<infProt Id=\"MDFe941240000012345\"><tpAmb>2</tpAmb><verAplic>SVRS-PROT</verAplic>"
      "<chMDFe>" +
      std::string(test::kMdfeKey) +
      "</chMDFe><dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto><nProt>941240000012345</nProt>"
      "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
      "</infProt>";
  const std::string head =
      "<retConsSitMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
      "<verAplic>SVRS-REPLY</verAplic><cStat>132</cStat>"
      "<xMotivo>Encerramento de MDF-e homologado</xMotivo><cUF>35</cUF>";
  // Comparing the whole tail fixes each field of the protocol: verAplic stays SVRS-PROT and cStat
  // stays 100, where the reply around it says SVRS-REPLY and 132. It also shows that the wrapped
  // form loses its outer protMDFe.
  const std::string expected = "<protMDFe versao=\"3.00\">" + info + "</protMDFe></mdfeProc>";
  // The protocol's digVal is the digest that the document's own signature states.
  const std::string signed_document = folder.Write(
      "signed.xml",
      FastStringReplace(kDocument, "</infMDFe>",
                        "</infMDFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                        "<Reference><DigestValue>abc=</DigestValue></Reference></SignedInfo></Signature>"));
  // Declared outside the loop because the path is needed again below, in the row that names both
  // replies. Each pass writes sit.xml anew, so the file ends up holding the wrapped reply.
  std::string situation;
  for (const auto& [reason, reply] :
       {std::pair{"flat", head + "<protMDFe versao=\"3.00\">" + info + "</protMDFe></retConsSitMDFe>"},
        std::pair{"wrapped, as the reply's schema has it", head +
                                                               "<protMDFe versao=\"3.00\"><protMDFe versao=\"3.00\">" +
                                                               info + "</protMDFe></protMDFe></retConsSitMDFe>"}}) {
    SCOPED_TRACE(reason);
    TProcMDFe closed;
    closed.PathMDFe = signed_document;
    situation = folder.Write("sit.xml", reply);
    closed.PathRetConsSitMDFe = situation;
    closed.Versao = "3.00";
    ASSERT_TRUE(closed.GerarXML());
    const std::string& out = closed.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(out.ends_with(expected)) << out;
    // The reply has no infFisco, so the protocol must not gain one, not even an empty element.
    EXPECT_EQ(out.find("infFisco"), std::string::npos);
  }

  // Replies that give no protocol build nothing: both named (neither is read), or a receipt without protMDFe.
  const std::string empty_receipt = folder.Write("empty.xml", "<retConsReciMDFe><cStat>104</cStat></retConsReciMDFe>");
  const std::string unknown = folder.Write(
      "sit217.xml",
      "<retConsSitMDFe versao=\"3.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><verAplic>RS</verAplic>"
      "<cStat>217</cStat><xMotivo>Rejeicao: MDF-e nao consta na base de dados da SEFAZ</xMotivo></retConsSitMDFe>");
  // The receipt alone succeeded above with this same document, so the first row fails only because
  // a situation is named as well. The unused path is written std::string() and not "", since the
  // tuples in a braced list must all have the same type.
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

  // A path with no file behind it must end like the other failures, with false and an empty
  // output. An exception leaving GerarXML would fail the test.
  TProcMDFe missing;
  missing.PathMDFe = folder.File("absent.xml");
  missing.PathRetConsReciMDFe = receipt;
  EXPECT_FALSE(missing.GerarXML());
  EXPECT_EQ(missing.Gerador.ArquivoFormatoXML, "");
}

}  // namespace
}  // namespace tarvo::mdfe
