// The report of one CT-e event (correction letter, cancellation, EPEC and the others) with the authority's reply, on
// an A4 page. With the CT-e the event belongs to, it also shows the CT-e, its issuer and its taker; without one, the
// event's own access key.
//
// The form reads the event, the CT-e and the printer, which must outlive it; a correction letter's corrections
// continue on further pages however many they are.
#pragma once

#include <string>
#include <vector>

#include "cte/document/model.h"
#include "cte/services/printer_interface.h"
#include "foundation/codes/codes.h"
#include "foundation/codes/event_types.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"
#include "printing/engine/cell_table.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte {

// What the report prints of an event: the request's data and the reply to it.
struct PrintedEvent {
  struct Correction {
    std::string grupoAlterado, campoAlterado, valorAlterado;
    int nroItemAlterado = 0;
  };
  struct Gtv {
    std::string nDoc, id;
  };

  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string chCTe;
  DateTime dhEvento;
  TkfnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  int cOrgao = 0;
  std::string TipoEvento;  // the six-digit code
  std::string DescEvento;  // the event's own description
  // Detail of the event.
  std::string nProt, xJust, xOBS, UFIni, UFFim, xRegistro, nDoc, xNome, nProtCE;
  Currency vICMS, vTPrest, vCarga;
  double latitude = 0, longitude = 0;
  std::vector<Correction> infCorrecao;
  std::vector<Gtv> infGTV;
  // The reply.
  int cStat = 0;
  std::string xMotivo;
  std::string nProtReply;
  DateTime dhRegEvento;
};

// The two titles of an event type: the report's and the event block's. An event of a kind without a title of its
// own is titled by its description.
struct EventTitles {
  std::string report, block;
  bool known = false;  // one of the kinds the report describes
};
EventTitles TitlesOf(const PrintedEvent& event);

// The caption and lines of the conditions band; no lines for a kind the report does not describe.
struct EventConditions {
  std::string caption;
  std::vector<std::string> lines;
};
EventConditions ConditionsOf(const PrintedEvent& event);

class EventReport : public Report {
 public:
  // `cte` may be null. With `printer_margins` the printer's margins apply, else 7 mm.
  EventReport(const PrintedEvent& event, const cte::TCTe* cte, const TZarqCTeDACTEClass& printer,
              bool printer_margins = true);

 private:
  CellTable& Grid(Band& band);
  void AddTitle();
  void AddDocument();
  void AddParty(const char* name, const char* title, const char* doc_caption, bool issuer);
  void AddEvent();
  void AddConditions();
  void AddCorrections();
  void AddSystem();

  const PrintedEvent& event_;
  const cte::TCTe* cte_;
  const TZarqCTeDACTEClass& printer_;
  EventTitles titles_;
};

}  // namespace tarvo::printing::dacte
