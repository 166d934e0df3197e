// A date-time text carries the host's clock time in the user's regional format, which has no place for an offset:
// one that ends in an offset or "Z" fails its call rather than going out under another offset.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cte/services/events/events.h"
#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

const char* const kWithOffset[] = {
    "04/03/2026 10:00:00+09:00",  // east of Greenwich
    "04/03/2026 10:00:00-03:00",  // Brasília's own offset, still not the regional format
    "04/03/2026 10:00:00Z",
    "04/03/2026 10:00:00z",
    "04/03/2026Z",  // a date alone
};

std::string NotADateTime(const char* argument, const char* text) {
  return std::string(argument) + ": '" + text + "' is not a valid date and time";
}

struct Row {
  const char* name;
  const char* argument;
  std::function<std::string(const char*)> call;
};

using CTeDateTimeTexts = CTeExportsTest;

TEST_F(CTeDateTimeTexts, AnOffsetFailsTheCall) {
  const Row rows[] = {
      {"CTe_Ide", "xdhEmi",
       [](const char* t) {
         return Text(
             CTe_Ide(35, 1, 5353, 1, 1, 0, 0, 0, 2, 57, "", "", t, "", "", "", "", "", "", "", "", "", "", "", "", ""));
       }},
      {"CTe_InfNF", "xdEmi",
       [](const char* t) { return Text(CTe_InfNF("", "", "", "", t, "", "", 0, 0, 0, 0, 0, 0, 0, 0)); }},
      {"CTe_InfOutros issued", "xDataEmissao", [](const char* t) { return Text(CTe_InfOutros("", "", "", t, "", 0)); }},
      {"CTe_InfOutros expected", "xDataPrevistaEntrega",
       [](const char* t) { return Text(CTe_InfOutros("", "", "", "", t, 0)); }},
      {"CTe_DocAntIdDocAntPap", "xDEmi",
       [](const char* t) {
         CTe_DocAntEmi("", "", "", "", "");
         return Text(CTe_DocAntIdDocAntPap("", "", "", "", t));
       }},
      {"CTe_infCTeSub", "xdEmi",
       [](const char* t) { return Text(CTe_infCTeSub("", "", "", "", "", "0", t, "", 0, 0, 0, 0)); }},
      {"CTe_infCTeAnu", "xdEmi", [](const char* t) { return Text(CTe_infCTeAnu("", t)); }},
      {"CTe_Rodo", "xdPrev", [](const char* t) { return Text(CTe_Rodo("", t, "", "")); }},
      {"CTe_infFretamento", "xdhViagem", [](const char* t) { return Text(CTe_infFretamento("", t)); }},
      // A letter that fails empties no document either.
      {"CTe_CrtCorrecao", "xDataHoraEvento",
       [](const char* t) {
         return Text(CTe_CrtCorrecao("35260311222333000181570010000001231123456703", "11222333000181", t, 1, 2));
       }},
  };
  for (const Row& row : rows) {
    for (const char* text : kWithOffset) EXPECT_EQ(row.call(text), NotADateTime(row.argument, text)) << row.name;
  }
  EXPECT_EQ(Component().EventoCTe().Evento.Count(), 0) << "no letter was prepared";
  EXPECT_NE(CTeGlobals().current, nullptr) << "the current CT-e stays";
  ASSERT_EQ(Text(CTe_CrtCorrecao("35260311222333000181570010000001231123456703", "11222333000181",
                                 "04/03/2026 10:00:00", 1, 2)),
            "OK");
  EXPECT_EQ(Component().EventoCTe().Evento.Items(0).InfEvento.dhEvento, DateTime::Encode(2026, 3, 4, 10, 0, 0));
}

using MDFeDateTimeTexts = MDFeExportsTest;

TEST_F(MDFeDateTimeTexts, AnOffsetFailsTheCall) {
  ASSERT_EQ(Text(MDFe_InfPag("", "", "", "1", "", "", "0")), "OK");
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  const Row rows[] = {
      {"MDFe_Ide", "xdhEmi",
       [](const char* t) { return Text(MDFe_Ide("", "", "58", "", t, "", "", "", "", "", "", 0, 0, 0, 0)); }},
      {"MDFe_InfPrazo", "xdVenc", [](const char* t) { return Text(MDFe_InfPrazo("1", t, "1")); }},
      {"MDFe_infCT", "xdEmi", [](const char* t) { return Text(MDFe_infCT("1", t, 1, 0, 1)); }},
      {"MDFe_infNF", "dataEmissao", [](const char* t) { return Text(MDFe_infNF("", t, "1", "1", "1", "", 0)); }},
  };
  for (const Row& row : rows) {
    for (const char* text : kWithOffset) EXPECT_EQ(row.call(text), NotADateTime(row.argument, text)) << row.name;
  }
  ASSERT_EQ(Text(MDFe_Ide("", "", "58", "", "04/03/2026 10:00:00", "", "", "", "", "", "", 0, 0, 0, 0)), "OK");
  EXPECT_EQ(Model().Ide.dhEmi, DateTime::Encode(2026, 3, 4, 10, 0, 0));
}

}  // namespace
}  // namespace tarvo::exports
