// Decimal numbers that the host passes as texts, in every export that takes one: written with the user's decimal
// separator and no grouping, or refused with the conversion's message after the argument's name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"
#include "platform/regional_formats.h"

namespace tarvo::exports {
namespace {

// Runs one table of number texts through five exports and compares either the stored double or the
// whole refusal text. The setup adds a manifest to the CT-e that the base class starts, because
// the exports tested belong to both families. Each export is paired with a reader for the value it
// stored, and the texts are built from the separators in the user's regional formats, so the
// expectations follow those settings.
class DecimalTexts : public CTeExportsTest {
 protected:
  void SetUp() override {
    CTeExportsTest::SetUp();
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  }
};

// Each export with `text` in its decimal argument, and the value it stored.
struct DecimalExport {
  const char* name;
  const char* argument;
  std::function<std::string(const std::string& text)> call;
  std::function<double()> stored;
};

TEST_F(DecimalTexts, TheUsersSeparatorWithoutGrouping) {
  mdfe::TinfANTT& antt = CurrentMDFe().rodo.infANTT;
  // MDFe_Comp and MDFe_InfPrazo add to a payment, so one must exist before their rows run. Each
  // text accepted in the MDFe_InfPag row adds another, which is why the readers go through Last()
  // and not a fixed index.
  ASSERT_EQ(Text(MDFe_InfPag("PAGADOR", "44555666000181", "", "1", "1", "1", "0")), "OK");
  const DecimalExport exports[] = {
      {"MDFe_Disp", "xvValePed", [](const std::string& t) { return Text(MDFe_Disp("1", "2", "3", "01", t.c_str())); },
       [&] { return antt.valePed.disp.Last().vValePed; }},
      {"MDFe_InfPag", "xvContrato",
       [](const std::string& t) { return Text(MDFe_InfPag("N", "1", "", t.c_str(), "1", "1", "0")); },
       [&] { return antt.infPag.Last().vContrato; }},
      {"MDFe_Comp", "xvComp", [](const std::string& t) { return Text(MDFe_Comp("01", t.c_str(), "")); },
       [&] { return antt.infPag.Last().Comp.Last().vComp; }},
      {"MDFe_InfPrazo", "xvParcela",
       [](const std::string& t) { return Text(MDFe_InfPrazo("1", "01/02/2025", t.c_str())); },
       [&] { return antt.infPag.Last().infPrazo.Last().vParcela; }},
      {"CTe_infCTeSub", "xvalor",
       [](const std::string& t) {
         return Text(CTe_infCTeSub("", "", "", "", "", t.c_str(), "01/02/2025", "", 0, 0, 0, 0));
       },
       [this] { return Model().infCTeNorm.infCteSub.tomaICMS.refNF.valor.ToDouble(); }},
  };

  const platform::RegionalFormats& formats = platform::UserRegionalFormats();
  // With a decimal comma and a grouping point, the first case is "1.500", which must be refused
  // and not stored as 1500 or as 1.5.
  const std::string d(1, formats.decimal_separator), g(1, formats.thousand_separator);
  const std::string other = formats.decimal_separator == ',' ? "." : ",";
  const struct {
    std::string text;
    bool valid;
    double value;
    const char* why;
  } cases[] = {
      {"1" + g + "500", false, 0, "a thousands separator is no decimal separator"},
      {"2" + g + "345" + g + "678", false, 0, "nor are several"},
      {"1" + other + "5", false, 0, "the other system's separator"},
      {"1" + d + "5" + d + "0", false, 0, "two separators"},
      {"", false, 0, "no number"},
      {"1 500", false, 0, "a blank inside"},
      {"12" + d + "5x", false, 0, "something after the number"},
      {"1" + d + "5", true, 1.5, "the separator"},
      {" -2" + d + "25 ", true, -2.25, "a sign, blanks around"},
      {"+3", true, 3, "a plus sign, no fraction"},
      {d + "5", true, 0.5, "no integer part"},
      {"1" + d + "23456", true, 1.2346, "four places, as money keeps"},
      {"2" + d + "5E-1", true, 0.25, "an exponent"},
  };
  for (const DecimalExport& target : exports) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(target.name) + " with \"" + row.text + "\": " + row.why);
      const std::string result = target.call(row.text);
      if (row.valid) {
        ASSERT_EQ(result, "OK");
        // The comparison tolerates only a few units in the last place of a double, so 1.23456
        // stored unrounded would fail against 1.2346.
        EXPECT_DOUBLE_EQ(target.stored(), row.value);
      } else {
        // The message quotes the text as passed, so an empty text in MDFe_Comp gives "xvComp: ''
        // is not a valid floating point value".
        EXPECT_EQ(result, std::string(target.argument) + ": '" + row.text + "' is not a valid floating point value");
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::exports
