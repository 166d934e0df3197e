// The template format: what it refuses, with the line, and what it prints.
#include <gtest/gtest.h>

#include "mdfe/services/component.h"
#include "printing/damdfe/fixtures.h"
#include "printing/damdfe/printer.h"

namespace tarvo::printing::damdfe {
namespace {

// The lines of text of the prepared pages, in drawing order.
std::vector<std::string> Lines(const PageDocument& document) {
  std::vector<std::string> lines;
  for (const Page& page : document.pages) {
    for (const Shape& shape : page.shapes) {
      // Shapes other than text, such as lines and pictures, are passed over.
      if (const auto* text = std::get_if<TextShape>(&shape)) lines.push_back(text->text);
    }
  }
  return lines;
}

// The order of the members matters: `manifesto` refers to an item added to `componente`, which
// must therefore be built before it. A test may change the manifest until it calls Print.
struct Fixture {
  mdfe::TZarqMDFe componente;
  mdfe::TMDFe& manifesto = componente.Manifestos.Add().MDFe();
  TZarqMDFeDAMDFEFR printer;
  Fixture() {
    manifesto = test::Manifesto();
    printer.SetZarqMDFe(&componente);
  }
  std::vector<std::string> Print(const std::string& body) {
    printer.FastFile = "tarvo-report 1\n" + body;
    const PageDocument* pages = printer.PreparedReport();
    // PreparedReport gives null when there is nothing to prepare, which becomes an empty list
    // here.
    return pages ? Lines(*pages) : std::vector<std::string>{};
  }
};

TEST(DamdfeTemplate, RefusesWhatItCannotReadNamingTheLine) {
  struct Case {
    const char* why;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"another report engine's template", "<?xml version=\"1.0\"?>\n<TfrxReport/>",
       "Modelo de impressão, linha 1: não é um modelo deste gerador"},
      {"a version it does not know", "tarvo-report 2\n", "linha 1: versão do modelo não suportada"},
      {"an unknown field", "tarvo-report 1\n\nband title\n  label text=\"[Emitente.xNomes]\"\nend\n",
       "linha 4: campo desconhecido \"Emitente.xNomes\""},
      {"an unknown dataset", "tarvo-report 1\nband detail dataset=Veiculos\nend\n",
       "linha 2: conjunto de dados desconhecido \"Veiculos\""},
      {"an unknown variable in a condition", "tarvo-report 1\nband title if=\"CANCELADA\"\nend\n",
       "linha 2: variável desconhecida \"CANCELADA\""},
      {"a misspelt attribute is no silent default", "tarvo-report 1\nband title\n  label txt=\"x\"\nend\n",
       "linha 3: atributo desconhecido \"txt\" em label"},
      {"an unknown element", "tarvo-report 1\nband title\n  script text=\"x\"\nend\n",
       "linha 3: elemento desconhecido \"script\""},
      {"a quote left open", "tarvo-report 1\nband title\n  label text=\"x\nend\n",
       "linha 3: texto entre aspas sem fim"},
      {"a band left open", "tarvo-report 1\n# comment\nband title\n  label text=\"x\"\n",
       "faixa da linha 3 sem \"end\""},
      {"a bracket left open", "tarvo-report 1\nband title\n  label text=\"[Emitente.xNome\"\nend\n",
       "linha 3: falta \"]\""},
      {"a broken condition", "tarvo-report 1\nband title if=\"Identificacao.modal =\"\nend\n",
       "linha 2: condição incompleta"},
      {"an unknown format", "tarvo-report 1\nband title\n  label text=\"[Identificacao.dhEmi|hora]\"\nend\n",
       "linha 3: formato desconhecido \"hora\""},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.printer.FastFile = c.text;
    try {
      f.printer.PreparedReport();
      ADD_FAILURE() << c.why << ": no error";
    } catch (const ETemplateError& error) {
      // The message is searched for a part, since most cases leave out the prefix "Modelo de
      // impressão".
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.why << ": " << error.what();
    }
  }
}

TEST(DamdfeTemplate, AFieldsValueIsNeverReadAsTemplateText) {
  Fixture f;
  // The name holds a field reference, an escaped bracket, a quote and the word that closes a band.
  // All must print as they stand, which they would not if the result of a substitution were
  // expanded again.
  f.manifesto.emit.xNome = "[Emitente.CNPJ] [[x]] {page} \"; end";
  const auto lines = f.Print("band title height=20\n  label x=0 y=0 w=700 h=12 text=\"<[Emitente.xNome]>\"\nend\n");
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "<[Emitente.CNPJ] [[x]] {page} \"; end>");
}

TEST(DamdfeTemplate, ConditionsFormatsAndRepeatingBands) {
  Fixture f;
  f.printer.Encerrado = true;
  // The fixture's modal is 1 and it is not cancelled, so the first band prints and the second does
  // not. Its single insurance makes count(Seg) > 1 false, which hides that label. In "join  / "
  // the first blank ends the word and the second belongs to the separator, giving "CAMPINAS /
  // JUNDIAI".
  const auto lines = f.Print(R"(page width=794 height=1123
band title height=14 if="Identificacao.modal = 1 and not CANCELADO"
  label x=0 y=0 w=700 h=12 text="road [Identificacao.dhEmi|date DD/MM/YYYY] [Identificacao.vCarga|number #,##0.00] [Identificacao.qCTe]"
end
band title height=14 if="Identificacao.modal = 2 or CANCELADO"
  label x=0 y=0 w=700 h=12 text="never"
end
band title height=14
  label x=0 y=0 w=700 h=12 text="[[literal]] [Emitente.xFant|upper] [Emitente.CNPJ|digits] [MunCarrega.xMunCarrega|join  / ]"
  label x=0 y=0 w=700 h=12 text="hidden" if="count(Seg) > 1"
  label x=0 y=0 w=700 h=12 text="closed" if="ENCERRADO and Emitente.UF = 'SP'"
end
band detail height=14 dataset=Documentos
  label x=0 y=0 w=700 h=12 text="[Documentos.Tipo] [MunCarrega.xMunCarrega]"
end
band detail height=14 dataset=Eventos
  label x=0 y=0 w=700 h=12 text="no event is loaded"
end
)");
  // The detail band runs once per document, two CT-e and one NF-e. MunCarrega is not the band's
  // dataset, so without join it gives its first record, CAMPINAS, each time. Eventos has no
  // records and its band adds no line.
  const std::vector<std::string> expected{"road 28/12/2026 15.432,10 2",
                                          "[literal] EXEMPLO CARGAS 11222333000181 CAMPINAS / JUNDIAI",
                                          "closed",
                                          "CTe CAMPINAS",
                                          "CTe CAMPINAS",
                                          "NFe CAMPINAS"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace tarvo::printing::damdfe
