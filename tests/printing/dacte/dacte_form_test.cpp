// The A4 DACTE as a reader sees it: the text that pdftotext finds, the symbols that zbarimg reads, the pages.
#include "printing/dacte/dacte_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "cte/services/component.h"
#include "foundation/fiscal/access_key.h"
#include "printing/dacte/dacte_a5_form.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "printing/engine/jpeg_samples.h"
#include "printing/engine/pdf_writer.h"
#include "support/pdf_words.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

using test::Rendered;

// Always renders the portrait form, whatever paper size the printer holds; a test that needs the
// A5 sheet has to build that form itself.
Rendered Render(const TCTe& cte, const TZarqCTeDACTEClass& printer, const tarvo::test::TempDir& folder,
                const std::string& name) {
  DacteRetrato form(cte, printer);
  return test::Render(form, folder.Path(), name);
}

TEST(DacteForm, RoadShowsPartiesValuesAndBarcodes) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTEClass printer;
  const TCTe cte = test::RoadCTe();
  const Rendered page = Render(cte, printer, folder, "road");
  EXPECT_EQ(page.pages, 1);
  for (const char* text :
       {"TRANSPORTADORA EXEMPLO DE CARGAS LTDA", "INDÚSTRIA DE MÓVEIS PAULISTA S.A.",
        "COMÉRCIO CARIOCA DE DECORAÇÃO LTDA", "1.532,75", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135260000012345",
        "000.004.321", "RODOVIÁRIO", "SÃO PAULO - SP - 3550308", "RIO DE JANEIRO - RJ - 3304557", "01/01"}) {
    EXPECT_NE(page.text.find(text), std::string::npos) << text;
  }
  const std::string symbols = test::Barcodes(page.pdf);
  EXPECT_NE(symbols.find("CODE-128:" + Chave(cte)), std::string::npos) << symbols;
  // The QR code must carry the document's qrCodCTe text in full, not just the key.
  EXPECT_NE(symbols.find("QR-Code:" + cte.infCTeSupl.qrCodCTe), std::string::npos) << symbols;
}

// A small uncompressed bitmap: a blue square with a white bar, as a logo.
std::string LogoBmp() {
  // Writes the low byte first, as bitmap headers need. For example, the file size 54 + 768 = 822
  // is 0x336 and in four bytes becomes 36 03 00 00.
  const auto le = [](std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
  };
  // A bitmap row must fill a multiple of four bytes. Sixteen pixels of three bytes make 48, so no
  // padding is written; a side of 15 would give 45 and need three more bytes per row.
  const int side = 16;
  std::string pixels;
  for (int y = 0; y < side; ++y) {
    // Pixels are stored as blue, green, red, so a0 40 10 is a strong blue. Rows 7, 8 and 9 form
    // the white bar.
    for (int x = 0; x < side; ++x)
      pixels += (y > 6 && y < 10) ? std::string("\xff\xff\xff", 3) : std::string("\xa0\x40\x10", 3);
  }
  // Fourteen bytes of file header and 40 of image header; the pixels start right after them, so
  // the same number serves as their offset.
  const int header = 54;
  // The order and width of the fields are fixed by the format: file size, reserved, pixel offset,
  // then the 40-byte header with width, height, one plane, 24 bits a pixel and no compression.
  return "BM" + le(header + pixels.size(), 4) + le(0, 4) + le(header, 4) + le(40, 4) + le(side, 4) + le(side, 4) +
         le(1, 2) + le(24, 2) + le(0, 4) + le(pixels.size(), 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) +
         pixels;
}

// One row of the situations table. The CT-e and the settings are functions, run when the case's
// turn comes, so no case sees the changes of another. Texts in shown must be on the sheet, those
// in absent must not.
struct Case {
  const char* name;
  std::function<TCTe()> cte;
  std::function<void(TZarqCTeDACTEClass&)> printer;
  std::vector<std::string> shown;
  std::vector<std::string> absent;
};

// Takes the CT-e by value, so the change touches only this copy, and returns it; a case can then
// state its difference from a sample in one expression.
TCTe With(TCTe cte, const std::function<void(TCTe&)>& change) {
  change(cte);
  return cte;
}

// For the cases that print with the printer's defaults.
const auto kNoSettings = [](TZarqCTeDACTEClass&) {};

