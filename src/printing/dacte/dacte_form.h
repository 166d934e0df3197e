// The DACTE on an A4 portrait page: one report per CT-e, of page-header bands in a fixed order, each deciding before
// it prints whether it prints on this page. The stub, the parties, the cargo and the other page-1 bands print once;
// the header (and the CT-e OS service, the annulled CT-e and the insurance) on every page; the originating documents
// take 10 rows on page 1 and up to 59 on each further page, for as many pages as their rows need.
//
// The form reads the CT-e and the printer's settings, which must outlive it, and draws nothing until the report
// runs (printing::Prepare). A logo that names an existing file that is no picture throws EPictureError here.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "cte/document/model.h"
#include "cte/services/printer_interface.h"
#include "printing/dacte/dacte_values.h"
#include "printing/engine/cell_table.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte {

// The grey title row of a section.
Cell& Heading(CellTable& grid, std::string caption);
// A grid of captioned cells in the DACTE's fonts, at `left`, `top` of the band, `width` wide.
CellTable& FormGrid(Band& band, double left, double top, double width);
// The air receipt: the declaration, the liability text and the two signature blocks.
void FillAirStub(CellTable& grid, double width);
// The printer's margins, in millimetres, on the report.
void ApplyMargins(Report& report, const TZarqDFeReport& printer);

class DacteRetrato : public Report {
 public:
  // With `printer_margins` the printer's margins apply, else the form's 7 mm.
  DacteRetrato(const cte::TCTe& cte, const TZarqCTeDACTEClass& printer, bool printer_margins = true);

  // Rows of the originating documents on each page, for tests: page number to count.
  const std::map<int, int>& RowsPerPage() const { return rows_per_page_; }

  static constexpr int kRowsFirstPage = 10;
  static constexpr int kRowsLaterPage = 59;

  // A protocol text that, when not empty, replaces the protocol line of every later A4 DACTE of the process.
  static void ProtocoloCTe(std::string_view protocolo);

 private:
  // A grid of captioned cells in the form's fonts.
  CellTable& Grid(Band& band, double left, double top, double width);
  Band& PageOneBand(double height, std::string name, bool shown);
  Band& EveryPageBand(double height, std::string name, bool shown);

  void AddStub();
  void AddHeader();
  void AddParties();
  void AddPartiesOS();
  void AddCargo();
  void AddComplement();
  void AddDangerousGoods();
  void AddServiceOS();
  void AddValues();
  void AddDocuments();
  void AddAnnulled();
  void AddCargoFlow();
  void AddObservations();
  void AddNewVehicles();
  void AddInsurance();
  void AddRoad();
  void AddRoadFullLoad();
  void AddAir();
  void AddWater();
  void AddReserved();
  void AddFooter();

  bool Model67() const { return cte_.ide.modelo == 67; }
  bool TypeIs(std::initializer_list<cte::TkfteTipoCTe> types) const;

  const cte::TCTe& cte_;
  const TZarqCTeDACTEClass& printer_;
  double width_;
  Documents documents_;
  std::size_t next_row_ = 0;
  std::map<int, std::size_t> first_row_of_page_;
  std::map<int, int> rows_per_page_;
  bool values_printed_ = false;
};

}  // namespace tarvo::printing::dacte
