// The DACTE of CT-e that other issuers wrote, read from their XML: each form prints what the document holds and
// leaves empty what it leaves out, names the parties it names, lays the documents out by column and prints a
// multimodal CT-e's own insurance. Also the A5's sheets: one is printed only for content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "printing/dacte/dacte_a5_form.h"
#include "printing/dacte/dacte_form.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/event_form.h"
#include "printing/dacte/issued_elsewhere.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "printing/engine/font_metrics.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every text shape of every page, as the page model holds it.
std::vector<TextShape> Texts(const PageDocument& document) {
  std::vector<TextShape> texts;
  for (const Page& page : document.pages) {
    for (const Shape& shape : page.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) texts.push_back(*text);
    }
  }
  return texts;
}

// The texts that a value worked out from nothing prints: a post code, a CNPJ or a phone of zeros, the separators
// of an address or a town without their parts.
void ExpectNothingMadeUp(const PageDocument& document, const std::string& name) {
  for (const TextShape& text : Texts(document)) {
    for (const char* made_up : {"00000-000", "00.000.000/0000-00", "000.000.000-00", "(00)"})
      EXPECT_FALSE(Has(text.text, made_up)) << name << ": " << text.text;
    for (const char* bare : {",", "-", " - ", ", ", "CEP:"}) EXPECT_NE(text.text, bare) << name;
  }
}

using FormOf = std::function<std::unique_ptr<Report>(const TCTe&, const TZarqCTeDACTEClass&)>;
const FormOf kA4 = [](const TCTe& cte, const TZarqCTeDACTEClass& printer) {
  return std::make_unique<DacteRetrato>(cte, printer);
};
const FormOf kA5 = [](const TCTe& cte, const TZarqCTeDACTEClass& printer) {
  return std::make_unique<DacteA5>(cte, printer);
};

TEST(DacteFromOtherIssuers, APartyLeftOutOrAbroadPrintsOnlyWhatItHolds) {
  const tarvo::test::TempDir folder;
  struct Case {
    const char* name;
    const FormOf* form;
    std::string xml;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"a4-foreign-recipient",
       &kA4,
       test::ForeignRecipientXml(),
       {"DISTRIBUIDORA PATAGONIA S.R.L.", "AVENIDA CORRIENTES, 1234", "EXTERIOR - EX", "ARGENTINA", "03105-000",
        "SAO PAULO - SP"},
       {"CEP:"}},  // the issuer has no post code
      {"a5-foreign-recipient",
       &kA5,
       test::ForeignRecipientXml(),
       {"DISTRIBUIDORA PATAGONIA S.R.L.", "AVENIDA CORRIENTES, 1234", "EXTERIOR - EX", "ARGENTINA", "03105-000"},
       {"CEP:"}},
      {"a4-no-recipient", &kA4, test::NoRecipientXml(), {"METALURGICA PAULISTA DE ELOS S.A."}, {"PATAGONIA"}},
      {"a5-no-recipient", &kA5, test::NoRecipientXml(), {"METALURGICA PAULISTA DE ELOS S.A."}, {"PATAGONIA"}},
  };
  for (const Case& c : cases) {
    const TCTe cte = test::ReadCTe(c.xml);
    ASSERT_EQ(cte.ide.nCT, 7701) << c.name << ": the document reads";
    TZarqCTeDACTeRL printer;
    const std::unique_ptr<Report> form = (*c.form)(cte, printer);
    const test::Rendered r = test::Render(*form, folder.Path(), c.name);
    test::Keep(r.pdf, c.name);
    for (const std::string& text : c.shown) EXPECT_TRUE(Has(r.text, text)) << c.name << ": " << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Has(r.text, text)) << c.name << ": " << text;
    const std::unique_ptr<Report> again = (*c.form)(cte, printer);
    ExpectNothingMadeUp(Prepare(*again), c.name);
  }

  // The taker's block of the A4 and of the event report names the recipient abroad, who takes the service.
  const TCTe cte = test::ReadCTe(test::ForeignRecipientXml());
  TZarqCTeDACTeRL printer;
  const Party taker = Tomador(cte);
  EXPECT_EQ(taker.nome, "DISTRIBUIDORA PATAGONIA S.R.L.");
  EXPECT_EQ(taker.cep, "");
  EXPECT_EQ(taker.cnpjcpf, "");
  EXPECT_EQ(taker.endereco1, "AVENIDA CORRIENTES, 1234 - SAN NICOLAS") << "no blank complement between dashes";
  PrintedEvent event;
  event.chCTe = OnlyNumber(cte.infCTe.Id);
  event.tpEvento = teCancelamento;
  event.TipoEvento = "110111";
  event.nSeqEvento = 1;
  EventReport report(event, &cte, printer);
  const PageDocument document = Prepare(report);
  ExpectNothingMadeUp(document, "event report");
  const std::string pdf = test::WritePdf(document, folder.Path(), "event-foreign-taker");
  EXPECT_TRUE(Has(test::PdfText(pdf), "DISTRIBUIDORA PATAGONIA S.R.L."));
}

