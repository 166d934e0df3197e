// The DACTE on an A5 sheet (210 × 148 mm, the long side across): the receipt stub at the top or at the end, the
// header on every page, the page-1 bands of parties, cargo and tax, values, observations with road data and status
// stamp, the air and waterway data, and the originating documents two to a line, four lines to a page. A band that
// does not fit the small sheet goes on to the next page: nothing is cut.
//
// The form reads the CT-e and the printer's settings, which must outlive it, and draws nothing until the report
// runs (printing::Prepare). A logo that names an existing file that is no picture throws EPictureError here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cte/document/model.h"
#include "cte/services/printer_interface.h"
#include "printing/dacte/dacte_values.h"
#include "printing/engine/cell_table.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte {

// The originating documents of the A5 form: one running count over every list, two to a row.
std::vector<DocumentRow> DocumentosA5(const cte::TCTe& cte);
// The protocol area of the A5 header; the contingency key is `componente`'s (see ChaveContingencia).
ProtocolArea ProtocoloA5(const cte::TCTe& cte, const TZarqCTe* componente = nullptr);
// The large stamp over the observations; empty when none.
std::string CarimboA5(const cte::TCTe& cte, bool cancelada);
// The lines of the observations memo and of the fiscal box.
std::vector<std::string> ObservacoesA5(const cte::TCTe& cte);
std::vector<std::string> FiscoA5(const cte::TCTe& cte);

class DacteA5 : public Report {
 public:
  // With `printer_margins` the printer's margins apply, else the form's 7 mm.
  DacteA5(const cte::TCTe& cte, const TZarqCTeDACTEClass& printer, bool printer_margins = true);

  static constexpr int kLinesPerPage = 4;

  // A protocol text that, when not empty, replaces the protocol line of every later A5 DACTE of the process.
  static void ProtocoloCTe(std::string_view protocolo);

 private:
  CellTable& Grid(Band& band, double left, double top, double width);
  Band& PageOneBand(std::string name, bool shown);

  void AddStub(BandType type, std::string name, bool shown);
  void AddAirStub();
  void AddHeader();
  void AddParties();
  void AddExpedRec();
  void AddCargo();
  void AddComplement();
  void AddValues();
  void AddObservations();
  void AddDocumentCaptions();
  void AddDocuments();
  void AddAir();
  void AddWater();
  void AddSystem();

  bool Normal() const { return cte_.ide.tpCTe == cte::tcNormal; }

  const cte::TCTe& cte_;
  const TZarqCTeDACTEClass& printer_;
  double width_;
  std::vector<DocumentRow> rows_;
  int lines_ = 0;
};

}  // namespace tarvo::printing::dacte
