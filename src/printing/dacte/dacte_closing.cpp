// The observations with the status stamp, the reserved areas and the footer of the A4 DACTE.
#include <string>
#include <vector>

#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "printing/dacte/dacte_form.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

namespace {

// "xCampo: xTexto" for each item, each then cut into its lines.
void AddFields(const TObsContCollection& fields, std::vector<std::string>& lines) {
  for (const TObsContCollectionItem& field : fields) {
    for (std::string& line : TextLines(field.xCampo + ": " + field.xTexto)) lines.push_back(std::move(line));
  }
}

}  // namespace

void DacteRetrato::AddObservations() {
  Band& band = PageOneBand(70, "rlb_09_Obs", true);
  const Observations obs = Observacoes(cte_, printer_.Cancelada, printer_.EPECEnviado);
  CellTable& grid = Grid(band, 0, 0, width_);
  Heading(grid, "OBSERVAÇÕES");
  grid.AddRow(obs.stamp.empty() ? 46 : 24);
  grid.AddCell({}, JoinLines(obs.lines));
  // The stamp that marks a sheet without fiscal value, cancelled or denied, under the observations it must not hide.
  if (!obs.stamp.empty()) {
    grid.AddRow(30);
    Cell& stamp = grid.AddCell({}, obs.stamp);
    stamp.size = 18;
    stamp.bold = true;
    stamp.align = Align::kCenter;
    stamp.color = Rgb{150, 150, 150};
  }
}

void DacteRetrato::AddReserved() {
  Band& band = PageOneBand(69, "rlb_16_DadosExcEmitente", true);
  std::vector<std::string> issuer, fisco;
  AddFields(cte_.compl_.ObsCont, issuer);
  if (!Trim(cte_.imp.infAdFisco).empty()) fisco = TextLines(cte_.imp.infAdFisco);
  AddFields(cte_.compl_.ObsFisco, fisco);
  CellTable& grid = Grid(band, 0, 0, width_);
  grid.AddRow(66);
  grid.AddCell("USO EXCLUSIVO DO EMISSOR DO CT-E", JoinLines(issuer), width_ * 0.6);
  grid.AddCell("RESERVADO AO FISCO", JoinLines(fisco));
}

void DacteRetrato::AddFooter() {
  Band& band = PageOneBand(16, "rlb_17_Sistema", true);
  const Font font{Typeface::kSans, 6, false, false};
  if (printer_.ImprimirHoraSaida) {
    std::string text = "DATA / HORA DA IMPRESSÃO: " + FormatDateTimeBr(DateTime::Now());
    if (!printer_.Usuario.empty()) text += " - " + printer_.Usuario;
    band.Add<Label>(Box{0, 3, width_ / 2, 10}, text, font);
  }
  if (!printer_.Sistema.empty())
    band.Add<Label>(Box{width_ / 2, 3, width_ / 2, 10}, printer_.Sistema, font, Align::kRight);
}

}  // namespace tarvo::printing::dacte
