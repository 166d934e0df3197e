/*
 * Checks a batch-receipt query in both directions: GerarXML builds the request text from tpAmb and
 * nRec, and LerXML turns a reply into header fields and a ProtDFe list. In each case the fields or
 * the Leitor text are set first, then the call is made, and the results are read from the same
 * object. One reply, once with its status changed, serves three readers, so what sets them apart
 * is that status or the family name given to the constructor.
 */
#include "foundation/messages/receipt_query.h"

#include <gmock/gmock.h>

#include "support/schemas.h"

namespace tarvo {
namespace {

TEST(TConsReciDFe, WritesTheReceiptAndAlertsABadOne) {
  TConsReciDFe request("3.00", R"(xmlns="http://www.portalfiscal.inf.br/mdfe")", "MDFe");
  request.tpAmb = taHomologacao;
  request.nRec = "351000000012345";
  EXPECT_TRUE(request.GerarXML());
  EXPECT_EQ(request.Gerador.ArquivoFormatoXML,
            "<consReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
            "<nRec>351000000012345</nRec></consReciMDFe>");
  EXPECT_EQ(test::SchemaErrors(request.Gerador.ArquivoFormatoXML, "MDFe/consReciMDFe_v3.00.xsd"), "");

  TConsReciDFe shorter("3.00", "", "MDFe");
  // Only the digits reach the file name: 35-1000 becomes 351000. The name can be asked for even
  // though GerarXML has returned false.
  shorter.nRec = "35-1000";
  EXPECT_FALSE(shorter.GerarXML());
  EXPECT_THAT(shorter.Gerador.ArquivoFormatoXML, ::testing::HasSubstr("<nRec>"));  // written all the same
  EXPECT_EQ(shorter.ObterNomeArquivo(), "351000-ped-rec.xml");
}

// Builds one protocol element on a single line, because the test compares XMLprotDFe with this
// text byte for byte. When with_information is false, key and status are ignored.
std::string Protocol(const std::string& key, int status, bool with_information = true) {
  if (!with_information) return "<protCTe versao=\"4.00\"><outro/></protCTe>";
  return "<protCTe versao=\"4.00\"><infProt Id=\"CTe" + key + "\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic><chCTe>" +
         key +
         "</chCTe><dhRecbto>2026-12-28T10:00:00-03:00</dhRecbto><nProt>143000000000001</nProt>"
         "<digVal>abc=</digVal><cStat>" +
         std::to_string(status) + "</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>";
}

TEST(TRetConsReciDFe, ReadsOneProtocolPerDocumentOfAProcessedBatch) {
  const std::string first(44, '1'), second(44, '2');
  const std::string reply =
      "<retConsReciCTe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>RS</verAplic>"
      "<nRec>431000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
      "<cUF>43</cUF>" +
      Protocol(first, 100) + Protocol("", 0, false) + Protocol(second, 204) + "</retConsReciCTe>";
  TRetConsReciDFe ret("CTe");
  ret.Leitor.SetArquivo(reply);
  ASSERT_TRUE(ret.LerXML());
  EXPECT_EQ(ret.cStat, 104);
  EXPECT_EQ(ret.nRec, "431000000000001");
  EXPECT_EQ(ret.cUF, 43);
  // Three and not two: a protocol without details keeps its place, so the indexes follow the order
  // of the reply.
  ASSERT_EQ(ret.ProtDFe.Count(), 3);
  EXPECT_EQ(ret.ProtDFe[0].chDFe, first);
  EXPECT_EQ(ret.ProtDFe[0].Id, "CTe" + first);
  EXPECT_EQ(ret.ProtDFe[0].cStat, 100);
  EXPECT_EQ(ret.ProtDFe[0].XMLprotDFe, Protocol(first, 100));
  EXPECT_EQ(ret.ProtDFe[0].dhRecbto, DateTime::Encode(2026, 12, 28, 10, 0, 0));
  EXPECT_EQ(ret.ProtDFe[1].XMLprotDFe, Protocol("", 0, false));  // no infProt: the element alone
  EXPECT_EQ(ret.ProtDFe[1].chDFe, "");
  EXPECT_EQ(ret.ProtDFe[2].chDFe, second);
  EXPECT_EQ(ret.ProtDFe[2].cStat, 204);

  TRetConsReciDFe pending("CTe");
  std::string waiting = reply;
  // Both texts have ten characters, and find stops at the first match, which is the batch's own
  // status. The protocols stay in the reply, so the empty list below follows from 105 alone.
  waiting.replace(waiting.find("<cStat>104"), 10, "<cStat>105");
  pending.Leitor.SetArquivo(waiting);
  EXPECT_TRUE(pending.LerXML());
  EXPECT_EQ(pending.cStat, 105);
  EXPECT_TRUE(pending.ProtDFe.Empty());

  // The family is part of the root element's name, so a reader for MDFe refuses retConsReciCTe.
  TRetConsReciDFe other("MDFe");
  other.Leitor.SetArquivo(reply);
  EXPECT_FALSE(other.LerXML());
}

}  // namespace
}  // namespace tarvo
