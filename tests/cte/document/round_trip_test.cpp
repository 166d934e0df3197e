// Whole documents of every model, layout, modal and ICMS form: written, read back and written again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "cte/document/documents.h"
#include "cte/document/reader.h"
#include "cte/document/writer.h"
#include "foundation/xml/element.h"
#include "support/schemas.h"

namespace tarvo::cte::test {
namespace {

// Runs whole documents through writer and reader and compares the texts. RoundTrip takes each row
// of this table, Schemas only the ve400 rows. Fill builds a document from a row, Write turns it
// into text, a TCTeR loads that text into a fresh TCTe, and a second Write must give the same
// bytes. A value lost on the way back therefore shows without being named. The EdgeValues tests
// take the same path, but replace a single value after Fill.
const DocumentCase kCases[] = {
    {"Rodo400Icms00", 57, ve400, tcNormal, mdRodoviario, cst00},
    {"Aereo400Icms20Toma4", 57, ve400, tcNormal, mdAereo, cst20},
    {"Aquav400Icms40", 57, ve400, tcNormal, mdAquaviario, cst40},
    {"Ferrov400Icms60", 57, ve400, tcNormal, mdFerroviario, cst60},
    {"Duto400Icms90", 57, ve400, tcNormal, mdDutoviario, cst90},
    {"Multimodal400OutraUF", 57, ve400, tcNormal, mdMultimodal, cstICMSOutraUF, tsNormal, true, true},
    {"Substituto400SN", 57, ve400, tcSubstituto, mdRodoviario, cstICMSSN},
    {"Complemento400Icms41", 57, ve400, tcComplemento, mdRodoviario, cst41},
    {"OSPessoas400", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas, true, true},
    {"OSValores400Icms51", 67, ve400, tcNormal, mdRodoviario, cst51, tsTranspValores},
    {"OSSubstituto400", 67, ve400, tcSubstituto, mdRodoviario, cst90, tsExcessoBagagem},
    {"GTVe400", 64, ve400, tcGTVe, mdRodoviario, cst00, tsGTV},
    {"Rodo300Icms20", 57, ve300, tcNormal, mdRodoviario, cst20},
    {"Aereo300SN", 57, ve300, tcNormal, mdAereo, cstICMSSN},
    {"Ferrov300", 57, ve300, tcNormal, mdFerroviario, cst00},
    {"Multimodal300", 57, ve300, tcNormal, mdMultimodal, cst60},
    {"Substituto300", 57, ve300, tcSubstituto, mdAquaviario, cst90},
    {"Complemento300", 57, ve300, tcComplemento, mdRodoviario, cst00},
    {"Anulacao300", 57, ve300, tcAnulacao, mdRodoviario, cst00},
    {"OS300", 67, ve300, tcNormal, mdRodoviario, cst00, tsTranspPessoas},
    {"GTVe300", 64, ve300, tcGTVe, mdRodoviario, cst00, tsGTV},
    {"Rodo200Lotacao", 57, ve200, tcNormal, mdRodoviario, cst00},
    {"Aereo200", 57, ve200, tcNormal, mdAereo, cstICMSSN},
    {"Ferrov200", 57, ve200, tcNormal, mdFerroviario, cst20},
    {"Substituto200", 57, ve200, tcSubstituto, mdDutoviario, cst60},
    {"Complemento200", 57, ve200, tcComplemento, mdRodoviario, cst00},
    {"Anulacao200", 57, ve200, tcAnulacao, mdAquaviario, cst90},
};

class RoundTrip : public testing::TestWithParam<DocumentCase> {};

// Every document of the table is sound: any alert is a fault of the writer or of the reader before it.
std::string Write(TCTe& cte) {
  // The document comes by non-const reference because writing also stores results in it, such as
  // the drawn cCT.
  TCTeW writer(cte);
  // EXPECT rather than ASSERT: a fatal gtest assertion needs a function that returns void. After a
  // failure the text is still returned, so the caller's own checks run too.
  EXPECT_TRUE(writer.GerarXml()) << testing::PrintToString(writer.Gerador.ListaDeAlertas);
  return writer.Gerador.ArquivoFormatoXML;
}

TEST_P(RoundTrip, ReadingWhatWasWrittenWritesTheSameBytes) {
  TCTe original;
  Fill(original, GetParam());
  const std::string first = Write(original);

  // Starts out default, so what the second write puts out has to come from the reader.
  TCTe copy;
  TCTeR reader(copy);
  reader.Leitor.SetArquivo(first);
  // Fatal, since comparing a half-read copy would only add misleading failures.
  ASSERT_TRUE(reader.LerXml());
  EXPECT_EQ(reader.VersaoDF, GetParam().versao);
  EXPECT_EQ(Write(copy), first);
}

TEST_P(RoundTrip, WritingTwiceGivesTheSameInfCte) {
  TCTe cte;
  Fill(cte, GetParam());
  cte.ide.cCT = 0;  // drawn at random on the first write
  // Both writes take the same object, so the second finds the code that the first one stored. Were
  // it drawn again, cCT and the key in Id would differ.
  const std::string first = Write(cte);
  const std::string second = Write(cte);
  EXPECT_EQ(CutElement(second, "infCte"), CutElement(first, "infCte"));
  // Two empty results would compare equal as well; this rules out a pass in which infCte was not
  // found at all.
  EXPECT_FALSE(CutElement(first, "infCte").empty());
}

// The national schemas are those of layout 4.00.
std::vector<DocumentCase> Layout400() {
  std::vector<DocumentCase> cases;
  for (const DocumentCase& c : kCases) {
    if (c.versao == ve400) cases.push_back(c);
  }
  return cases;
}

// A suite of its own because RoundTrip is instantiated with every layout, while this one gets the
// list from Layout400.
class Schemas : public testing::TestWithParam<DocumentCase> {};

TEST_P(Schemas, Layout400MeetsTheSchemas) {
  const DocumentCase& c = GetParam();
  TCTe cte;
  Fill(cte, c);
  TCTeW writer(cte);
  EXPECT_TRUE(writer.GerarXml()) << testing::PrintToString(writer.Gerador.ListaDeAlertas);
  // Refers to the writer's own text, so the writer has to live until the last check.
  const std::string& xml = writer.Gerador.ArquivoFormatoXML;
  // The errors come back as text; comparing with an empty string makes gtest print them on
  // failure.
  EXPECT_EQ(tarvo::test::SchemaErrors(xml, SchemaOf(c)), "");
  // Complements, model 64 and transport of values get no modal check, whatever modal their row
  // names: Complemento400Icms41 says mdRodoviario and is still skipped, while OSSubstituto400 is
  // checked.
  const bool has_modal = c.tipo != tcComplemento && c.modelo != 64 && c.servico != tsTranspValores;
  if (has_modal) {
    EXPECT_EQ(tarvo::test::ElementSchemaErrors(xml, ModalElementOf(c.modal, c.modelo), kNamespaceCTe,
                                               ModalSchemaOf(c.modal, c.modelo)),
              "");
  }
}

// Values that are easily taken for "no value" or cut: each must be written in full, meet the schemas, be read back
// and be written again the same.
TEST(EdgeValues, SurviveWritingReadingAndTheSchemas) {
  // The base day at 00:00, which the writer has to tell apart from an unset DateTime.
  const DateTime midnight = DateTime::Encode(1899, 12, 30);
  const struct {
    const char* why;
    TkfteModal modal;
    // Changes one value of a filled document. In the interval rows the other end, 17:30 or 08:00,
    // is the one Fill gave. It is a std::function because some rows capture midnight.
    std::function<void(TCTe&)> set;
    const char* written;
    // Looks at the copy that was read. The tariff is compared with ==, which fails if a decimal is
    // cut; the phone is expected as bare digits, so "(55 11) 9887-665544" becomes the 14 digits
    // 55119887665544.
    std::function<bool(const TCTe&)> kept;
  } rows[] = {
      {"a planned hour of midnight", mdRodoviario,
       [&](TCTe& cte) {
         cte.compl_.Entrega.TipoHora = thNoHorario;
         cte.compl_.Entrega.comHora = {thNoHorario, midnight};
       },
       "<hProg>00:00:00</hProg>",
       [&](const TCTe& cte) {
         return cte.compl_.Entrega.TipoHora == thNoHorario && cte.compl_.Entrega.comHora.hProg == midnight;
       }},
      {"an interval from midnight", mdRodoviario, [&](TCTe& cte) { cte.compl_.Entrega.noInter.hIni = midnight; },
       "<hIni>00:00:00</hIni><hFim>17:30:00</hFim>",
       [&](const TCTe& cte) { return cte.compl_.Entrega.noInter.hIni == midnight; }},
      {"an interval up to midnight", mdRodoviario, [&](TCTe& cte) { cte.compl_.Entrega.noInter.hFim = midnight; },
       "<hIni>08:00:00</hIni><hFim>00:00:00</hFim>",
       [&](const TCTe& cte) { return cte.compl_.Entrega.noInter.hFim == midnight; }},
      {"a pipeline tariff with six decimals", mdDutoviario, [](TCTe& cte) { cte.infCTeNorm.duto.vTar = 0.123456; },
       "<vTar>0.123456</vTar>", [](const TCTe& cte) { return cte.infCTeNorm.duto.vTar == 0.123456; }},
      {"a phone of 14 digits", mdRodoviario, [](TCTe& cte) { cte.rem.fone = "(55 11) 9887-665544"; },
       "<fone>55119887665544</fone>", [](const TCTe& cte) { return cte.rem.fone == "55119887665544"; }},
      {"an issuer's phone of 6 digits", mdRodoviario, [](TCTe& cte) { cte.emit.enderEmit.fone = "123456"; },
       "<fone>123456</fone>", [](const TCTe& cte) { return cte.emit.enderEmit.fone == "123456"; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // The name stays empty as no test is named after this case; the trace above identifies the
    // row.
    const DocumentCase c{"", 57, ve400, tcNormal, row.modal, cst00};
    TCTe original;
    Fill(original, c);
    row.set(original);
    const std::string first = Write(original);
    EXPECT_NE(first.find(row.written), std::string::npos);
    EXPECT_EQ(tarvo::test::SchemaErrors(first, SchemaOf(c)), "");
    EXPECT_EQ(tarvo::test::ElementSchemaErrors(first, ModalElementOf(c.modal, c.modelo), kNamespaceCTe,
                                               ModalSchemaOf(c.modal, c.modelo)),
              "");

    TCTe copy;
    TCTeR reader(copy);
    reader.Leitor.SetArquivo(first);
    // Ends the whole test, not just this row: later rows do not run after a failed read.
    ASSERT_TRUE(reader.LerXml());
    // Checked before the copy is written, because a write may change the document.
    EXPECT_TRUE(row.kept(copy));
    EXPECT_EQ(Write(copy), first);
  }
}

// The value of the goods is optional from layout 4.00 on: a document without one is written, read back and written
// again without one, and one that states it, a zero included, keeps it.
TEST(EdgeValues, TheValueOfTheGoodsIsWrittenAsTheDocumentHoldsIt) {
  const struct {
    const char* why;
    TVersaoCTe versao;
    std::optional<Currency> vCarga;
    const char* written;
  } rows[] = {
      {"4.00 without one", ve400, std::nullopt, "<infCarga><proPred>"},
      {"4.00 with a zero", ve400, Currency(), "<infCarga><vCarga>0.00</vCarga><proPred>"},
      {"4.00 with a value", ve400, Currency::FromInt(7), "<infCarga><vCarga>7.00</vCarga><proPred>"},
      {"3.00, whose writer always states one", ve300, std::nullopt, "<infCarga><vCarga>0.00</vCarga><proPred>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const DocumentCase c{"", 57, row.versao, tcNormal, mdRodoviario, cst00};
    TCTe original;
    Fill(original, c);
    original.infCTeNorm.infCarga.vCarga = row.vCarga;
    const std::string first = Write(original);
    // The fragment runs from the opening infCarga to proPred, so it also proves that nothing else
    // stands between them.
    EXPECT_NE(first.find(row.written), std::string::npos) << CutElement(first, "infCarga");
    if (row.versao == ve400) {
      EXPECT_EQ(tarvo::test::SchemaErrors(first, SchemaOf(c)), "");
    }

    TCTe copy;
    TCTeR reader(copy);
    reader.Leitor.SetArquivo(first);
    ASSERT_TRUE(reader.LerXml());
    // Without a value, 4.00 gives false || false and the copy has none. In 3.00 the 0.00 that was
    // written is read as a value, so the copy has one although the original had not; both still
    // write the same text.
    EXPECT_EQ(copy.infCTeNorm.infCarga.vCarga.has_value(), row.vCarga.has_value() || row.versao != ve400);
    EXPECT_EQ(Write(copy), first);
  }
}

// The row's name becomes the last part of the test name, so names must be unique within the table
// and hold only letters, digits and underscores.
std::string Name(const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Documents, RoundTrip, testing::ValuesIn(kCases), Name);
INSTANTIATE_TEST_SUITE_P(Documents, Schemas, testing::ValuesIn(Layout400()), Name);

}  // namespace
}  // namespace tarvo::cte::test
