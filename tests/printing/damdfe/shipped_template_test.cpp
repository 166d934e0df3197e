// The shipped DAMDFE and event templates, printed to PDF and read back by independent tools.
#include <gtest/gtest.h>

#include "mdfe/services/component.h"
#include "printing/damdfe/fixtures.h"
#include "printing/damdfe/printer.h"
#include "support/pdf_words.h"
#include "support/tools.h"

namespace tarvo::printing::damdfe {
namespace {

using tarvo::test::RunTool;
using tarvo::test::SourcePath;
using tarvo::test::TempDir;
using tarvo::test::ToolResult;

// The file is named with forward slashes and lies in the folder the caller passed to Print, so
// that folder must outlive each use of `pdf`. The text is what pdftotext extracted.
struct Printed {
  std::string pdf;
  std::string text;
};

// Writes the DAMDFE of the component's one manifest with the shipped template and gives the file and its text.
Printed Print(const mdfe::TMDFe& manifesto, const TempDir& dir, bool cancelada = false, bool encerrado = false) {
  // Component and printer last only for this call. The printer holds the component's address, so
  // the component is declared first and destroyed last.
  mdfe::TZarqMDFe componente;
  componente.Manifestos.Add().MDFe() = manifesto;
  TZarqMDFeDAMDFEFR printer;
  printer.SetZarqMDFe(&componente);
  printer.FastFile = SourcePath("resources/Report/DAMDFe_Retrato.fr3");
  printer.SetPathPDF(dir.Path());
  printer.Cancelada = cancelada;
  printer.Encerrado = encerrado;
  // Sets the template's MUNDESCARGA variable, as the callers look for the unloading municipality
  // in the text.
  printer.ExibirMunicipioDescarregamento = true;
  printer.ImprimirDAMDFePDF();
  const std::string pdf = test::Slashes(printer.ArquivoPDF());
  // With -layout, values that stand side by side on the page stay on one line of text, so a search
  // string must fit on one printed line. The final "-" sends the text to standard output.
  const ToolResult text = RunTool({"pdftotext", "-layout", pdf, "-"});
  // A fatal ASSERT cannot be used here, because it needs a function that returns void.
  EXPECT_EQ(text.status, 0) << text.err;
  return {pdf, text.out};
}

// A copy of each page as PNG beside the build, to be looked at.
void Keep(const std::string& pdf, const std::string& name) {
  const std::string folder = tarvo::test::BuildPath("damdfe-pages");
  // The exit codes of both tools are ignored: these pictures are for people, and no test result
  // depends on them.
  RunTool({"mkdir", "-p", folder});
  RunTool({"pdftoppm", "-r", "100", "-png", pdf, folder + "/" + name});
}

// Each modal must show its own values, and the documents common to all four must appear whichever
// modal is printed.
TEST(ShippedDamdfe, EachModalPrintsItsOwnSection) {
  struct Case {
    mdfe::TModalMDFe modal;
    const char* name;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {mdfe::moRodoviario,
       "rodoviario",
       {"MODAL RODOVIÁRIO DE CARGA", "Consulte em https://dfe-portal.svrs.rs.gov.br/MDFe/consulta", "ABC-1D23 / SP",
        "XYZ-9A87 / PR", "JOAO DA SILVA", "MARIA SOUZA", "123.456.789-09", "987.654.321-00", "111111111111",
        "222222222222", "1.234,50", "GASOLINA"}},
      {mdfe::moAereo, "aereo", {"MODAL AÉREO", "PTABC", "AB1234", "29/12/2026"}},
      {mdfe::moAquaviario,
       "aquaviario",
       {"MODAL AQUAVIÁRIO", "NAVIO EXEMPLO", "IRIN DA EMBARCAÇÃO", "PS7021ABCD", "BALSA01", "2 - ULD", "2 - Carreta",
        "T0001"}},
      {mdfe::moFerroviario, "ferroviario", {"MODAL FERROVIÁRIO", "TR01", "HFE", "401", "402", "60,500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Printed printed = Print(test::Manifesto(c.modal), dir);
    Keep(printed.pdf, c.name);
    for (const std::string& text : c.expected) EXPECT_NE(printed.text.find(text), std::string::npos) << text;
    // Every document of the manifest, with its unloading municipality, whatever the modal.
    for (const char* key : {"3526 1211 2223 3300 0181 5700 1000 0004 5610 0000 4561",
                            "3526 1211 2223 3300 0181 5700 1000 0004 5710 0000 4572",
                            "3526 1299 8887 7700 0166 5500 1000 0012 3410 0001 2345", "PORTO ALEGRE"})
      EXPECT_NE(printed.text.find(key), std::string::npos) << key;
    // This driver is among the values expected of the road case, so his name under another modal
    // would mean that the road section had printed there.
    if (c.modal != mdfe::moRodoviario) {
      EXPECT_EQ(printed.text.find("JOAO DA SILVA"), std::string::npos);
    }
    // The agency's CNPJ is a field of layout 1.00, which a manifest of 3.00 never holds.
    EXPECT_EQ(printed.text.find("AGÊNCIA DE NAVEGAÇÃO"), std::string::npos);
  }
}

// Renders the page to pixels and decodes it, which checks the drawn bars and modules themselves;
// extracted text could not show whether a scanner can read them.
TEST(ShippedDamdfe, BarcodeAndQrCodeReadBackFromTheRender) {
  TempDir dir;
  const Printed printed = Print(test::Manifesto(), dir);
  // The name has no suffix because pdftoppm appends ".png" itself, and -singlefile keeps it from
  // adding a page number. The zbarimg call below adds the suffix again.
  const std::string png = dir.File("pagina");
  ASSERT_EQ(RunTool({"pdftoppm", "-r", "200", "-png", "-f", "1", "-l", "1", "-singlefile", printed.pdf, png}).status,
            0);
  const ToolResult read = RunTool({"zbarimg", "--quiet", png + ".png"});
  // zbarimg writes one line per code, with the symbology before the data. Searching for each line
  // leaves the order of the two codes open.
  EXPECT_NE(read.out.find(std::string("CODE-128:") + test::kChave), std::string::npos) << read.out;
  EXPECT_NE(read.out.find(std::string("QR-Code:") + test::kQrCode), std::string::npos) << read.out;
}

// Each state must print its own stamp and none of the other three.
TEST(ShippedDamdfe, StatesAreStamped) {
  struct Case {
    const char* name;
    std::function<void(mdfe::TMDFe&)> change;
    bool cancelada, encerrado;
    std::vector<std::string> expected;
  };
  // The cancelled state comes from the manifest's own cStat of 101 with both printer flags off,
  // while the closed state comes from the Encerrado flag alone on an unchanged manifest.
  const Case cases[] = {
      {"homologacao",
       [](mdfe::TMDFe& m) { m.Ide.tpAmb = taHomologacao; },
       false,
       false,
       {"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"}},
      {"contingencia",
       [](mdfe::TMDFe& m) {
         m.Ide.tpEmis = teContingencia;
         // Drops the authorisation that the fixture carries, so the manifest is one issued in
         // contingency and still without a protocol.
         m.procMDFe = {};
       },
       false,
       false,
       {"EMISSÃO EM CONTINGÊNCIA", "Impressão em contingência. Obrigatória a autorização em 168 horas após esta",
        "28/12/2026 14:30:05"}},
      {"cancelado", [](mdfe::TMDFe& m) { m.procMDFe.cStat = 101; }, false, false, {"MDF-e CANCELADO"}},
      {"encerrado", [](mdfe::TMDFe&) {}, false, true, {"MDF-e ENCERRADO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mdfe::TMDFe manifesto = test::Manifesto();
    c.change(manifesto);
    TempDir dir;
    const Printed printed = Print(manifesto, dir, c.cancelada, c.encerrado);
    Keep(printed.pdf, c.name);
    for (const std::string& text : c.expected) EXPECT_NE(printed.text.find(text), std::string::npos) << text;
    // A fragment counts as wanted when one of the expected texts contains it. For "homologacao"
    // the first fragment lies within the expected stamp and is skipped, and the other three must
    // be missing. Case matters: the sentence "Impressão em contingência" does not match "EM
    // CONTINGÊNCIA".
    for (const char* other : {"HOMOLOGAÇÃO - SEM", "EM CONTINGÊNCIA", "MDF-e CANCELADO", "MDF-e ENCERRADO"}) {
      bool wanted = false;
      for (const std::string& text : c.expected) wanted = wanted || text.find(other) != std::string::npos;
      if (!wanted) {
        EXPECT_EQ(printed.text.find(other), std::string::npos) << other;
      }
    }
  }
}

// An empty value prints as nothing: no CNPJ of zeros for an insurer named without one, no phone caption before the
// e-mail address of an issuer without a phone, no separator after the system's name without a user.
TEST(ShippedDamdfe, EmptyValuesAreLeftOut) {
  struct Case {
    const char* name;
    std::function<void(mdfe::TMDFe&)> change;
    std::vector<std::string> shown, absent;
  };
  // The last case changes nothing and shows the phone and the CNPJ, so their absence in the first
  // case comes from the cleared values and not from a template that lacks them.
  const Case cases[] = {
      {"vazios",
       [](mdfe::TMDFe& m) {
         m.seg.begin()->CNPJ.clear();
         m.emit.enderEmit.fone.clear();
         // The postal code is a number, so zero is its empty value; neither the caption "CEP" nor
         // a formatted 00000-000 may appear.
         m.emit.enderEmit.CEP = 0;
       },
       {"SEGURADORA EXEMPLO", "contato@exemplo.test", "Tarvo.DFe", "CAMPINAS - SP"},
       {"00.000.000/0000-00", "FONE:", "Tarvo.DFe -", "CEP", "00000-000"}},
      {"sem-email",
       [](mdfe::TMDFe& m) { m.emit.enderEmit.email.clear(); },
       {"FONE: (19)3234-5678", "33.444.555/0001-72"},
       {"contato@exemplo.test"}},
      {"completos", [](mdfe::TMDFe&) {}, {"FONE: (19)3234-5678", "contato@exemplo.test", "33.444.555/0001-72"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mdfe::TMDFe manifesto = test::Manifesto();
    c.change(manifesto);
    TempDir dir;
    const Printed printed = Print(manifesto, dir);
    Keep(printed.pdf, c.name);
    for (const std::string& text : c.shown) EXPECT_NE(printed.text.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent) EXPECT_EQ(printed.text.find(text), std::string::npos) << text;
  }
}

TEST(ShippedDamdfe, AWagonWithoutASequencePrintsNone) {
  // The fixture's second wagon states no place in the train.
  TempDir dir;
  const Printed printed = Print(test::Manifesto(mdfe::moFerroviario), dir);
  Keep(printed.pdf, "vagoes");
  // The empty second entry keeps the wagon's place in the column. A zero printed there would be
  // found here, whereas a search of the whole text would meet zeros from other fields.
  EXPECT_EQ(tarvo::test::ValuesUnder(printed.pdf, "SEQUÊNCIA"), (std::vector<std::string>{"1", ""}));
}

TEST(ShippedDamdfe, FiveHundredDocumentsAllPrintOverSeveralPages) {
  mdfe::TMDFe manifesto = test::Manifesto();
  // A reference into the manifest, so the documents added below go into the copy that is printed.
  // Only the NF-e are replaced; the CT-e stay.
  auto& descarga = *manifesto.infDoc.infMunDescarga.begin();
  descarga.infNFe.Clear();
  for (int i = 0; i < 500; ++i) {
    // Starting from 100000000 keeps the counter at nine digits for every i, so each key has 27 + 9
    // + 8 = 44 digits and differs from the others.
    descarga.infNFe.New().chNFe = "352612998887770001665500100" + std::to_string(100000000 + i) + "00000000";
  }
  TempDir dir;
  const Printed printed = Print(manifesto, dir);
  Keep(printed.pdf, "quinhentos");
  for (int i = 0; i < 500; ++i) {
    const std::string digits = "352612998887770001665500100" + std::to_string(100000000 + i) + "00000000";
    std::string grouped;
    // Rebuilds the printed form, eleven groups of four: for i = 0 it ends in "5500 1001 0000 0000
    // 0000 0000".
    for (std::size_t p = 0; p < digits.size(); p += 4) grouped += (p ? " " : "") + digits.substr(p, 4);
    // Fatal, so that a page break that loses many documents reports the first one and not
    // hundreds.
    ASSERT_NE(printed.text.find(grouped), std::string::npos) << "document " << i;
  }
  const ToolResult info = RunTool({"pdfinfo", printed.pdf});
  // The line break in the search string ties it to exactly one page; a count of 10 or 11 would not
  // match.
  EXPECT_EQ(info.out.find("Pages:          1\n"), std::string::npos) << info.out;
  EXPECT_NE(printed.text.find("DAMDFE - continuação"), std::string::npos);
}

TEST(ShippedDamdfe, EventReportPrintsTheEventAndItsManifest) {
  mdfe::TZarqMDFe componente;
  componente.Manifestos.Add().MDFe() = test::Manifesto();
  test::AdicionaEncerramento(componente.EventoMDFe);
  TZarqMDFeDAMDFEFR printer;
  printer.SetZarqMDFe(&componente);
  printer.FastFileEvento = SourcePath("resources/Report/DAMDFe_Evento.fr3");
  TempDir dir;
  printer.SetPathPDF(dir.Path());
  printer.ImprimirEVENTOPDF();
  const std::string pdf = test::Slashes(printer.ArquivoPDF());
  EXPECT_EQ(pdf, dir.Path() + "/110112" + test::kChave + "01-procEventoMDFe.pdf");
  Keep(pdf, "evento");
  const std::string text = RunTool({"pdftotext", "-layout", pdf, "-"}).out;
  // The homologation stamp is expected because AdicionaEncerramento uses taHomologacao unless told
  // otherwise.
  for (const char* expected : {"ENCERRAMENTO", "110112", "935260000099999", "Evento registrado e vinculado a MDF-e",
                               "HOMOLOGAÇÃO - SEM VALOR FISCAL", "TRANSPORTADORA EXEMPLO LTDA", "30/12/2026"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  const std::string png = dir.File("evento");
  ASSERT_EQ(RunTool({"pdftoppm", "-r", "200", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, png}).status, 0);
  // Compares the whole output, so the event page must carry this one barcode and no other readable
  // code.
  EXPECT_EQ(RunTool({"zbarimg", "--quiet", png + ".png"}).out, std::string("CODE-128:") + test::kChave + "\n");
}

}  // namespace
}  // namespace tarvo::printing::damdfe
