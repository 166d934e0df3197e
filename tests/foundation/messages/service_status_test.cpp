/*
 * Exercises the service-status query of two document families, from the request GerarXML writes to
 * the reply LerXml reads. The family name passed to the constructor becomes part of the root
 * element, both when writing and when deciding whether a reply belongs to the reader. Fields must
 * be set before GerarXML and the text handed to Leitor before LerXml. A false result does not mean
 * that the object is still empty.
 */
#include "foundation/messages/service_status.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "support/schemas.h"

namespace tarvo {
namespace {

// Fourteen digits of date and time, then the suffix.
bool IsTimestamped(const std::string& name, const std::string& suffix) {
  // The size comes first because && stops there for a shorter name; otherwise begin() + 14 could
  // pass the end of the string.
  return name.size() == 14 + suffix.size() && name.ends_with(suffix) &&
         std::all_of(name.begin(), name.begin() + 14, [](char c) { return c >= '0' && c <= '9'; });
}

constexpr char kCteNameSpace[] = R"(xmlns="http://www.portalfiscal.inf.br/cte")";
constexpr char kMdfeNameSpace[] = R"(xmlns="http://www.portalfiscal.inf.br/mdfe")";

TEST(TConsStatServ, WritesTheRequestOfEachFamily) {
  // With true as the last argument cUF goes into the request. The MDFe request below passes false
  // and leaves the tag out although the field holds 35.
  TConsStatServ cte("4.00", kCteNameSpace, "CTe", true);
  cte.tpAmb = taHomologacao;
  cte.cUF = 35;
  EXPECT_TRUE(cte.GerarXML());
  const std::string& xml = cte.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(xml,
            "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>");
  EXPECT_EQ(test::SchemaErrors(xml, "CTe/consStatServCTe_v4.00.xsd"), "");

  TConsStatServ mdfe("3.00", kMdfeNameSpace, "MDFe", false);
  mdfe.cUF = 35;  // not written
  EXPECT_TRUE(mdfe.GerarXML());
  EXPECT_THAT(mdfe.Gerador.ArquivoFormatoXML, ::testing::Not(::testing::HasSubstr("cUF")));
  EXPECT_EQ(test::SchemaErrors(mdfe.Gerador.ArquivoFormatoXML, "MDFe/consStatServMDFe_v3.00.xsd"), "");

  // The name depends on the clock, so its shape is compared and not its text.
  EXPECT_TRUE(IsTimestamped(cte.ObterNomeArquivo(), "-ped-sta.xml"));
}

TEST(TRetConsStatServ, ReadsTheReplyOfItsFamilyOnly) {
  const std::string reply =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsStatServCTe versao=\"4.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><verAplic>SP-CTe-1</verAplic><cStat>107</cStat>"
      "<xMotivo>Servi\xC3\xA7o em Opera\xC3\xA7\xC3\xA3o &amp; ok</xMotivo><cUF>35</cUF>"
      "<dhRecbto>2026-12-28T14:07:09-03:00</dhRecbto><tMed>1</tMed><xObs>nada</xObs></retConsStatServCTe>";
  TRetConsStatServ ret("CTe");
  ret.Leitor.SetArquivo(reply);
  ASSERT_TRUE(ret.LerXml());
  EXPECT_EQ(ret.versao, "4.00");
  EXPECT_EQ(ret.tpAmb, taHomologacao);
  EXPECT_EQ(ret.verAplic, "SP-CTe-1");
  EXPECT_EQ(ret.cStat, 107);
  // The entity &amp; arrives decoded to a plain ampersand, and the accented letters survive as
  // UTF-8.
  EXPECT_EQ(ret.xMotivo, "Serviço em Operação & ok");
  EXPECT_EQ(ret.cUF, 35);
  // The clock time is taken as written: the offset -03:00 does not move 14:07:09 to another hour.
  EXPECT_EQ(ret.dhRecbto, DateTime::Encode(2026, 12, 28, 14, 7, 9));
  EXPECT_EQ(ret.tMed, 1);
  EXPECT_EQ(ret.dhRetorno, DateTime());  // absent
  EXPECT_EQ(ret.xObs, "nada");

  for (const char* other : {"MDFe", "cte", ""}) {
    TRetConsStatServ wrong(other);
    wrong.Leitor.SetArquivo(reply);
    EXPECT_FALSE(wrong.LerXml()) << "names match whole and in their case: " << other;
  }

  TRetConsStatServ broken("CTe");
  broken.Leitor.SetArquivo("<retConsStatServCTe><cStat>107</cStat><dhRecbto>ontem</dhRecbto></retConsStatServCTe>");
  // The date ontem cannot be read. Fields are filled one by one and not rolled back, so a caller
  // has to check the result before using them.
  EXPECT_FALSE(broken.LerXml());
  EXPECT_EQ(broken.cStat, 107);  // read before the failure
}

}  // namespace
}  // namespace tarvo