// Each situation the sheet must tell apart, with the texts that tell it.
TEST(DacteForm, EachSituationShowsWhatTellsItApart) {
  const tarvo::test::TempDir folder;
  // Written before the table because the logo case captures this path by reference; both live
  // until the loop ends.
  const std::string logo = folder.Write("logo.bmp", LogoBmp());
  const std::vector<Case> cases = {
      {"air",
       test::AirCTe,
       kNoSettings,
       {"AÉREO", "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "Lei 7.565", "PREVISÃO DO FLUXO DA CARGA", "0000123456",
        "EXPEDIDOR / REMETENTE"},
       {"CHEGADA DATA/HORA"}},
      {"water",
       test::WaterCTe,
       kNoSettings,
       {"AQUAVIÁRIO", "NAVIO ESTRELA DO NORTE", "BALSA 1/BALSA 2", "CABOTAGEM", "375,00"},
       {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"}},
      {"service",
       test::ServiceCTe,
       kNoSettings,
       {"DACTE OS", "FRETAMENTO EVENTUAL", "VALOR DO PIS", "45,98", "SEGURO DA VIAGEM", "Emitente",
        "ASSOCIAÇÃO DE TURISMO DO LITORAL", "TERMO AUTORIZAÇÃO DE FRETAMENTO", "MG - RJ"},
       {"DOCUMENTOS ORIGINÁRIOS", "REMETENTE"}},
      {"complement",
       [] {
         // Two complemented keys, to show that the sheet lists each of them and not just the
         // first.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.ide.tpCTe = tcComplemento;
           c.infCteComp10.Add().chCTe = test::SampleKey(777);
           c.infCteComp10.Add().chCTe = test::SampleKey(778);
         });
       },
       kNoSettings,
       {"CT-e COMPLEMENTADO", "COMPLEMENTO", FormatarChaveAcesso(test::SampleKey(777)),
        FormatarChaveAcesso(test::SampleKey(778))},
       {"PRODUTO PREDOMINANTE"}},
      {"substitute",
       [] {
         // The two keys are recognised by the nine-digit document number inside them: 555 appears
         // as 000000555.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.ide.tpCTe = tcSubstituto;
           c.infCTeNorm.infCteSub.chCte = test::SampleKey(555);
           c.infCTeNorm.infCteSub.refCteAnu = test::SampleKey(556);
         });
       },
       kNoSettings,
       {"SUBSTITUÍDO", "DE ANULAÇÃO", "000000555", "000000556"},
       {"CHEGADA DATA/HORA"}},
      {"contingency",
       [] {
         // Emptying the protocol leaves a CT-e the authority has not answered, and the key is made
         // again after the emission type has changed.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.ide.tpEmis = teFSDA;
           c.procCTe = {};
           test::SetKey(c, 5);
         });
       },
       kNoSettings,
       {"DADOS DO CT-E", "DACTE em Contingência - Impresso em decorrência de problemas técnicos."},
       {"Consulta de autenticidade"}},
      {"homologation",
       [] { return With(test::RoadCTe(), [](TCTe& c) { c.ide.tpAmb = taHomologacao; }); },
       kNoSettings,
       {"CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"},
       {}},
      {"cancelled",
       [] { return With(test::RoadCTe(), [](TCTe& c) { c.procCTe.cStat = 151; }); },
       kNoSettings,
       {"CT-e CANCELADO", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"},
       {}},
      {"never-sent",
       [] {
         // Both the protocol and the emission date are unset. The absent 1899 makes sure that an
         // unset date leaves a blank and does not print as a date of that year.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.procCTe = {};
           c.ide.dhEmi = {};
         });
       },
       kNoSettings,
       {"CT-e NÃO ENVIADO, SEM VALOR FISCAL"},
       {"1899", "PROTOCOLO DE AUTORIZAÇÃO"}},
      {"stub-foot-bar",
       test::RoadCTe,
       [](TZarqCTeDACTEClass& p) {
         // The bar layout has its own captions, so the arrival field of the standard layout must
         // be gone. The summary option adds the amount receivable to the stub.
         p.PosCanhoto = prRodape;
         p.PosCanhotoLayout = prlBarra;
         p.ExibeResumoCanhoto = true;
       },
       {"DATA DE RECEBIMENTO", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", "VALOR A RECEBER: R$ 1.532,75"},
       {"CHEGADA DATA/HORA"}},
      {"stub-left", test::RoadCTe, [](TZarqCTeDACTEClass& p) { p.PosCanhoto = prEsquerda; }, {"CHEGADA DATA/HORA"}, {}},
      {"logo",
       test::RoadCTe,
       [&](TZarqCTeDACTEClass& p) {
         // The picture leaves no text to search, so this case checks what prints beside it: the
         // print time label and the user after a dash.
         p.Logo = logo;
         p.ImprimirHoraSaida = true;
         p.Usuario = "OPERADOR";
       },
       {"DATA / HORA DA IMPRESSÃO:", "- OPERADOR"},
       {}},
      {"fourteen-components",
       [] {
         // The sheet has room for twelve components, so 113 and 114 are left out. Numbering from
         // 101 keeps one name from being part of another, as PARCELA 1 would be of PARCELA 13.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.vPrest.Comp.Clear();
           for (int i = 1; i <= 14; ++i) c.vPrest.Comp.Add().xNome = "PARCELA " + std::to_string(100 + i);
         });
       },
       kNoSettings,
       {"PARCELA 101", "PARCELA 112"},
       {"PARCELA 113", "PARCELA 114"}},
      {"long-names",
       [] {
         return With(test::RoadCTe(), [](TCTe& c) {
           c.emit.xNome = "TRANSPORTES RODOVIÁRIOS AÇOITÉIA CONCEIÇÃO E IRMÃOS ÚNICOS LTDA";
           c.rem.xNome = "INDÚSTRIA E COMÉRCIO DE CALÇADOS JOÃO PESSOA SÃO JOSÉ DO EGITO";
           c.dest.xNome = "DISTRIBUIDORA DE PRODUTOS ALIMENTÍCIOS AÇAÍ DO PARÁ E AMAPÁ SA";
         });
       },
       kNoSettings,
       {"CALÇADOS JOÃO PESSOA", "AÇAÍ DO PARÁ"},
       {}},
  };
  for (const Case& c : cases) {
    // A new printer for each case, or the stub and logo settings of one would reach the next.
    TZarqCTeDACTEClass printer;
    c.printer(printer);
    const Rendered page = Render(c.cte(), printer, folder, std::string("dacte-") + c.name);
    for (const std::string& text : c.shown)
      EXPECT_NE(page.text.find(text), std::string::npos) << c.name << ": " << text;
    for (const std::string& text : c.absent)
      EXPECT_EQ(page.text.find(text), std::string::npos) << c.name << ": " << text;
  }
}

