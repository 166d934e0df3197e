// Numbers that the filling exports take as texts or doubles: one that does not convert fails its call with a message
// naming the argument; the empty text of an optional number leaves it out.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

// Adds to the CT-e fixture a manifest with one unloading municipality and one payment. Without
// them the calls under test would be refused for a missing parent before their numbers mattered.
class NumberTexts : public CTeExportsTest {
 protected:
  // A failed ASSERT in here makes googletest skip the test body, so no test runs on a half-filled
  // manifest.
  void SetUp() override {
    CTeExportsTest::SetUp();
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
    ASSERT_EQ(Text(MDFe_InfPag("PAGADOR", "44555666000181", "", "1", "", "1", "0")), "OK");
  }
};

// Everything but the three number texts is fixed to values that are accepted, so a refusal comes
// from one of those three.
std::string NF(const char* number, const char* pin, const char* series) {
  return Text(MDFe_infNF("44555666000181", "06/05/2024", number, pin, series, "SP", 10000));
}

// Passes `value` in one of the seven amounts and 1 in the others. `at` must be 0 to 6 and follows
// the argument order: CTeNF(5, 1e300) sends 1e300 as xvNF.
std::string CTeNF(int at, double value) {
  double v[7] = {1, 1, 1, 1, 1, 1, 1};
  v[at] = value;
  return Text(CTe_InfNF("", "", "1", "2", "06/05/2024", "", "", v[0], v[1], v[2], v[3], v[4], v[5], v[6], 5353));
}

TEST_F(NumberTexts, ARefusalNamesItsArgument) {
  // The rows open the quote and these endings close it: "xNF: '45A" plus this one gives "xNF:
  // '45A' is not a valid integer value".
  const std::string integer = "' is not a valid integer value";
  const std::string decimal = "' is not a valid floating point value";
  // Not only NaN is refused: the rows with 1e300 and -1e300 show that a finite amount of too great
  // a size gets the same message.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::function<std::string()> call;
    std::string message;
  } rows[] = {
      {[] { return NF("45A", "", "1"); }, "xNF: '45A" + integer},
      {[] { return NF("", "", "1"); }, "xNF: '" + integer},  // a number the layout requires
      {[] { return NF("45", "12x", "1"); }, "xPIN: '12x" + integer},
      {[] { return NF("45", "", "1,0"); }, "xSerie: '1,0" + integer},
      {[] { return Text(MDFe_InfPrazo("1a", "01/02/2025", "1")); }, "xnParcela: '1a" + integer},
      {[] { return Text(MDFe_ProdPred("01", "SOJA", "", "", "8000-000", "")); },
       "xinfLocalCarrega: '8000-000" + integer},
      {[] { return Text(MDFe_ProdPred("01", "SOJA", "", "", "", "CEP")); }, "xinfLocalDescarrega: 'CEP" + integer},
      {[] { return Text(MDFe_InfPag("N", "1", "", "1", "", "1", "1.5.0")); }, "xvAdiant: '1.5.0" + decimal},
      {[=] { return CTeNF(0, nan); }, "xvBC: Invalid floating point operation"},
      {[=] { return CTeNF(1, nan); }, "xvICMS: Invalid floating point operation"},
      {[=] { return CTeNF(2, nan); }, "xVBCST: Invalid floating point operation"},
      {[=] { return CTeNF(3, nan); }, "xvST: Invalid floating point operation"},
      {[=] { return CTeNF(4, nan); }, "xvProd: Invalid floating point operation"},
      {[=] { return CTeNF(5, 1e300); }, "xvNF: Invalid floating point operation"},
      {[=] { return CTeNF(6, -1e300); }, "xnPeso: Invalid floating point operation"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.call(), row.message);
  EXPECT_EQ(CurrentMDFe().infDoc.infMunDescarga[0].infNF.Count(), 0) << "no call that failed added anything";
  // Still the one payment from SetUp; the refused MDFe_InfPag left no second entry behind.
  EXPECT_EQ(CurrentMDFe().rodo.infANTT.infPag.Count(), 1);
  EXPECT_EQ(Model().infCTeNorm.infDoc.infNF.Count(), 0);
}

TEST_F(NumberTexts, AnEmptyOptionalNumberIsLeftOut) {
  // Blanks alone count as empty too. Each pass appends another invoice and another payment, so
  // Last() reads the one just added, where a number left out is stored as 0.
  for (const char* empty : {"", "  "}) {
    ASSERT_EQ(NF("45", empty, "1"), "OK") << "'" << empty << "'";
    EXPECT_EQ(CurrentMDFe().infDoc.infMunDescarga[0].infNF.Last().PIN, 0);
    ASSERT_EQ(Text(MDFe_InfPag("N", "44555666000181", "", "1", "", "1", empty)), "OK") << "'" << empty << "'";
    EXPECT_EQ(CurrentMDFe().rodo.infANTT.infPag.Last().vAdiant, 0);
  }
  // Given, they are kept.
  ASSERT_EQ(NF("45", "1234567", "1"), "OK");
  EXPECT_EQ(CurrentMDFe().infDoc.infMunDescarga[0].infNF.Last().PIN, 1234567);
  ASSERT_EQ(Text(MDFe_InfPag("N", "44555666000181", "", "1", "", "1", "2")), "OK");
  EXPECT_EQ(CurrentMDFe().rodo.infANTT.infPag.Last().vAdiant, 2);
}

}  // namespace
}  // namespace tarvo::exports
