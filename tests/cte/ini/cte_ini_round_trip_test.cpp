// The fully filled documents of the writer's tests, through the INI form and back: the same XML, apart from the
// fields that the form does not carry.
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "cte/document/documents.h"
#include "cte/document/reader.h"
#include "cte/document/writer.h"
#include "cte/ini/cte_ini.h"

namespace tarvo::cte::test {
namespace {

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
    {"GTVe400", 64, ve400, tcGTVe, mdRodoviario, cst00, tsGTV},
    {"Rodo300Icms20", 57, ve300, tcNormal, mdRodoviario, cst20},
    {"Substituto300", 57, ve300, tcSubstituto, mdAquaviario, cst90},
};

// One element a line, so that a failure shows the elements that differ.
std::string Write(TCTe& cte) {
  TCTeW writer(cte);
  writer.GerarXml();
  std::string xml = writer.Gerador.ArquivoFormatoXML;
  for (std::size_t at = 0; (at = xml.find("><", at)) != std::string::npos; at += 2) xml.insert(++at, "\n");
  return xml;
}

CTeIniSettings SettingsOf(const DocumentCase& c) {
  CTeIniSettings s;
  s.modelo = c.modelo == 67 ? moCTeOS : c.modelo == 64 ? moGTVe : moCTe;
  s.versao = c.versao;
  return s;
}

// What the form leaves out, by its own rules.
// What the form leaves out, by its own rules: groups that only the reader knows (the route, the places, the modals
// but road, dangerous goods), the mail of four parties, and the supplement, which the writer computes.
void DropWhatTheFormDoesNotCarry(TCTe& cte) {
  cte.compl_.fluxo = {};
  cte.emit.IEST.clear();
  cte.toma.email.clear();
  cte.exped.email.clear();
  cte.receb.email.clear();
  cte.dest.email.clear();
  cte.dest.ISUF.clear();
  cte.rem.locColeta = {};
  cte.dest.locEnt = {};
  TInfCTeNorm& n = cte.infCTeNorm;
  n.rodo.valePed.Clear();
  n.rodo.veic.Clear();
  n.rodo.lacRodo.Clear();
  n.rodo.moto.Clear();
  n.aereo = {};
  n.aquav = {};
  n.ferrov = {};
  n.duto = {};
  n.multimodal = {};
  n.peri.Clear();
  n.infGlobalizado = {};
  cte.infCteComp = {};
  cte.infCteAnu = {};
  cte.infCTeSupl = {};
  cte.procCTe.Id.clear();
}

class IniRoundTrip : public testing::TestWithParam<DocumentCase> {};

TEST_P(IniRoundTrip, ModelToIniToModelWritesTheSameXml) {
  TCTe original;
  Fill(original, GetParam());
  Write(original);  // computes the key that the form requires
  DropWhatTheFormDoesNotCarry(original);
  const std::string expected = Write(original);

  CTeIniSettings settings = SettingsOf(GetParam());
  const std::string ini = CTeToIni(original, settings);
  TCTe copy;
  copy.signature = original.signature;
  // The layout is not in the text: it stays the component's. The model is, and switches the component's.
  CTeIniSettings read_settings;
  read_settings.versao = settings.versao;
  IniToCTe(ini, copy, read_settings);
  EXPECT_EQ(read_settings.modelo, settings.modelo);
  EXPECT_EQ(read_settings.versao, settings.versao);
  EXPECT_EQ(Write(copy), expected);
}

// A document loaded from its XML into a component set up for another model, with a date-time at an offset other
// than the configured one: the form follows the document's model and keeps the offset.
TEST(IniRoundTrip, ALoadedCTeOSKeepsItsGroupsAndItsStatedOffsets) {
  const DocumentCase c{"OSPessoas400", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas, true, true};
  TCTe filled;
  Fill(filled, c);
  Write(filled);
  DropWhatTheFormDoesNotCarry(filled);
  TCTeW writer(filled);
  writer.GerarXml();
  const std::string xml = std::regex_replace(writer.Gerador.ArquivoFormatoXML,
                                             std::regex("(<dhEmi>[^<]{19})[^<]*(</dhEmi>)"), "$1-04:00$2");
  ASSERT_NE(xml.find("-04:00</dhEmi>"), std::string::npos);
  TCTe loaded;
  TCTeR reader(loaded);
  reader.Leitor.SetArquivo(xml);
  reader.LerXml();
  const std::string expected = Write(loaded);
  ASSERT_NE(expected.find("-04:00</dhEmi>"), std::string::npos);

  const CTeIniSettings component;  // a CT-e component's
  ASSERT_EQ(component.modelo, moCTe);
  const std::string ini = CTeToIni(loaded, component);
  EXPECT_NE(ini.find("-04:00\r\n"), std::string::npos) << ini;
  TCTe copy;
  copy.signature = loaded.signature;
  CTeIniSettings read_settings;
  IniToCTe(ini, copy, read_settings);
  EXPECT_EQ(read_settings.modelo, moCTeOS);
  EXPECT_EQ(copy.ide.dhEmi.StatedOffset(), -240);
  EXPECT_EQ(Write(copy), expected);
}

// A value of the goods that the document does not state stays unstated through the form; a zero it states stays.
TEST(IniRoundTrip, TheValueOfTheGoodsStaysAsTheDocumentHoldsIt) {
  for (const std::optional<Currency>& vCarga : {std::optional<Currency>(), std::optional<Currency>(Currency())}) {
    SCOPED_TRACE(vCarga ? "a zero" : "none");
    const DocumentCase c{"Rodo400Icms00", 57, ve400, tcNormal, mdRodoviario, cst00};
    TCTe original;
    Fill(original, c);
    original.infCTeNorm.infCarga.vCarga = vCarga;
    Write(original);
    DropWhatTheFormDoesNotCarry(original);
    const std::string expected = Write(original);
    EXPECT_EQ(expected.find("<vCarga>0.00</vCarga>") != std::string::npos, vCarga.has_value());

    const CTeIniSettings settings = SettingsOf(c);
    TCTe copy;
    copy.signature = original.signature;
    CTeIniSettings read_settings;
    read_settings.versao = settings.versao;
    IniToCTe(CTeToIni(original, settings), copy, read_settings);
    EXPECT_EQ(copy.infCTeNorm.infCarga.vCarga, vCarga);
    EXPECT_EQ(Write(copy), expected);
  }
}

std::string Name(const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Documents, IniRoundTrip, testing::ValuesIn(kCases), Name);

}  // namespace
}  // namespace tarvo::cte::test