// A value the document does not hold prints nothing, on either sheet; one it holds, even a zero it must state, prints.
TEST(DacteForm, AValueTheDocumentDoesNotHoldPrintsNothing) {
  const tarvo::test::TempDir folder;
  using Values = std::vector<std::pair<std::string, std::string>>;
  // Holds none of the federal taxes, so their boxes must stay blank instead of showing zeros.
  const auto os_without_federal = [] { return With(test::ServiceCTe(), [](TCTe& c) { c.imp.infTribFed = {}; }); };
  // The cargo value is optional: after the reset there is none and the box is blank, while the
  // road-value-zero case stores a zero, which prints as 0,00.
  const auto road_without_value = [] {
    return With(test::RoadCTe(), [](TCTe& c) { c.infCTeNorm.infCarga.vCarga.reset(); });
  };
  // An empty expected value means that nothing may stand under the caption. The a5 flag picks the
  // sheet. The passenger transport case shows the exception among the taxes: INSS is stated as
  // 0,00 while PIS stays blank.
  const struct {
    const char* name;
    bool a5;
    std::function<TCTe()> cte;
    Values values;  // caption, what prints under it
  } cases[] = {
      {"os-federal-held",
       false,
       test::ServiceCTe,
       {{"VALOR DO PIS", "9,96"}, {"VALOR COFINS", "45,98"}, {"VALOR DO IMPOSTO DE RENDA", ""}}},
      {"os-without-federal",
       false,
       os_without_federal,
       {{"VALOR DO PIS", ""},
        {"VALOR COFINS", ""},
        {"VALOR DO IMPOSTO DE RENDA", ""},
        {"VALOR DO INSS", ""},
        {"VALOR DO CSLL", ""}}},
      {"os-inss-it-must-state",
       false,
       [&] { return With(os_without_federal(), [](TCTe& c) { c.ide.tpServ = tsTranspPessoas; }); },
       {{"VALOR DO INSS", "0,00"}, {"VALOR DO PIS", ""}}},
      {"road-value-held", false, test::RoadCTe, {{"VALOR TOTAL DA MERCADORIA", "48.750,90"}}},
      {"road-without-value", false, road_without_value, {{"VALOR TOTAL DA MERCADORIA", ""}}},
      {"road-value-zero",
       false,
       [] { return With(test::RoadCTe(), [](TCTe& c) { c.infCTeNorm.infCarga.vCarga = Currency(); }); },
       {{"VALOR TOTAL DA MERCADORIA", "0,00"}}},
      {"icms90-without-reduction",
       false,
       [] {
         // Base, rate and tax are set but no reduction, so the reduction box stays blank beside a
         // base of 100,00.
         return With(test::RoadCTe(), [](TCTe& c) {
           c.imp.ICMS.SituTrib = cst90;
           c.imp.ICMS.ICMS90.vBC = Currency::FromInt(100);
           c.imp.ICMS.ICMS90.pICMS = Currency::FromInt(12);
           c.imp.ICMS.ICMS90.vICMS = Currency::FromInt(12);
         });
       },
       {{"BASE DE CÁLCULO", "100,00"}, {"% RED.BC.CALC.", ""}}},
      {"a5-os",
       true,
       test::ServiceCTe,
       {{"VALOR TOTAL DA MERCADORIA", ""}, {"PRODUTO PREDOMINANTE", ""}, {"PESO BRUTO (Kg)", ""}}},
      {"a5-road-without-value", true, road_without_value, {{"VALOR TOTAL DA MERCADORIA", ""}}},
      {"a5-road-value-held", true, test::RoadCTe, {{"VALOR TOTAL DA MERCADORIA", "48.750,90"}}},
  };
  for (const auto& c : cases) {
    // The checks below name only the caption; the trace adds the case to a failure message.
    SCOPED_TRACE(c.name);
    TZarqCTeDACTEClass printer;
    const TCTe cte = c.cte();
    // The two forms meet in Report, which is all that rendering needs. The CT-e and the printer
    // are declared before the form, so they outlive it.
    std::unique_ptr<Report> form;
    if (c.a5) {
      form = std::make_unique<DacteA5>(cte, printer);
    } else {
      form = std::make_unique<DacteRetrato>(cte, printer);
    }
    const Rendered page = test::Render(*form, folder.Path(), std::string("held-") + c.name);
    // Compared for equality, not searched for, since an empty value would be found in any text.
    for (const auto& [caption, value] : c.values)
      EXPECT_EQ(tarvo::test::ValueUnder(page.pdf, caption), value) << caption;
  }
}

