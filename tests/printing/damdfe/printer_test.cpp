// The printer's rules: where its template comes from, what it prepares, which files it writes and its variables.
#include "printing/damdfe/printer.h"

#include "mdfe/services/component.h"

#include <gtest/gtest.h>

#include "printing/damdfe/fixtures.h"
#include "support/tools.h"

namespace tarvo::printing::damdfe {
namespace {

using tarvo::test::TempDir;

// One line per manifest: its key, from the datasets the printer filled.
constexpr char kChaveTemplate[] =
    "tarvo-report 1\nband title height=14\n  label x=0 y=0 w=700 h=12 text=\"[Identificacao.Id]\"\nend\n";

std::string Message(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

struct Fixture {
  mdfe::TZarqMDFe componente;
  TZarqMDFeDAMDFEFR printer;
  TempDir dir;

  Fixture() {
    printer.FastFile = kChaveTemplate;
    printer.FastFileEvento = kChaveTemplate;
    printer.SetPathPDF(dir.Path());
    printer.SetZarqMDFe(&componente);
  }
  mdfe::TMDFe& Add(char last_digit) {
    mdfe::TMDFe& m = componente.Manifestos.Add().MDFe();
    m = test::Manifesto();
    m.infMDFe.Id.back() = last_digit;
    return m;
  }
  mdfe::TMDFe* Item(int index) { return &componente.Manifestos.Items(index).MDFe(); }
  // The key lines of the prepared pages.
  std::vector<std::string> Keys(const PageDocument* pages) {
    std::vector<std::string> keys;
    if (!pages) return keys;
    for (const Page& page : pages->pages) {
      for (const Shape& shape : page.shapes) {
        if (const auto* text = std::get_if<TextShape>(&shape)) keys.push_back(text->text.substr(43));
      }
    }
    return keys;
  }
};

TEST(DamdfePrinter, TemplateSetting) {
  struct Case {
    const char* why;
    std::string fast_file;
    std::string message;
  };
  const std::string missing = "Report\\DAMDFe_Retrato.fr3";
  const Case cases[] = {
      {"blanks", "   ", "Caminho do arquivo de impressão do DAMDFe não assinalado."},
      {"a lower-case suffix names a file", missing,
       "Caminho do arquivo de impressão do DAMDFe \"" + missing + "\" inválido."},
      {"a suffix followed by a blank is template text", "Report/DAMDFe_Retrato.FR3 ",
       "Modelo de impressão, linha 1: não é um modelo deste gerador"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Add('0');
    f.printer.FastFile = c.fast_file;
    EXPECT_EQ(Message([&] { f.printer.ImprimirDAMDFePDF(); }).substr(0, c.message.size()), c.message) << c.why;
    EXPECT_TRUE(f.dir.Files().empty()) << c.why;
  }
  Fixture f;
  f.printer.FastFile = "";
  EXPECT_EQ(f.printer.PreparedReport(), nullptr);
  f.printer.FastFileEvento = "  ";
  EXPECT_EQ(Message([&] { f.printer.ImprimirEVENTO(); }), "Caminho do arquivo de impressão do EVENTO não assinalado.");
  // A template file that cannot be read names itself and the line.
  const std::string file = f.dir.Write("modelo.FR3", "tarvo-report 1\nbanda\n");
  f.printer.FastFile = file;
  const mdfe::TMDFe manifesto = test::Manifesto();
  EXPECT_EQ(Message([&] { f.printer.ImprimirDAMDFePDF(&manifesto); }),
            file + ": Modelo de impressão, linha 2: esperava \"page\" ou \"band\", não \"banda\"");
}

TEST(DamdfePrinter, ContainerManifestsFormOneJobInOrder) {
  Fixture f;
  EXPECT_EQ(f.printer.PreparedReport(), nullptr);  // an empty container prepares nothing
  f.Add('1');
  f.Add('2');
  f.Add('3');
  EXPECT_EQ(f.Keys(f.printer.PreparedReport()), (std::vector<std::string>{"1", "2", "3"}));
  // Not linked: the operations that read the container say so; a given manifest needs no link.
  f.printer.SetZarqMDFe(nullptr);
  EXPECT_EQ(Message([&] { f.printer.ImprimirDAMDFe(); }), "Propriedade ZarqMDFe não assinalada.");
  EXPECT_EQ(Message([&] { f.printer.ImprimirEVENTO(); }), "Propriedade ZarqMDFe não assinalada.");
  f.printer.ImprimirDAMDFePDF(f.Item(1));
  EXPECT_EQ(f.dir.Files(), std::vector<std::string>{std::string(test::kChave).substr(0, 43) + "2-mdfe.pdf"});
}

TEST(DamdfePrinter, PdfFilesAreNamedPerManifestAndReportedOnlyWhenWritten) {
  Fixture f;
  f.Add('1');
  f.Add('2');
  f.printer.ImprimirDAMDFePDF();
  const std::string base = std::string(test::kChave).substr(0, 43);
  EXPECT_EQ(f.dir.Files(), (std::vector<std::string>{base + "1-mdfe.pdf", base + "2-mdfe.pdf"}));
  EXPECT_EQ(test::Slashes(f.printer.ArquivoPDF()), f.dir.File(base + "2-mdfe.pdf"));

  // The component's own print routes reach the linked printer.
  Fixture c;
  c.Add('7');
  c.componente.Manifestos.Items(0).ImprimirPDF();
  test::AdicionaEncerramento(c.componente.EventoMDFe);
  c.componente.ImprimirEventoPDF();
  EXPECT_EQ(c.dir.Files(), (std::vector<std::string>{"110112" + std::string(test::kChave) + "01-procEventoMDFe.pdf",
                                                     base + "7-mdfe.pdf"}));

  // A folder that cannot be made leaves ArquivoPDF without the name of a file that was never written.
  Fixture g;
  g.Add('1');
  const std::string blocker = g.dir.Write("arquivo", "x");
  g.printer.SetPathPDF(blocker + "/sub");
  EXPECT_NE(Message([&] { g.printer.ImprimirDAMDFePDF(); }), "no error");
  EXPECT_EQ(g.printer.ArquivoPDF(), "");
}

TEST(DamdfePrinter, EventReport) {
  Fixture f;
  // A request without events raises and writes no file.
  EXPECT_EQ(Message([&] { f.printer.ImprimirEVENTOPDF(); }), "Evento não foi assinalado.");
  EXPECT_TRUE(f.dir.Files().empty());
  EXPECT_EQ(f.printer.ArquivoPDF(), "");

  test::AdicionaEncerramento(f.componente.EventoMDFe);
  f.printer.ImprimirEVENTOPDF();
  EXPECT_EQ(f.printer.Evento(), &f.componente.EventoMDFe);
  EXPECT_TRUE(f.printer.Variavel("HOMOLOGACAO"));
  EXPECT_EQ(f.dir.Files(), std::vector<std::string>{"110112" + std::string(test::kChave) + "01-procEventoMDFe.pdf"});
  // Each load starts again: an event in production leaves no homologation behind.
  f.componente.EventoMDFe.Evento.begin()->InfEvento.tpAmb = taProducao;
  f.printer.PreparedReportEvento();
  EXPECT_FALSE(f.printer.Variavel("HOMOLOGACAO"));
}

TEST(DamdfePrinter, VariablesAndTheCurrentManifest) {
  struct Case {
    int cStat;
    bool cancelada;
    bool expected;
  };
  const Case cases[] = {{100, false, false}, {101, false, true},  {151, false, true},
                        {155, false, true},  {135, false, false}, {100, true, true}};
  for (const Case& c : cases) {
    Fixture f;
    f.Add('1').procMDFe.cStat = c.cStat;
    f.printer.Cancelada = c.cancelada;
    f.printer.PreparedReport();
    EXPECT_EQ(f.printer.Variavel("CANCELADO"), c.expected) << c.cStat;
  }
  Fixture f;
  f.Add('1');
  f.printer.ExibirMunicipioDescarregamento = true;
  f.printer.PreparedReport();
  EXPECT_TRUE(f.printer.Variavel("MUNDESCARGA"));
  EXPECT_FALSE(f.printer.Variavel("PREVISAO"));
  EXPECT_EQ(f.printer.MDFe(), f.Item(0));
  // The manifests are freed; an event print of an empty container must not read the last one's data.
  f.componente.Manifestos.Clear();
  test::AdicionaEncerramento(f.componente.EventoMDFe);
  f.printer.PreparedReportEvento();
  EXPECT_EQ(f.printer.MDFe(), nullptr);
  EXPECT_EQ(f.printer.Dados().Find("Identificacao")->RecordCount(), 0);
  EXPECT_FALSE(f.printer.Variavel("CANCELADO"));
}

TEST(DamdfePrinter, MarginsOverrideTheTemplatesUnlessZero) {
  Fixture f;
  f.Add('1');
  f.printer.FastFile =
      std::string("tarvo-report 1\npage margin-top=20 margin-left=20\n") + (std::string(kChaveTemplate).substr(15));
  auto first_text = [&] {
    const PageDocument* pages = f.printer.PreparedReport();
    for (const Shape& shape : pages->pages.at(0).shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) return text->x;
    }
    return -1.0;
  };
  f.printer.MargemEsquerda = 10;
  const double ten = first_text();
  f.printer.MargemEsquerda = 0;
  const double twenty = first_text();
  EXPECT_NEAR(twenty - ten, MmToUnits(10), 0.01);
}

}  // namespace
}  // namespace tarvo::printing::damdfe
