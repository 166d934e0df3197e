// The names and rules of the MDF-e INI form, pinned by short hand-written texts.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/core/errors.h"
#include "mdfe/ini/mdfe_ini.h"
#include "mdfe/services/errors.h"

namespace tarvo::mdfe {
namespace {

// Pins the INI form from both sides: IniToMDFe fills a document from hand-written sections, and
// MDFeToIni turns a document into text. Most reader tests go through Read, which starts from a
// fresh document, while the test of failed reads calls IniToMDFe itself because it needs the
// document after the exception. The writer refuses a document whose key does not check, so a test
// that writes successfully puts kKey in infMDFe.Id first. The list test joins the two directions
// by reading, writing and reading again.
constexpr char kKey[] = "MDFe41240511222333000181580010000000771345678125";

// The settings are passed by reference because the reader puts the layout version there and not
// just in the document. An exception goes straight to the caller, and the half-filled local
// document is lost with it.
TMDFe Read(std::string_view text, MDFeIniSettings& s) {
  TMDFe m;
  IniToMDFe(text, m, s);
  return m;
}

TEST(MDFeIniReader, ReadsTheNamedSectionsAndKeys) {
  const char* text =
      "[infMDFe]\r\nversao=4.00\r\n"
      "[ide]\r\nserie=3\r\nnMDF=77\r\nmodal=1\r\ndhEmi=09/05/2024 08:30:00\r\nUFIni=SP\r\n"
      "[CARR001]\r\ncMunCarrega=3550308\r\nxMunCarrega=SAO PAULO\r\n[CARR002]\r\nxMunCarrega=\r\n[CARR003]\r\n"
      "xMunCarrega=X\r\n"
      "[emit]\r\nCNPJ=11222333000181\r\nUF=PR\r\n"
      "[infCIOT001]\r\nCNPJCPF=\r\n"
      "[infPag001]\r\nidEstrangeiro=EX1\r\nCNPJCPF=11222333000181\r\nindPag=0\r\n"
      "[infPrazo001001]\r\nvParcela=10\r\n"
      "[infBanc001]\r\nPIX=chave\r\nCNPJIPEF=44555666000181\r\n"
      "[veicTracao]\r\nCNPJCPF=12345678909\r\nxNome=DONO\r\n"
      "[reboque01]\r\nplaca=ABC1D23\r\n[reboque001]\r\nplaca=XYZ\r\n"
      "[moto001]\r\nxNome=JOSE\r\nCPF=12345678909\r\n"
      "[seg001]\r\nrespSeg=2\r\nCNPJCPF=11222333000181\r\n"
      "[tot]\r\nqCT=2\r\nvCarga=1.234,5\r\n"
      "[autXML001]\r\nCNPJCPF=12345678909\r\n";
  MDFeIniSettings s;
  const TMDFe m = Read(text, s);
  EXPECT_EQ(s.versao, ve100);  // neither 1.00 nor 3.00
  EXPECT_EQ(m.Ide.serie, 3);
  // The text has no mod key, so the 58 is the reader's default.
  EXPECT_EQ(m.Ide.modelo, "58");
  EXPECT_EQ(m.Ide.dhEmi, DateTime::Encode(2024, 5, 9, 8, 30, 0));
  // The state code is missing from [ide] and is derived from the issuer's UF: PR gives 41.
  // UFIni=SP has no part in it.
  EXPECT_EQ(m.Ide.cUF, 41);
  // CARR002 has an empty name, so CARR003 is not reached although it is filled in.
  ASSERT_EQ(m.Ide.infMunCarrega.Count(), 1);  // an empty xMunCarrega ends the list
  EXPECT_EQ(m.emit.CNPJCPF, "11222333000181");
  ASSERT_EQ(m.rodo.infANTT.infCIOT.Count(), 1);  // a present, empty CNPJCPF does not end this list
  ASSERT_EQ(m.rodo.infANTT.infPag.Count(), 1);
  const TinfPagCollectionItem& pag = m.rodo.infANTT.infPag[0];
  EXPECT_EQ(pag.CNPJCPF, "");  // a foreigner's payment keeps no CNPJ
  // indPag=0 is a payment in cash, so the instalment section infPrazo001001 is passed over. With
  // indPag=1, in the next test, the same section is read.
  EXPECT_EQ(pag.infPrazo.Count(), 0);
  EXPECT_EQ(pag.infBanc.PIX, "chave");
  // PIX and CNPJIPEF are both in the section; once a PIX key is there, the other is left empty.
  EXPECT_EQ(pag.infBanc.CNPJIPEF, "");
  // The tractor's section has no plate, yet its owner is still read. The owner's missing IE
  // becomes ISENTO.
  EXPECT_EQ(m.rodo.veicTracao.placa, "");
  EXPECT_EQ(m.rodo.veicTracao.prop.xNome, "DONO");
  EXPECT_EQ(m.rodo.veicTracao.prop.IE, "ISENTO");
  ASSERT_EQ(m.rodo.veicReboque.Count(), 1);  // trailers count with two digits
  EXPECT_EQ(m.rodo.veicReboque[0].placa, "ABC1D23");
  // The drivers have sections of their own, moto001 here, but are stored under the tractor.
  ASSERT_EQ(m.rodo.veicTracao.condutor.Count(), 1);
  ASSERT_EQ(m.seg.Count(), 1);  // a responsible alone is an insurance, as the layout has it
  EXPECT_EQ(m.seg[0].respSeg, rsTomadorServico);
  EXPECT_EQ(m.seg[0].CNPJCPF, "11222333000181");
  EXPECT_EQ(m.tot.qCT, 2);
  // Numbers are in Brazilian form, with a point for thousands and a comma for decimals: 1.234,5 is
  // 1234.5.
  EXPECT_DOUBLE_EQ(m.tot.vCarga, 1234.5);
  ASSERT_EQ(m.autXML.Count(), 1);
}

TEST(MDFeIniReader, ReadsPaymentsAndTollVouchersWithoutOtherAntttKeys) {
  // There is no section for the carrier's own registration here; payments and vouchers must not
  // depend on it. The device of disp001 lands in the list inside valePed.
  const char* text =
      "[infPag001]\r\nCNPJCPF=11222333000181\r\nvContrato=100\r\nindPag=1\r\n"
      "[infPrazo001001]\r\nnParcela=1\r\nvParcela=100\r\n"
      "[valePed]\r\ncategCombVeic=02\r\n[disp001]\r\nCNPJForn=44555666000181\r\n";
  MDFeIniSettings s;
  const TMDFe m = Read(text, s);
  ASSERT_EQ(m.rodo.infANTT.infPag.Count(), 1);
  EXPECT_EQ(m.rodo.infANTT.infPag[0].infPrazo.Count(), 1);
  ASSERT_EQ(m.rodo.infANTT.valePed.disp.Count(), 1);
  EXPECT_EQ(m.rodo.infANTT.valePed.disp[0].CNPJForn, "44555666000181");
}

TEST(MDFeIniWriter, WritesTheIdentificationInItsOrder) {
  TMDFe m;
  m.infMDFe.Id = kKey;
  m.Ide.dhIniViagem = DateTime::Encode(2024, 5, 9, 8, 30, 0);
  const std::string ini = MDFeToIni(m);
  // Two line ends in a row would be a blank line between sections.
  EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);
  // The search moves forward from [ide], so a key written before its predecessor in this list is
  // not found and the test stops there.
  std::size_t at = ini.find("[ide]");
  for (const char* key :
       {"cUF", "tpEmit", "tpTransp", "mod", "serie", "nMDF", "cMDF", "modal", "dhEmi", "tpEmis", "procEmi", "verProc",
        "UFIni", "UFFim", "dhIniViagem", "indCanalVerde", "indCarregaPosterior"}) {
    // The line end in front and the equals sign behind make this match a whole key: mod is not
    // found inside modal.
    const std::size_t next = ini.find(std::string("\r\n") + key + "=", at);
    ASSERT_NE(next, std::string::npos) << key;
    // One step past the match, so the next search cannot find the same line again.
    at = next + 1;
  }
  EXPECT_NE(ini.find("dhIniViagem=09/05/2024 08:30:00\r\n"), std::string::npos);
}

TEST(MDFeIniWriter, RefusesWhatItCannotWriteFaithfully) {
  TMDFe m;
  // The same key as kKey but for its last digit, 0 where 5 belongs; that is the check digit.
  m.infMDFe.Id = "MDFe41240511222333000181580010000000771345678120";
  EXPECT_THROW(MDFeToIni(m), EZarqMDFeException);

  m.infMDFe.Id = kKey;
  TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga.New();
  mun.xMunDescarga = "CURITIBA";
  // The transport unit belongs to the CT-e alone. Unit sections do not say which kind of document
  // they belong to, so two kinds in one municipality cannot both be written once one of them has
  // units.
  mun.infCTe.New().infUnidTransp.New().idUnidTransp = "ABC1234";
  mun.infNFe.New().chNFe = "35240544555666000181550010000045671234567814";
  EXPECT_THROW(MDFeToIni(m), EZarqDFeException);  // the NF-e would read the CT-e's unit

  // Without this the conflict above would still be there and would raise the same exception type,
  // hiding whether the terminals are refused.
  m.infDoc.infMunDescarga.Clear();
  for (int i = 0; i < 10; ++i) m.aquav.infTermCarreg.New().cTermCarreg = "T";  // one digit numbers nine
  // The terminals belong to the waterway group, so the document has to be of that modal for them
  // to matter.
  m.Ide.modal = moAquaviario;
  EXPECT_THROW(MDFeToIni(m), EZarqDFeException);
}

// An integer or a code that does not read is refused, never taken as zero or the first code.
TEST(MDFeIniReader, RefusesAnIntegerOrACodeThatDoesNotRead) {
  // Messages are compared up to the length given here, so the last row can leave out the list of
  // accepted values.
  const struct {
    const char* text;
    const char* message;
  } refused[] = {
      {"[DESC001]\r\ncMunDescarga=29.27408\r\nxMunDescarga=SALVADOR\r\n", "'29.27408' is not a valid integer value"},
      {"[ide]\r\ncUF=4l\r\n", "'4l' is not a valid integer value"},
      {"[ide]\r\nmodal=7\r\n", "'7' não é um valor aceito em modal; valores aceitos: 1, 2, 3, 4."},
      {"[ide]\r\nmodal=01\r\n", "'01' não é um valor aceito em modal; valores aceitos: 1, 2, 3, 4."},
      {"[ide]\r\ntpEmit=0\r\n", "'0' não é um valor aceito em tpEmit; valores aceitos: 1, 2, 3."},
      {"[seg001]\r\nrespSeg=3\r\nxSeg=SEGURADORA\r\n", "'3' não é um valor aceito em respSeg; valores aceitos: 1, 2."},
      {"[valePed]\r\ncategCombVeic=03\r\n", "'03' não é um valor aceito em categCombVeic"},
  };
  for (const auto& r : refused) {
    MDFeIniSettings s;
    try {
      Read(r.text, s);
      ADD_FAILURE() << r.text;
    } catch (const EConvertError& e) {
      // Cuts the real message to the expected length. A longer real message passes, a shorter or
      // different one does not.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(r.message).size()), r.message) << r.text;
    }
  }
  MDFeIniSettings s;
  // These keys are present but empty, which is not the same as an unreadable value: each takes its
  // default and nothing is thrown.
  const TMDFe m = Read("[ide]\r\nmodal=\r\ntpEmit=\r\n[emit]\r\nUF=BA\r\n[valePed]\r\ncategCombVeic=\r\n", s);
  EXPECT_EQ(m.Ide.modal, moRodoviario);  // an empty code is the key's default
  EXPECT_EQ(m.Ide.tpEmit, teTransportadora);
  // Again from the issuer's state, BA, since the text gives no cUF.
  EXPECT_EQ(m.Ide.cUF, 29);
  EXPECT_EQ(m.rodo.infANTT.valePed.categCombVeic, tcNenhum);
}

// The insurances have no stop key: every one present is read, whatever the gaps in their numbering.
TEST(MDFeIniReader, KeepsEveryInsuranceAcrossAGap) {
  MDFeIniSettings s;
  const TMDFe m = Read(
      "[seg001]\r\nrespSeg=1\r\nxSeg=PRIMEIRA\r\n[seg003]\r\nrespSeg=2\r\nnApol=3\r\n"
      "[aver005001]\r\nnAver=A5\r\n",
      s);
  // Sections 001 and 003 give two insurances. The third comes from aver005001 alone: an
  // endorsement whose insurance has no section still creates it.
  ASSERT_EQ(m.seg.Count(), 3);
  EXPECT_EQ(m.seg[0].xSeg, "PRIMEIRA");
  EXPECT_EQ(m.seg[1].nApol, "3");
  EXPECT_EQ(m.seg[1].respSeg, rsTomadorServico);
  ASSERT_EQ(m.seg[2].aver.Count(), 1);
  EXPECT_EQ(m.seg[2].aver[0].nAver, "A5");
}

// A list whose first item is not there keeps the items that are, under either name a list is read from, and the
// form written from what was read holds them again.
TEST(MDFeIniReader, KeepsTheItemsOfAListWithoutItsFirst) {
  // Puts a comma after each item, so one string shows the count, the order and the values
  // together. An empty list gives an empty string.
  const auto join = [](const auto& list, auto field) {
    std::string out;
    for (const auto& item : list) out += field(item) + ",";
    return out;
  };
  // The lambdas below hold join by reference, so it has to be declared before the table and
  // outlive it.
  const struct {
    const char* why;
    const char* text;
    std::function<std::string(const TMDFe&)> items;  // the items read, as "a,b,"
    const char* expected;
  } rows[] = {
      {"a payment", "[infPag002]\r\nxNome=PAGADOR\r\nCNPJCPF=11222333000181\r\nvContrato=10\r\n",
       [&](const TMDFe& m) { return join(m.rodo.infANTT.infPag, [](const auto& p) { return p.xNome; }); }, "PAGADOR,"},
      {"a CIOT without an RNTRC", "[infCIOT002]\r\nCIOT=123456789012\r\nCNPJCPF=11222333000181\r\n",
       [&](const TMDFe& m) { return join(m.rodo.infANTT.infCIOT, [](const auto& c) { return c.CIOT; }); },
       "123456789012,"},
      {"a contractor without an RNTRC", "[infContratante003]\r\nCNPJCPF=11222333000181\r\n",
       [&](const TMDFe& m) { return join(m.rodo.infANTT.infContratante, [](const auto& c) { return c.CNPJCPF; }); },
       "11222333000181,"},
      {"a toll device", "[disp002]\r\nCNPJForn=11222333000181\r\n",
       [&](const TMDFe& m) { return join(m.rodo.infANTT.valePed.disp, [](const auto& d) { return d.CNPJForn; }); },
       "11222333000181,"},
      {"a toll device under the older name", "[valePed002]\r\nCNPJForn=11222333000181\r\n",
       [&](const TMDFe& m) { return join(m.rodo.infANTT.valePed.disp, [](const auto& d) { return d.CNPJForn; }); },
       "11222333000181,"},
      {"an endorsement, without the insurance's section", "[aver001002]\r\nnAver=A2\r\n",
       [&](const TMDFe& m) {
         // A semicolon closes each insurance, which keeps the nesting visible: "A2,;" is one
         // insurance with one endorsement, while ";A2,;" would show an empty one ahead of it.
         std::string out;
         for (const auto& g : m.seg) out += join(g.aver, [](const auto& a) { return a.nAver; }) + ";";
         return out;
       },
       "A2,;"},
      {"an authorised reader, at either width", "[autXML02]\r\nCNPJCPF=11222333000181\r\n[autXML004]\r\nCNPJCPF=1\r\n",
       [&](const TMDFe& m) { return join(m.autXML, [](const auto& a) { return a.CNPJCPF; }); }, "11222333000181,1,"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    MDFeIniSettings s;
    TMDFe m = Read(row.text, s);
    EXPECT_EQ(row.items(m), row.expected);
    // The texts carry no key and the writer requires one, so it is set between the first check and
    // the writing.
    m.infMDFe.Id = kKey;
    MDFeIniSettings again;
    // Compares with the same expected string, so nothing may be lost, added or reordered on the
    // way out and back in.
    EXPECT_EQ(row.items(Read(MDFeToIni(m), again)), row.expected) << "written back";
  }
}

TEST(MDFeIniReader, AFailureLeavesTheDocumentAsItWas) {
  TMDFe m;
  m.Ide.verProc = "ANTES";
  MDFeIniSettings s;
  // verProc stands before the date that fails. A reader that filled the document in place would
  // already have stored DEPOIS by then.
  EXPECT_THROW(IniToMDFe("[ide]\r\nverProc=DEPOIS\r\ndhEmi=amanha\r\n", m, s), EConvertError);
  EXPECT_EQ(m.Ide.verProc, "ANTES");
  // XML instead of INI is refused as well, and the document from the first failure is still
  // intact.
  EXPECT_THROW(IniToMDFe("<MDFe/>", m, s), Exception);
  EXPECT_EQ(m.Ide.verProc, "ANTES");
}

}  // namespace
}  // namespace tarvo::mdfe