// Returns the first text shape whose whole text matches, or null when there is none. The pointer
// leads into the page passed in, so that page must stay alive while it is used.
const TextShape* FindText(const Page& page, std::string_view text) {
  for (const Shape& shape : page.shapes) {
    if (const auto* t = std::get_if<TextShape>(&shape); t && t->text == text) return t;
  }
  return nullptr;
}

// Every barcode reads back from a 200 dpi render of the page; the stub's, which holds the header's key too, from
// the strip of that render around the stub. Bars are drawn at fractions of a pixel there, so whether a symbol reads
// depends on its digits: the keys of another issuer read as well as ours.
TEST(DacteForm, EveryBarcodeReadsFromTheRender) {
  const tarvo::test::TempDir folder;
  struct Case {
    const char* name;
    TkfnTipoEmissao tpEmis;
    TPosRecibo stub;
    TPosReciboLayout layout;
  };
  // The contingency case checks the second key's symbol. The other three put the bar layout in
  // each stub position, where the stub has a bar code of its own.
  const Case cases[] = {
      {"barcode-contingency", teFSDA, prCabecalho, prlPadrao},
      {"barcode-stub-top", teNormal, prCabecalho, prlBarra},
      {"barcode-stub-left", teNormal, prEsquerda, prlBarra},
      {"barcode-stub-foot", teNormal, prRodape, prlBarra},
  };
  const std::string keys[] = {test::SampleKey(4321), "35250183746501000149570010000000111246800115"};
  for (const Case& c : cases) {
    for (const std::string& id : keys) {
      SCOPED_TRACE(id);
      TCTe cte = test::RoadCTe();
      cte.infCTe.Id = "CTe" + id;
      cte.ide.tpEmis = c.tpEmis;
      // Only a contingency emission loses its protocol; the normal ones stay authorised.
      if (c.tpEmis != teNormal) cte.procCTe = {};
      TZarqCTeDACTEClass printer;
      printer.PosCanhoto = c.stub;
      printer.PosCanhotoLayout = c.layout;
      DacteRetrato form(cte, printer);
      // The prepared document is kept because its shapes tell where the stub lies, and the PDF is
      // written from the same document, so the positions agree.
      const PageDocument document = Prepare(form);
      const std::string pdf = test::WritePdf(document, folder.Path(), c.name);
      const std::string symbols = test::Barcodes(pdf);
      // The line break at the end makes the match cover the symbol to its last digit.
      EXPECT_NE(symbols.find("CODE-128:" + Chave(cte) + "\n"), std::string::npos) << c.name << ": " << symbols;
      if (c.tpEmis != teNormal) {
        const std::string key = TZarqCTe().GerarChaveContingencia(cte);
        EXPECT_NE(symbols.find("CODE-128:" + key + "\n"), std::string::npos) << c.name << ": " << symbols;
      }
      // The header carries the same key, so a search of the whole page would succeed even if the
      // stub's symbol did not read. The stub is therefore scanned alone, in a strip placed by the
      // baseline of its caption.
      if (c.layout == prlBarra) {
        const TextShape* caption = FindText(document.pages.at(0), "DATA DE RECEBIMENTO");
        ASSERT_NE(caption, nullptr) << c.name;
        const std::string stub = test::Barcodes(pdf, 200, caption->baseline - 30, 70);
        // Equality demands exactly one symbol in the strip, so the header's must fall outside it.
        EXPECT_EQ(stub, "CODE-128:" + Chave(cte) + "\n") << c.name;
      }
    }
  }
}

