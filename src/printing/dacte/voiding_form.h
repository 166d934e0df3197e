// The report of a voided range of CT-e numbers: the voiding request and the authority's reply, on one A4 page. It
// is no fiscal document; it shows the range, its series, model and year, the reply's status and protocol and the
// justification. The environment and the justification are the request's, every other value the reply's.
//
// The form reads the request and the printer, which must outlive it.
#pragma once

#include <string>

#include "cte/services/events/voiding_request.h"
#include "cte/services/printer_interface.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte {

// Printed when the printer names neither a system nor a user.
inline constexpr char kCreditoRodape[] = "Tarvo.DFe - emissor de documentos fiscais de transporte";

class VoidingReport : public Report {
 public:
  // With `printer_margins` the printer's margins apply, else the form's 7 mm.
  VoidingReport(const TinutCTe& inut, const TZarqCTeDACTEClass& printer, bool printer_margins = true);

 private:
  void AddTitle();
  void AddVoiding();
  void AddFooter();

  const TinutCTe& inut_;
  const TZarqCTeDACTEClass& printer_;
};

// The document information of a voiding report's PDF: title and keywords of the CT-e it is printed with.
DocumentInfo VoidingPdfInfo(const cte::TCTe& cte);

}  // namespace tarvo::printing::dacte
