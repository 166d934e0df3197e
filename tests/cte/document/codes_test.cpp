// The CT-e enumerations' codes, captions and the version, model and service helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "cte/document/codes.h"
#include "cte/document/service_names.h"

namespace tarvo::cte {
namespace {

// Text to value: (code, ordinal expected, ok expected), through one converter each.
struct FromCodeCase {
  // Printed when the row fails, since the loop over the table does not otherwise say which row it
  // was.
  const char* reason;
  int (*convert)(bool& ok, std::string_view code);
  const char* code;
  // Held as int so that rows of different enumerations share one table.
  int expected;
  bool ok;
};

// Each converter returns its own enumeration; this wrapper gives them all the one signature that
// FromCodeCase::convert can point to.
template <auto Converter>
int Ordinal(bool& ok, std::string_view code) {
  return static_cast<int>(Converter(ok, code));
}

// A refused code still yields a value, so ok alone tells the two apart: for StrToCRTCTe both ""
// and "5" give crtNenhum, but only "" is accepted. The same code can also differ by layout: "10"
// is refused by StrToTpInfManuV2 and read as imPI965 by StrToTpInfManu.
const FromCodeCase kFromCode[] = {
    {"there is no service type 5", Ordinal<StrToTpServ>, "5", tsNormal, false},
    {"9 is the last service type", Ordinal<StrToTpServ>, "9", tsGTV, true},
    {"letter case is ignored", Ordinal<StrToTpDirecao>, "n", drNorte, true},
    {"N is not informed, in any case", Ordinal<StrToTpDataPeriodo>, "n", tdNaoInformado, true},
    {"the empty code is a regime", Ordinal<StrToCRTCTe>, "", crtNenhum, true},
    {"an unknown regime", Ordinal<StrToCRTCTe>, "5", crtNenhum, false},
    {"the empty code is a charter kind", Ordinal<StrToTpFretamento>, "", tfNenhum, true},
    {"nothing is trimmed", Ordinal<StrToTpFretamento>, " 1", tfNenhum, false},
    {"layout 2.00 has no handling code 10", Ordinal<StrToTpInfManuV2>, "10", imCEEAV, false},
    {"the current layout has", Ordinal<StrToTpInfManu>, "10", imPI965, true},
    {"layout 2.00 handling without its zero", Ordinal<StrToTpInfManuV2>, "3", imSAC, true},
    {"models are not in ordinal order", Ordinal<StrToModeloCTe>, "64", moGTVe, true},
    {"58 is no CT-e model", Ordinal<StrToModeloCTe>, "58", moCTe, false},
    {"previous document 13", Ordinal<StrToTpDocumentoAnterior>, "13", daBL, true},
    {"services are named in any case", Ordinal<ServicoToLayOut>, "cterecepcaoos", LayCTeRecepcaoOS, true},
    {"an unknown service", Ordinal<ServicoToLayOut>, "CTeRecepcaoX", LayCTeRecepcao, false},
    {"the unmapped event code", Ordinal<StrToTpEventoCTe>, "-99999", teNaoMapeado, true},
    {"an NF-e event is not a CT-e one", Ordinal<StrToTpEventoCTe>, "110112", teNaoMapeado, false},
    {"delivery failure", Ordinal<StrToTpEventoCTe>, "110190", teInsucessoEntregaCTe, true},
};

TEST(CTeCodes, CodesGiveTheirValuesAndUnknownOnesTheFirst) {
  for (const FromCodeCase& c : kFromCode) {
    // Starts as the opposite of what is expected, so a converter that leaves ok untouched fails
    // the row.
    bool ok = !c.ok;
    EXPECT_EQ(c.convert(ok, c.code), c.expected) << c.reason;
    EXPECT_EQ(ok, c.ok) << c.reason;
  }
}

TEST(CTeCodes, ValuesGiveTheirCodesAndCaptions) {
  EXPECT_EQ(ModeloCTeToStr(moCTeOS), "67");
  EXPECT_EQ(CRTCTeToStr(crtNenhum), "");
  EXPECT_EQ(TpFretamentoToStr(tfNenhum), "");
  // A value without a code in layout 2.00 gives empty text; the layouts also differ in padding, as
  // imCEEAV shows below with "01" and "1".
  EXPECT_EQ(TpInfManuToStrV2(imPI967), "");
  EXPECT_EQ(TpInfManuToStr(imCEEAV), "01");
  EXPECT_EQ(TpInfManuToStrV2(imCEEAV), "1");
  EXPECT_EQ(tpCTToStrText(tcAnulacao), "ANULAÇÃO");
  EXPECT_EQ(TpServToStrText(tsIntermediario), "REDESP. INTERMEDIÁRIO");
  EXPECT_EQ(TpRspSeguroToStrText(rsTomadorServico), "TOMADOR SERVICO");
  EXPECT_EQ(ModeloCTeToPrefixo(moCTeOS), "CTeOS");
  EXPECT_EQ(ModeloCTeToPrefixo(moGTVe), "GTVe");
  EXPECT_EQ(ModeloCTeToPrefixo(moCTe), "CTe");
  EXPECT_EQ(SchemaCTeToStr(schevCancIECTe), "evCancIECTe");
  EXPECT_EQ(SchemaCTeToStr(schErro), "Erro");
  EXPECT_EQ(LayOutToSchema(LayCTeRecepcaoSinc), schCTe);
  // The cast brings in a number meant to match no layout, which must end in schErro.
  EXPECT_EQ(LayOutToSchema(static_cast<TLayOutCTe>(40)), schErro);
}

TEST(CTeCodes, VersionsAreExactNumbers) {
  bool ok = false;
  EXPECT_EQ(DblToVersaoCTe(ok, 4.0), ve400);
  EXPECT_TRUE(ok);
  // Neither a near version nor NaN may be rounded or matched to a known one; NaN compares unequal
  // to everything, itself included.
  for (const double other : {0.0, 3.1, std::nan("")}) {
    // Set again on every pass, because the previous pass leaves it false and would hide a
    // converter that does not write it.
    ok = true;
    EXPECT_EQ(DblToVersaoCTe(ok, other), ve200) << other;
    EXPECT_FALSE(ok) << other;
  }
  // Here there is no ok flag, so 0.0 is the only sign of an unknown version; the modal lookup
  // below answers with empty text in the same way.
  EXPECT_EQ(VersaoCTeToDbl(static_cast<TVersaoCTe>(7)), 0.0);
  EXPECT_EQ(GetVersaoModalCTe(ve300, mdAereo), "3.00");
  EXPECT_EQ(GetVersaoModalCTe(ve400, static_cast<TkfteModal>(9)), "");
}

}  // namespace
}  // namespace tarvo::cte