// The dotted cut line keeps clear of the stub's and the header's frames wherever the stub goes.
TEST(DacteForm, TheCutLineRunsClearOfTheFramesAroundIt) {
  // Three positions with two layouts give six sheets, each expected to have one horizontal dotted
  // line.
  for (const TPosRecibo stub : {prCabecalho, prEsquerda, prRodape}) {
    for (const TPosReciboLayout layout : {prlPadrao, prlBarra}) {
      TZarqCTeDACTEClass printer;
      printer.PosCanhoto = stub;
      printer.PosCanhotoLayout = layout;
      const TCTe cte = test::RoadCTe();
      DacteRetrato form(cte, printer);
      // Copied, since the prepared document is a temporary that is gone after this statement; a
      // reference to its page would dangle.
      const Page page = Prepare(form).pages.at(0);
      std::vector<double> cuts, edges;
      for (const Shape& shape : page.shapes) {
        // Only horizontal lines matter for a vertical distance. The dotted one is the cut; the
        // others count as edges, like the top and bottom of each stroked rectangle. A rectangle
        // without a stroke shows no frame and is passed over.
        if (const auto* line = std::get_if<LineShape>(&shape); line && line->y1 == line->y2) {
          (line->dash == Dash::kDotted ? cuts : edges).push_back(line->y1);
        } else if (const auto* rect = std::get_if<RectShape>(&shape); rect && rect->stroke_width > 0) {
          edges.insert(edges.end(), {rect->y, rect->y + rect->height});
        }
      }
      // An ASSERT, because the cut line is read by index below.
      ASSERT_EQ(cuts.size(), 1u) << stub << " " << layout;
      double nearest = 1e9;
      // With a cut at 100 and edges at 92 and 105, the nearest is 5 away and passes; an edge at
      // 103 would fail.
      for (const double edge : edges) nearest = std::min(nearest, std::abs(edge - cuts[0]));
      EXPECT_GE(nearest, 4) << "stub " << stub << ", layout " << layout << ": the cut line at " << cuts[0];
    }
  }
}

// A CMYK logo, in either of Adobe's forms, prints in its colour.
TEST(DacteForm, ACmykLogoPrintsInItsColour) {
  const tarvo::test::TempDir folder;
  for (const samples::InkForm form : {samples::InkForm::kAdobeCmyk, samples::InkForm::kAdobeYcck}) {
    TZarqCTeDACTEClass printer;
    // No cyan, full magenta, full yellow and no black. The second form overwrites the first one's
    // file.
    printer.Logo = folder.Write("logo.jpg", samples::InkJpeg(form, {0, 255, 255, 0}, 48, 32));  // red
    const TCTe cte = test::RoadCTe();
    DacteRetrato form_report(cte, printer);
    const PageDocument document = Prepare(form_report);
    const ImageShape* logo = nullptr;
    // Without a break, the last image shape of the page is the one kept.
    for (const Shape& shape : document.pages.at(0).shapes) {
      if (const auto* image = std::get_if<ImageShape>(&shape)) logo = image;
    }
    ASSERT_NE(logo, nullptr);
    const std::string pdf = test::WritePdf(document, folder.Path(), "dacte-cmyk-logo");
    // Taken at the centre of the logo, away from edges where neighbouring colours could blend.
    const Rgb colour = test::Colour(pdf, logo->x + logo->width / 2, logo->y + logo->height / 2);
    // Limits instead of exact values leave room for the losses of JPEG and of the ink conversion,
    // yet an inverted or misread picture would fall far outside them.
    EXPECT_GT(colour.r, 225);
    EXPECT_LT(colour.g, 30);
    EXPECT_LT(colour.b, 30);
  }
}

}  // namespace
}  // namespace tarvo::printing::dacte
