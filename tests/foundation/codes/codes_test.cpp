/*
 * Pins how codes are read into enumerators and written back, and what comes out when no entry
 * matches. Most readers return a value and report through a bool whether the code was known; the
 * file-name reader throws instead. The tables of cases start that bool at the opposite of the
 * expected result, so a reader that never sets it fails. Event codes take a second step, in which
 * the document family chooses the converter from a registry that the last test extends.
 */
#include "foundation/codes/codes.h"

#include <gtest/gtest.h>

#include "foundation/codes/distributed_schema.h"
#include "foundation/codes/event_types.h"
#include "foundation/codes/tax_situation.h"
#include "foundation/core/errors.h"

namespace tarvo {
namespace {

TEST(SharedCodes, CodesAreNotOrdinals) {
  // The enumerator with value zero writes "1" and tiNao writes "0", so casting between number and
  // enumerator would give the wrong code.
  EXPECT_EQ(TIndicadorToStr(TIndicador{}), "1");
  EXPECT_EQ(TIndicadorToStr(tiNao), "0");
  EXPECT_EQ(indIEDestToStr(inNaoContribuinte), "9");
  EXPECT_EQ(ModeloNFToStr(moNFProdutor), "04");
  EXPECT_EQ(TpModalToStr(mdMultimodal), "06");
  EXPECT_EQ(TpEmisToStr(teSVCSP), "8");
}

TEST(SharedCodes, ReadingIsExactButIgnoresCase) {
  const struct {
    const char* code;
    TkfnTipoAmbiente value;
    bool known;
  } ambientes[] = {
      {"2", taHomologacao, true}, {"1", taProducao, true},   {"3", taProducao, false},
      {"", taProducao, false},    {" 1", taProducao, false}, {"2 ", taProducao, false},
  };
  for (const auto& c : ambientes) {
    bool ok = !c.known;
    // An unknown code still returns taProducao, the same value as "1", so the flag must be checked
    // before the value is used. Blanks are not trimmed: " 1" and "2 " are both unknown.
    EXPECT_EQ(StrToTpAmb(ok, c.code), c.value) << '"' << c.code << '"';
    EXPECT_EQ(ok, c.known) << '"' << c.code << '"';
  }
  bool ok = true;
  // tiSim is the fallback here, not a reading of the letter: the flag comes back false.
  EXPECT_EQ(StrToTIndicador(ok, "S"), tiSim);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToindIEDest(ok, "9"), inNaoContribuinte);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToindIEDest(ok, "3"), inContribuinte);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TpAmbToStr(static_cast<TkfnTipoAmbiente>(2)), "") << "a value outside the table has no code";
}

TEST(SharedCodes, StateCodes) {
  const struct {
    int code;
    const char* uf;
  } cases[] = {{35, "SP"}, {53, "DF"}, {12, "AC"}, {17, "TO"}, {11, "RO"}, {0, ""}, {90, ""}, {91, ""}, {-35, ""}};
  // There is no flag in this direction; an empty state is the sign of an unknown number, and -35
  // is not taken for 35.
  for (const auto& c : cases) EXPECT_EQ(CUFtoUF(c.code), c.uf) << c.code;
}

TEST(SharedCodes, PrintedNames) {
  EXPECT_EQ(TpModalToStrText(mdAquaviario), "AQUAVIÁRIO");
  EXPECT_EQ(TpModalToStrText(static_cast<TkfteModal>(6)), "");
  EXPECT_EQ(UnidMedToDescricaoStr(uUNIDADE), "UND");
  EXPECT_EQ(UnidMedToDescricaoStr(static_cast<TUnidMed>(6)), "NÃO DEFINIDO");
  // The printed text uses 90 for this situation, although CSTICMSToStr writes it as SN.
  EXPECT_EQ(CSTICMSToStrTagPosText(cstICMSSN), "90 - SIMPLES NACIONAL");
}

