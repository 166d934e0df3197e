// An optional decimal that rounds to zero at the places its type writes is a zero, which the written document leaves
// out: the schema refuses a zero where the value must be positive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/xml/element.h"
#include "foundation/xml/signature.h"
#include "support/schemas.h"

namespace tarvo::exports {
namespace {

using RoundedDecimals = CTeExportsTest;

// The unsigned CT-e, with a signature's frame for the schema to judge the rest.
std::string Framed() {
  std::string xml = Text(CTe_GetXML()).substr(15);
  xml.insert(xml.rfind("</CTe>"), SignatureElement(XmlElement::Document(xml).Find("infCte").Attribute("Id"), true));
  return xml;
}

TEST_F(RoundedDecimals, AnOptionalValueThatRoundsToZeroIsLeftOut) {
  const struct {
    const char* why;
    std::function<void()> fill;
    const char* absent;
    const char* present;  // the group it belongs to, still written
  } rows[] = {
      {"a reduction of 0.004%, two places",
       [] { ASSERT_EQ(Text(CTe_Imp("", "cst90", 1500000, 120000, 180000, 40, 0, 0)), "OK"); }, "<pRedBC>", "<ICMS90>"},
      {"another document's value of 0.004, two places",
       [this] {
         Model().infCTeNorm.infDoc.infNFe.Clear();
         ASSERT_EQ(Text(CTe_InfOutros("tdDeclaracao", "", "778", "27/12/2024", "", 40)), "OK");
       },
       "<vDocFisc>", "<infOutros>"},
      {"a paper invoice's weight of 0.0004, three places",
       [this] {
         Model().infCTeNorm.infDoc.infNFe.Clear();
         ASSERT_EQ(Text(CTe_InfNF("", "", "1", "55", "05/06/2024", "", "", 0, 0, 0, 0, 100, 100, 0.0004, 5353)), "OK");
       },
       "<nPeso>", "<infNF>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    ASSERT_EQ(Text(CTe_Init("", "SP", "", "", 2)), "OK");
    FillAuthorisable(9);
    row.fill();
    const std::string xml = Framed();
    EXPECT_EQ(xml.find(row.absent), std::string::npos) << xml;
    EXPECT_NE(xml.find(row.present), std::string::npos);
    EXPECT_EQ(test::SchemaErrors(xml, "CTe/cte_v4.00.xsd"), "");
  }
}

}  // namespace
}  // namespace tarvo::exports
