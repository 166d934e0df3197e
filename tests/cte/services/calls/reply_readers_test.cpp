// The readers of situation and batch replies, on small fixtures.
#include <gtest/gtest.h>

#include <string>

#include "cte/services/calls/reception.h"
#include "cte/services/calls/situation_messages.h"

namespace tarvo::cte {
namespace {

constexpr char kKey[] = "35261211222333000181570010000043211102938478";

// Builds a situation reply whose own status and the status inside its protocol are set apart:
// Situation(302, true) says 302 outside and 100 inside, so a reader that mixed the two would be
// noticed. Without a protocol the reply has no protCTe element at all.
std::string Situation(int cStat, bool with_protocol, int prot_cStat = 100) {
  std::string prot;
  if (with_protocol) {
    prot = std::string("<protCTe versao=\"4.00\"><infProt Id=\"CTe135\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>") +
           "<chCTe>" + kKey + "</chCTe><dhRecbto>2026-12-28T10:00:00-03:00</dhRecbto><nProt>135000000000007</nProt>" +
           "<digVal>abc=</digVal><cStat>" + std::to_string(prot_cStat) +
           "</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>";
  }
  return "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<verAplic>SP</verAplic><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>x &amp; y</xMotivo><cUF>35</cUF>" + prot + "</retConsSitCTe>";
}

// The protocol is read whatever the status: a late authorisation or a cancellation carries one too.
TEST(CTeSituationReply, ReadsTheProtocolWheneverThereIsOne) {
  const struct {
    int cStat;
    bool with_protocol;
  } cases[] = {{100, true}, {150, true}, {302, true}, {151, true}, {155, true}, {217, false}};
  for (const auto& row : cases) {
    // A new reader for each row, so that the 217 row, which has no protocol, cannot show values
    // left from the 155 row.
    TRetConsSitCTe reply;
    const std::string text = Situation(row.cStat, row.with_protocol);
    reply.Leitor.SetArquivo(text);
    ASSERT_TRUE(reply.LerXml()) << row.cStat;
    EXPECT_EQ(reply.cStat, row.cStat);
    // The ampersand is escaped in the reply and has to be read back as one character.
    EXPECT_EQ(reply.xMotivo, "x & y");
    EXPECT_EQ(reply.protCTe.nProt, row.with_protocol ? "135000000000007" : "") << row.cStat;
    EXPECT_EQ(reply.chCTe, row.with_protocol ? kKey : "") << row.cStat;
    // Cut from the raw reply, so that it can be stored as it came.
    EXPECT_EQ(reply.XMLprotCTe.empty(), !row.with_protocol);
    if (row.with_protocol) {
      // Position 0 means that the cut begins at the element's own start tag, with its version
      // attribute as sent.
      EXPECT_EQ(reply.XMLprotCTe.find("<protCTe versao=\"4.00\">"), 0u);
    }
  }
}

TEST(CTeSituationReply, NotASituationReply) {
  TRetConsSitCTe reply;
  reply.Leitor.SetArquivo("<html><body>Erro 503</body></html>");
  // A page that is no situation reply gives false and not an exception, and leaves the status at
  // 0, so a caller has to look at the result.
  EXPECT_FALSE(reply.LerXml());
  EXPECT_EQ(reply.cStat, 0);
}

TEST(CTeBatchReply, ReadsTheReceiptOfEitherSpelling) {
  // The two roots differ in the case of one letter, Cte and CTe, and must lead to the same fields.
  for (const char* root : {"retEnviCte", "retEnviCTe"}) {
    TretEnvCTe reply;
    const std::string text = std::string("<") + root +
                             " versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP</verAplic><cStat>103</cStat>"
                             "<xMotivo>Lote recebido</xMotivo><infRec><nRec>351000000000001</nRec>"
                             "<dhRecbto>2026-12-28T10:00:00-03:00</dhRecbto><tMed>3</tMed></infRec></" +
                             root + ">";
    reply.Leitor.SetArquivo(text);
    ASSERT_TRUE(reply.LerXml()) << root;
    EXPECT_EQ(reply.versao, "3.00");
    EXPECT_EQ(reply.cStat, 103);
    EXPECT_EQ(reply.infRec.nRec, "351000000000001");
    EXPECT_EQ(reply.infRec.tMed, 3);
  }
}

}  // namespace
}  // namespace tarvo::cte
