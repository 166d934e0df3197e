#include "printing/dacte/dacte_form.h"

#include <algorithm>

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

DacteRetrato::DacteRetrato(const TCTe& cte, const TZarqCTeDACTEClass& printer, bool printer_margins)
    : Report(kA4Width, kA4Height), cte_(cte), printer_(printer) {
  if (printer_margins) ApplyMargins(*this, printer);
  width_ = BandWidth();
  info.title = "CT-e: " + Numero9(cte.ide.nCT);
  documents_ = Documentos(cte);

  // The stub and its cut line go at the head of the page, or to its foot; the air stub always sits over the header.
  const bool foot = printer.PosCanhoto == prRodape;
  if (printer.PosCanhoto == prCabecalho) AddStub();
  {
    // The cut line keeps its 12 units wherever it goes, so that the dotted line runs clear of the frames around it.
    Band& cut = AddBand(foot ? BandType::kFooter : BandType::kHeader, 12, "rlb_DivisaoRecibo");
    cut.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
    cut.Add<Rule>(Box{0, 6, width_, 0}, 0.75, Dash::kDotted);
  }
  if (printer.PosCanhoto != prCabecalho) AddStub();
  AddHeader();
  AddParties();
  AddPartiesOS();
  AddCargo();
  AddComplement();
  AddDangerousGoods();
  AddServiceOS();
  AddValues();
  AddDocuments();
  AddAnnulled();
  AddCargoFlow();
  AddObservations();
  AddNewVehicles();
  AddInsurance();
  AddRoad();
  AddRoadFullLoad();
  AddAir();
  AddWater();
  AddReserved();
  AddFooter();
}

Cell& Heading(CellTable& grid, std::string caption) {
  Cell& cell = grid.AddHeading(std::move(caption));
  cell.fill = Rgb{225, 225, 225};
  cell.size = 6.5;
  return cell;
}

void ApplyMargins(Report& report, const TZarqDFeReport& printer) {
  report.margins.top = MmToUnits(printer.MargemSuperior);
  report.margins.bottom = MmToUnits(printer.MargemInferior);
  report.margins.left = MmToUnits(printer.MargemEsquerda);
  report.margins.right = MmToUnits(printer.MargemDireita);
}

bool DacteRetrato::TypeIs(std::initializer_list<TkfteTipoCTe> types) const {
  return std::find(types.begin(), types.end(), cte_.ide.tpCTe) != types.end();
}

CellTable& DacteRetrato::Grid(Band& band, double left, double top, double width) {
  return FormGrid(band, left, top, width);
}

CellTable& FormGrid(Band& band, double left, double top, double width) {
  CellTable& grid = band.Add<CellTable>(Box{left, top, width, 0});
  grid.caption_font = Font{Typeface::kSans, 5, false, false};
  grid.value_font = Font{Typeface::kSans, 7, false, false};
  grid.min_value_size = 5.5;
  grid.padding = 1.2;
  grid.stroke_width = 0.6;
  return grid;
}

// A band is as high as its content: the grids size their rows, so a design height would only leave a gap.
Band& DacteRetrato::PageOneBand(double /*height*/, std::string name, bool shown) {
  Band& band = AddBand(BandType::kHeader, 0, std::move(name));
  band.grows = shown;
  band.visible = shown;
  band.before_print = [](Band&, PrintContext& context) { return context.page == 1; };
  return band;
}

Band& DacteRetrato::EveryPageBand(double /*height*/, std::string name, bool shown) {
  Band& band = AddBand(BandType::kHeader, 0, std::move(name));
  band.grows = shown;
  band.visible = shown;
  return band;
}

}  // namespace tarvo::printing::dacte
