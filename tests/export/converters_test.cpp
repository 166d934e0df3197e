/*
 * Feeds host texts to the converters and compares the enumeration values they return. An unknown
 * text does not fail the call: it yields that converter's fallback value, and the converters that
 * take a flag also report the miss through it. Most tables ignore case, but the tax regime text
 * has to match character for character.
 */
#include "export/converters.h"

#include <gtest/gtest.h>

namespace tarvo::exports {
namespace {

TEST(Converters, TextsIgnoreCaseAndUnknownOnesGiveTheFirstEntry) {
  bool ok = false;
  EXPECT_EQ(TarvoStrToTpServ(ok, "TSNORMAL"), cte::tsNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(TarvoStrToTpServ(ok, "tstranspvalores"), cte::tsTranspValores);
  // The first call left the flag true, so the false expected below has to be written by a later
  // call: a miss clears the flag.
  EXPECT_EQ(TarvoStrToTpServ(ok, "tsGTV"), cte::tsNormal) << "not offered";
  EXPECT_FALSE(ok);
  // Tables whose first entry is not the enumeration's first value.
  EXPECT_EQ(TarvoStrToTpTomador(ok, ""), cte::tmDestinatario);
  EXPECT_EQ(TarvoStrToTpTomador(ok, "tmRemetente"), cte::tmRemetente);
  EXPECT_EQ(TarvoStrToTipoLotacao(ok, "qualquer"), cte::ltSim);
  EXPECT_EQ(TarvoStrToTipoLotacao(ok, "ltNao"), cte::ltNao);
}

TEST(Converters, NamesThatDifferFromTheirValues) {
  EXPECT_EQ(TarvoStrToTpEmis("teOffline"), teOffLine);
  EXPECT_EQ(TarvoStrToTpEmis("teOffLine"), teOffLine);
  // Without a flag, the returned fallback is the one sign of a miss.
  EXPECT_EQ(TarvoStrToTpEmis("teSVCSP"), teNormal);
  EXPECT_EQ(TarvoStrToTpImp("tiPaisagem"), tiSemGeracao);
  EXPECT_EQ(TarvoStrToTpImp("tiSimplificado"), tiSimplificado);
  EXPECT_EQ(TarvoStrToTpRspSeguroMDFe("rsRemetente"), mdfe::rsEmitente);
  EXPECT_EQ(TarvoStrToTpRspSeguroMDFe("rsTomadorServico"), mdfe::rsTomadorServico);
  EXPECT_EQ(TarvoStrToTpRspSeguro("rsTomadorServico"), cte::rsTomadorServico);
  EXPECT_EQ(TarvoStrToTpInfFretamento("tpContinuo"), cte::tpContinuo);
  EXPECT_EQ(TarvoStrToTpTransp("ttCTC"), mdfe::ttCTC);
  EXPECT_EQ(TarvoStrToUnidMed("ummbtu"), uMMBTU);
}

TEST(Converters, TaxRegimeIsComparedExactly) {
  const struct {
    const char* text;
    cte::TCRT value;
  } cases[] = {
      {"1 \u2013 Simples Nacional", cte::crtSimplesNacional},
      {"2 - Simples Nacional \u2013 Excesso de sublimite da receita do Estado", cte::crtSimplesExcessoReceita},
      {"3 \u2013 Regime Normal", cte::crtRegimeNormal},
      {"3 - Regime Normal", cte::crtNenhum},  // a hyphen where the en dash belongs
      {"3 \u2013 regime normal", cte::crtNenhum},
      {"", cte::crtNenhum},
  };
  // The second row has a hyphen after its number and an en dash further on, so treating the two
  // dashes alike would break the exact match.
  for (const auto& row : cases) EXPECT_EQ(StrToCRTCTe(row.text), row.value) << row.text;
}

}  // namespace
}  // namespace tarvo::exports