TEST(TaxSituation, ReadingIsUnambiguousWhereWritingSharesACode) {
  const struct {
    const char* read;
    bool known;
    TkfnCSTIcms value;
    const char* written;
  } cases[] = {
      {"90", true, cst90, "90"},       {"91", true, cstICMSOutraUF, "90"}, {"10PART", true, cstPart10, "10"},
      {"60Rep", true, cstRep60, "60"}, {"sn", true, cstICMSSN, "SN"},      {"", true, cstVazio, ""},
      {"99", false, cstVazio, ""},     {" 00", false, cstVazio, ""},
  };
  for (const auto& c : cases) {
    bool ok = !c.known;
    EXPECT_EQ(StrToCSTICMS(ok, c.read), c.value) << c.read;
    EXPECT_EQ(ok, c.known) << c.read;
    // Writing is not the inverse of reading: "91" gives cstICMSOutraUF, which writes "90", and
    // "90" reads back as cst90. A value that must survive a round trip cannot be kept as its
    // written code.
    EXPECT_EQ(CSTICMSToStr(c.value), c.written) << c.read;
  }
}

TEST(DistributedSchema, IsNamedByTheFileName) {
  EXPECT_EQ(StrToSchemaDFe("procCTe_v3.00.xsd"), schprocCTe);
  EXPECT_EQ(StrToSchemaDFe("PROCCTEOS_x"), schprocCTeOS);
  EXPECT_EQ(StrToSchemaDFe("schprocGTVe"), schprocGTVe);
  try {
    // The name itself matches in either case, but the prefix is recognised only in lower case.
    // Here a second one is put in front, as the message shows.
    StrToSchemaDFe("SCHprocCTe_v3.00.xsd");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "\"schSCHprocCTe\" não é um valor TSchemaDFe válido.");
  }
}

TEST(EventTypes, TheFamilyDecidesWhatACodeMeans) {
  const struct {
    const char* family;
    const char* code;
    bool known;
    TkfnTpEvento event;
  } cases[] = {
      {"nfe", "110112", true, teCancSubst},    {"MDFe", "110112", true, teEncerramento},
      {"CTe", "110112", false, teNaoMapeado},  {"CTE", "110113", true, teEPEC},
      {"NFe", "110113", false, teNaoMapeado},  {"MDFe", "110115", true, teInclusaoDFe},
      {"CTe", "-99999", true, teNaoMapeado},   {"CTe", "", false, teNaoMapeado},
      {"NFe", "610601", true, teCTeCancelado}, {"CTe", "610601", false, teNaoMapeado},
      {"NFe", "-99999", true, teNaoMapeado},   {"MDFe", "510620", true, teRegistroPassagemBRId},
  };
  for (const auto& c : cases) {
    bool ok = !c.known;
    // The code 110112 gives a different event for NF-e and MDF-e and is unknown for CT-e. Both
    // "-99999" and an empty code give teNaoMapeado, and only the flag tells them apart.
    EXPECT_EQ(StrToTpEventoDFe(ok, c.code, c.family), c.event) << c.family << ' ' << c.code;
    EXPECT_EQ(ok, c.known) << c.family << ' ' << c.code;
  }
  EXPECT_EQ(TpEventoToStr(teCTeAutorizado), "000000");
  EXPECT_EQ(TpEventoToStr(teNaoMapeado), "-99999");
  EXPECT_EQ(TpEventoToStr(teCancSubst), "110112");
  EXPECT_EQ(TpEventoToStr(teEncerramento), "110112");
  EXPECT_EQ(TpEventoToStr(static_cast<TkfnTpEvento>(74)), "");
  EXPECT_EQ(TpEventoToDescStr(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
  EXPECT_EQ(TpEventoToDescStr(teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TpEventoToDescStr(teComprEntrega), "");
}

TEST(EventTypes, AFamilyKeepsItsFirstConverter) {
  bool ok = true;
  // A family without a converter leaves the flag true, so only the returned value shows that
  // nothing was mapped.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "unknown"), teNaoMapeado);
  EXPECT_TRUE(ok);

  // Both names are one family, as case is ignored. The converters disagree on 110112, so the event
  // returned shows which of them ran.
  RegisterStrToTpEventoDFe(StrToTpEventoMDFe, "Outro");
  RegisterStrToTpEventoDFe(StrToTpEventoNFe, "OUTRO");
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "outro"), teEncerramento);

  RegisterStrToTpEventoDFe(StrToTpEventoMDFe, "nfe");
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "NFe"), teCancSubst) << "the first NF-e converter stays";
}

}  // namespace
}  // namespace tarvo
