// The conversions whose tables are not plain: empty codes, codes that skip, the exceptions to the shared indicator.
#include <gtest/gtest.h>

#include "mdfe/document/codes.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {
namespace {

TEST(ManifestCodes, ReadingCodes) {
  struct Row {
    const char* why;
    // The converters return different enum types. Wrapping each in a lambda without captures turns
    // the result into int and gives them one function pointer type, so a single table can hold
    // them all.
    int (*convert)(bool& ok, std::string_view code);
    const char* code;
    int value;
    bool ok;
  };
  // The value alone does not tell success from failure, since an unknown code also yields a usable
  // fallback: "5" gives moRodoviario with ok false. An empty code is an error for the modal but a
  // listed code for the voucher kind, where it gives tvpNenhum with ok true.
  const Row rows[] = {
      {"a listed modal", [](bool& ok, std::string_view s) -> int { return StrToModal(ok, s); }, "2", moAereo, true},
      {"an unlisted modal", [](bool& ok, std::string_view s) -> int { return StrToModal(ok, s); }, "5", moRodoviario,
       false},
      {"no modal", [](bool& ok, std::string_view s) -> int { return StrToModal(ok, s); }, "", moRodoviario, false},
      {"letter case", [](bool& ok, std::string_view s) -> int { return ServicoToLayOut(ok, s); }, "mdferecepcao",
       LayMDFeRecepcao, true},
      {"blanks", [](bool& ok, std::string_view s) -> int { return ServicoToLayOut(ok, s); }, " MDFeRecepcao",
       LayMDFeRecepcao, false},
      {"the empty voucher kind", [](bool& ok, std::string_view s) -> int { return StrTotpValePed(ok, s); }, "",
       tvpNenhum, true},
      {"a gap in the axle codes", [](bool& ok, std::string_view s) -> int { return StrTocategCombVeic(ok, s); }, "03",
       tcNenhum, false},
      {"high performance, empty", [](bool& ok, std::string_view s) -> int { return StrToindAltoDesemp(ok, s); }, "",
       tiNao, true},
      {"high performance, zero", [](bool& ok, std::string_view s) -> int { return StrToindAltoDesemp(ok, s); }, "0",
       tiSim, false},
      {"a version", [](bool& ok, std::string_view s) -> int { return StrToVersaoMDFe(ok, s); }, "3.00", ve300, true},
      {"a version without decimals", [](bool& ok, std::string_view s) -> int { return StrToVersaoMDFe(ok, s); }, "3",
       ve100, false},
      {"an event of another family", [](bool& ok, std::string_view s) -> int { return StrToTpEventoMDFe(ok, s); },
       "110113", teNaoMapeado, false},
      {"the closing event", [](bool& ok, std::string_view s) -> int { return StrToTpEventoMDFe(ok, s); }, "110112",
       teEncerramento, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Starting from the opposite of the expected flag makes a converter that never sets ok fail
    // the row.
    bool ok = !row.ok;
    EXPECT_EQ(row.convert(ok, row.code), row.value);
    EXPECT_EQ(ok, row.ok);
  }
}

// The "none" values are written as empty text, not as a zero or a placeholder code.
TEST(ManifestCodes, WritingCodes) {
  EXPECT_EQ(tpValePedToStr(tvpNenhum), "");
  EXPECT_EQ(categCombVeicToStr(tcNenhum), "");
  EXPECT_EQ(categCombVeicToStr(tcVeicCom3Eixos), "04");
  EXPECT_EQ(tpAntecipToStr(taNenhum), "");
  // An explicit refusal is written as "0" and so stays distinct from taNenhum, which is written as
  // nothing.
  EXPECT_EQ(tpAntecipToStr(taNaoPermiteAntecipar), "0");
  // Mirrors the reading table, where empty text gives tiNao and "0" is refused.
  EXPECT_EQ(indAltoDesempToStr(tiNao), "");
  EXPECT_EQ(TCompToStr(tcOutros), "99");
  EXPECT_EQ(RspSeguroMDFeToStrText(rsTomadorServico), "TOMADOR SERVICO");
  EXPECT_EQ(SchemaMDFeToStr(schconsStatServMDFe), "consStatServMDFe");
  EXPECT_EQ(SchemaMDFeToStr(schmdfeModalRodoviario), "mdfeModalRodoviario");
  EXPECT_EQ(SchemaMDFeToStr(schevEncMDFe), "evEncMDFe");
  EXPECT_EQ(LayOutToSchema(LayMDFeRecepcaoSinc), schMDFe);
  EXPECT_EQ(LayOutToSchema(LayMDFeConsNaoEnc), schconsMDFeNaoEnc);
  EXPECT_EQ(LayOutToServico(LayMDFeConsulta), "MDFeConsultaProtocolo");
  EXPECT_EQ(GetVersaoModalMDFe(ve300, moFerroviario), "3.00");
}

// A number has to match a known version. 3.1 is not rounded to 3.0: it gives the fallback ve100
// with ok false, as 0.0 does.
TEST(ManifestCodes, VersionNumbers) {
  struct Row {
    double number;
    TVersaoMDFe version;
    bool ok;
  };
  for (const Row row : {Row{3.0, ve300, true}, Row{1.0, ve100, true}, Row{3.1, ve100, false}, Row{0.0, ve100, false}}) {
    SCOPED_TRACE(row.number);
    bool ok = !row.ok;
    EXPECT_EQ(DblToVersaoMDFe(ok, row.number), row.version);
    EXPECT_EQ(ok, row.ok);
  }
  EXPECT_EQ(VersaoMDFeToDbl(ve300), 3.0);
}

TEST(ManifestModel, DefaultsAndVersionText) {
  TMDFe mdfe;
  EXPECT_EQ(mdfe.Ide.indCanalVerde, tiNao);
  EXPECT_EQ(mdfe.Ide.indCarregaPosterior, tiNao);
  const TinfPagCollectionItem& pag = mdfe.rodo.infANTT.infPag.New();
  EXPECT_EQ(pag.indAntecipaAdiant, tiNao);
  // Unlike the indicators checked above, this one starts as tiSim in a new payment, so code that
  // wants tiNao has to assign it.
  EXPECT_EQ(pag.indAltoDesemp, tiSim);
  EXPECT_TRUE(mdfe.infDoc.infMunDescarga.New().infMDFeTransp.Empty());

  struct Row {
    double versao;
    const char* text;
  };
  // Zero and negative versions are written as 1.00. Other numbers are only formatted with two
  // decimals, not matched against the known versions, so 3.1 becomes 3.10 although DblToVersaoMDFe
  // refuses it.
  for (const Row row : {Row{3.0, "versao=\"3.00\""}, Row{1.0, "versao=\"1.00\""}, Row{0.0, "versao=\"1.00\""},
                        Row{-2.0, "versao=\"1.00\""}, Row{3.1, "versao=\"3.10\""}}) {
    mdfe.infMDFe.versao = row.versao;
    EXPECT_EQ(mdfe.infMDFe.VersaoStr(), row.text) << row.versao;
  }
}

}  // namespace
}  // namespace tarvo::mdfe
