/*
 * Lays out the voiding report while it is constructed: margins first, then a title band, one
 * detail band with the voided range, and a footer. The detail band combines the request with the
 * reply stored inside it. VoidingPdfInfo stands apart from the class and derives the PDF's
 * properties from a CT-e.
 */
#include "printing/dacte/voiding_form.h"

#include "foundation/values/date_text.h"
#include "printing/dacte/dacte_form.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/dacte_values.h"
#include "printing/engine/cell_table.h"
#include "printing/engine/controls.h"

namespace tarvo::printing::dacte {

VoidingReport::VoidingReport(const TinutCTe& inut, const TZarqCTeDACTEClass& printer, bool printer_margins)
    : Report(kA4Width, kA4Height), inut_(inut), printer_(printer) {
  // Applied before the bands are added, because each of them takes its widths from BandWidth() as
  // it is built.
  if (printer_margins) ApplyMargins(*this, printer);
  info.title = "Inutilização";
  AddTitle();
  AddVoiding();
  AddFooter();
}

void VoidingReport::AddTitle() {
  Band& band = AddBand(BandType::kTitle, 0, "rlb_01_Titulo");
  band.grows = true;
  const double w = BandWidth();
  band.Add<Label>(Box{0, 4, w, 20}, "INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", Font{Typeface::kSans, 13, true, false},
                  Align::kCenter);
  band.Add<Label>(Box{0, 28, w, 14}, "Não possui valor fiscal, simples representação do fato indicado abaixo.",
                  Font{Typeface::kSans, 8, false, false}, Align::kCenter);
  band.Add<Label>(Box{0, 44, w, 14}, "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.",
                  Font{Typeface::kSans, 8, false, false}, Align::kCenter);
  band.Add<Frame>(Box{0, 0, w, 62}, 1);
}

void VoidingReport::AddVoiding() {
  Band& band = AddBand(BandType::kDetail, 0, "rlb_03_Inutilizacao");
  band.grows = true;
  // The detail band has no dataset behind it; a count of one stands for the single request it
  // shows.
  band.record_count = 1;
  const TRetInutCTe& reply = inut_.RetInutCTe;
  const double w = BandWidth();
  CellTable& grid = band.Add<CellTable>(Box{0, 4, w, 0});
  grid.caption_font = Font{Typeface::kSans, 5.5, false, false};
  grid.value_font = Font{Typeface::kSans, 8, false, false};
  grid.stroke_width = 1;
  Heading(grid, "INUTILIZAÇÃO DE NUMERAÇÃO").size = 0;
  grid.AddRow();
  grid.AddCell("ORGÃO", std::to_string(reply.cUF), w * 0.1);
  // A value other than taHomologacao prints as production.
  grid.AddCell("AMBIENTE", inut_.tpAmb == taHomologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO", w * 0.35);
  grid.AddCell("ANO", std::to_string(reply.ano), w * 0.1);
  grid.AddCell("MODELO", std::to_string(reply.Modelo), w * 0.1);
  grid.AddCell("SÉRIE", std::to_string(reply.Serie));
  grid.AddRow();
  // The range is written with both ends, so nCTIni 10 and nCTFin 15 give "10 a 15"; a single
  // voided number appears twice, as in "10 a 10".
  grid.AddCell("NÚMERAÇÃO INUTILIZADA", std::to_string(reply.nCTIni) + " a " + std::to_string(reply.nCTFin), w * 0.3);
  grid.AddCell("STATUS", std::to_string(reply.cStat) + " - " + reply.xMotivo, w * 0.4);
  // An unanswered request has no receipt time: the protocol prints without a date.
  grid.AddCell("Nº PROTOCOLO", reply.nProt + " " + DataHora(reply.dhRecbto));
  // The reply's justification serves only as the fallback for a request whose xJust is empty.
  grid.AddRow(87);
  // What was voided with is the request's justification; the authority's reply carries none of its own.
  grid.AddCell("JUSTIFICATIVA", inut_.xJust.empty() ? reply.xJust : inut_.xJust);
}

void VoidingReport::AddFooter() {
  Band& band = AddBand(BandType::kFooter, 19, "rlb_07_Rodape");
  const double w = BandWidth();
  const Font font{Typeface::kSans, 6.5, false, false};
  band.Add<Label>(Box{0, 4, w / 2, 12}, "DATA E HORA DA IMPRESSÃO: " + FormatDateTimeBr(DateTime::Now()), font);
  // One name is enough to replace the credit line: Sistema "X" with an empty Usuario prints "X -
  // ".
  const bool named = !printer_.Sistema.empty() || !printer_.Usuario.empty();
  band.Add<Label>(Box{w / 2, 4, w / 2, 12}, named ? printer_.Sistema + " - " + printer_.Usuario : kCreditoRodape, font,
                  Align::kRight);
}

// Starts from the CT-e's own PDF information and overwrites just the title, so the other
// properties stay as PdfInfo set them.
DocumentInfo VoidingPdfInfo(const cte::TCTe& cte) {
  DocumentInfo info = PdfInfo(cte);
  info.title = "Inutilização - Conhecimento nº " + Numero9(cte.ide.nCT);
  return info;
}

}  // namespace tarvo::printing::dacte