TEST(DacteFromOtherIssuers, ATollVoucherWithoutItsPayer) {
  // A full load of an earlier layout: the toll voucher's payer is optional, and none prints blank.
  TCTe cte = test::RoadCTe();
  cte.infCTe.versao = 2.00;
  cte.infCTeNorm.rodo.lota = ltSim;
  TValePedCollectionItem& vale = cte.infCTeNorm.rodo.valePed.Add();
  vale.CNPJForn = "51819093000111";
  vale.nCompra = "VP-5544";
  TZarqCTeDACTeRL printer;
  DacteRetrato form(cte, printer);
  const PageDocument document = Prepare(form);
  ExpectNothingMadeUp(document, "toll voucher");
  std::vector<std::string> texts;
  for (const TextShape& text : Texts(document)) texts.push_back(text.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "51.819.093/0001-11"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "VP-5544"), texts.end());
}

TEST(DacteFromOtherIssuers, TheA5ServiceCTeNamesItsOwnTaker) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  const TCTe cte = test::ServiceCTe();
  DacteA5 form(cte, printer);
  const test::Rendered r = test::Render(form, folder.Path(), "a5-service");
  test::Keep(r.pdf, "a5-service");
  const std::string first = test::PdfText(r.pdf, 1);
  for (const char* text : {"ASSOCIAÇÃO DE TURISMO DO LITORAL", "55.666.777/0001-45", "SANTOS - SP", "01310-100"})
    EXPECT_TRUE(Has(first, text)) << text;
  // A CT-e OS has no sender or recipient: neither block, nor a taker named by a role it does not have.
  for (const char* text : {"REMETENTE", "INDÚSTRIA DE MÓVEIS PAULISTA", "COMÉRCIO CARIOCA"})
    EXPECT_FALSE(Has(r.text, text)) << text;
}

TEST(DacteFromOtherIssuers, AMultimodalCTePrintsTheInsuranceOfItsGroup) {
  const tarvo::test::TempDir folder;
  const TCTe cte = test::ReadCTe(test::MultimodalXml());
  ASSERT_EQ(cte.ide.modal, mdMultimodal);
  ASSERT_EQ(cte.infCTeNorm.seg.Count(), 0) << "layout 4.00 has no insurance outside the multimodal group";
  for (const auto& [name, form] : {std::pair{"a4-multimodal", &kA4}, std::pair{"a5-multimodal", &kA5}}) {
    TZarqCTeDACTeRL printer;
    const std::unique_ptr<Report> report = (*form)(cte, printer);
    const test::Rendered r = test::Render(*report, folder.Path(), name);
    test::Keep(r.pdf, name);
    for (const char* text : {"SEGURADORA ATLANTICO SUL S.A.", "APOL-7788-2026", "AVERB-000991"})
      EXPECT_TRUE(Has(r.text, text)) << name << ": " << text;
  }
  // Another modal's CT-e keeps its band as it was: a road CT-e of layout 4.00 prints no insurance band.
  TZarqCTeDACTeRL printer;
  TCTe road = test::ReadCTe(test::ForeignRecipientXml());
  road.infCTeNorm.multimodal.xSeg = "NOT PRINTED";
  DacteRetrato form(road, printer);
  EXPECT_FALSE(Has(test::Render(form, folder.Path(), "a4-road-insurance").text, "NOT PRINTED"));
}

TEST(DacteFromOtherIssuers, TheA4DocumentColumnsStandUnderTheirCaptions) {
  // A bill of lading has no kind: its issuer must still stand under the issuer's caption, as an NF's does.
  TCTe cte = test::RoadCTe();
  cte.infCTeNorm.infDoc.infNFe.Clear();
  TInfNFCollectionItem& nf = cte.infCTeNorm.infDoc.infNF.Add();
  nf.serie = "1";
  nf.nDoc = "4455";
  TEmiDocAntCollectionItem& emitente = cte.infCTeNorm.docAnt.emiDocAnt.Add();
  emitente.CNPJCPF = "39099603000128";
  TIdDocAntPapCollectionItem& bl = emitente.idDocAnt.Add().idDocAntPap.Add();
  bl.tpDoc = daBL;
  bl.serie = "7";
  bl.nDoc = "BL-0099";
  TIdDocAntPapCollectionItem& ctrc = emitente.idDocAnt.Add().idDocAntPap.Add();
  ctrc.tpDoc = daCTRC;
  ctrc.serie = "2";
  ctrc.nDoc = "880";
  ASSERT_EQ(TipoDocAnterior(daBL), "");

  TZarqCTeDACTeRL printer;
  DacteRetrato form(cte, printer);
  const std::vector<TextShape> texts = Texts(Prepare(form));
  std::map<std::string, std::vector<double>> x, baseline;
  for (const TextShape& text : texts) x[text.text].push_back(text.x), baseline[text.text].push_back(text.baseline);
  // Three rows in the left half: the NF, the bill of lading, the CTRC (each list and each group starts a row). The
  // NF's issuer is the sender, whose CNPJ its block also prints: the one on the NF number's line.
  ASSERT_EQ(x["39.099.603/0001-28"].size(), 2u);
  double issuer = -1;
  for (std::size_t i = 0; i < x["22.333.444/0001-72"].size(); ++i) {
    if (baseline["22.333.444/0001-72"][i] == baseline["1-4455"].at(0)) issuer = x["22.333.444/0001-72"][i];
  }
  ASSERT_GT(issuer, 0) << "the NF's issuer on its number's line";
  EXPECT_DOUBLE_EQ(x["39.099.603/0001-28"][0], issuer) << "the bill of lading's issuer, after no kind";
  EXPECT_DOUBLE_EQ(x["39.099.603/0001-28"][1], issuer) << "the CTRC's issuer";
  EXPECT_GT(issuer, x["NF"].at(0) + TextWidth(Font{Typeface::kMono, 5.2, false, false}, std::string(30, '0')))
      << "the issuer column starts after the kind's 33 characters";
  EXPECT_DOUBLE_EQ(x["7-BL-0099"].at(0), x["1-4455"].at(0));
  EXPECT_DOUBLE_EQ(x["2-880"].at(0), x["1-4455"].at(0));
  EXPECT_DOUBLE_EQ(x["CTRC"].at(0), x["NF"].at(0));
  // Rows stay level: each number on its issuer's line, one row below the other.
  EXPECT_DOUBLE_EQ(baseline["7-BL-0099"].at(0), baseline["39.099.603/0001-28"].at(0));
  EXPECT_DOUBLE_EQ(baseline["2-880"].at(0), baseline["39.099.603/0001-28"].at(1));
  EXPECT_GT(baseline["7-BL-0099"].at(0), baseline["1-4455"].at(0));
  const tarvo::test::TempDir folder;
  DacteRetrato again(cte, printer);
  const test::Rendered r = test::Render(again, folder.Path(), "a4-bill-of-lading");
  test::Keep(r.pdf, "a4-bill-of-lading");
  // pdftotext lays the rows out as they stand: the columns start at the same place on the NF's line and the bill's.
  const auto line_of = [&](const std::string& text) {
    const std::size_t at = r.text.find(text);
    const std::size_t start = at == std::string::npos ? 0 : r.text.rfind('\n', at) + 1;
    return r.text.substr(start, r.text.find('\n', start) - start);
  };
  const std::string nf_line = line_of("1-4455"), bill = line_of("7-BL-0099");
  EXPECT_EQ(bill.find("39.099.603/0001-28"), nf_line.find("22.333.444/0001-72")) << nf_line << "\n" << bill;
  EXPECT_EQ(bill.find("7-BL-0099"), nf_line.find("1-4455")) << nf_line << "\n" << bill;
}

TEST(DacteFromOtherIssuers, TheA5PrintsASheetOnlyForContent) {
  // Content that fills the sheet to within less than the print-time line's height: the line goes on below it,
  // not onto a second sheet of its own.
  const tarvo::test::TempDir folder;
  TCTe cte = test::RoadCTe();
  cte.exped = {};
  cte.receb = {};
  cte.compl_.xObs = "ENTREGA AGENDADA";
  TZarqCTeDACTeRL printer;
  printer.PosCanhoto = prEsquerda;
  DacteA5 form(cte, printer);
  const test::Rendered r = test::Render(form, folder.Path(), "a5-stub-left-full-sheet");
  test::Keep(r.pdf, "a5-stub-left-full-sheet");
  EXPECT_EQ(r.pages, 1);
  EXPECT_TRUE(Has(r.text, "FOLHA")) << r.text;
  EXPECT_TRUE(Has(r.text, "01/01")) << "FOLHA counts the sheets printed";
  EXPECT_TRUE(Has(r.text, "DATA E HORA DA IMPRESSÃO"));
  EXPECT_TRUE(Has(r.text, FormatarChaveAcesso(test::SampleKey(1003, 55)))) << "the last document";

  // More documents than a sheet holds: the later sheets carry them, and every sheet counts them all.
  for (int i = 0; i < 6; ++i) cte.infCTeNorm.infDoc.infNFe.Add().chave = test::SampleKey(2000 + i, 55);
  DacteA5 longer(cte, printer);
  const test::Rendered more = test::Render(longer, folder.Path(), "a5-stub-left-more-sheets");
  ASSERT_GE(more.pages, 2);
  const std::string total = "/0" + std::to_string(more.pages);
  for (int page = 1; page <= more.pages; ++page)
    EXPECT_TRUE(Has(test::PdfText(more.pdf, page), "0" + std::to_string(page) + total)) << page;
  EXPECT_TRUE(Has(test::PdfText(more.pdf, more.pages), FormatarChaveAcesso(test::SampleKey(2005, 55))));
}

}  // namespace
}  // namespace tarvo::printing::dacte
