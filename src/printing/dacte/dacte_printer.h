// The CT-e printer that the CT-e component calls: the DACTE and the event report on the page engine, printed,
// previewed or written as PDF. It reads the documents through the linked component's container when no document
// is given, and owns none of them.
//
// Every operation runs on the caller's thread and returns when its output is complete (a preview, when it is
// closed). Failures pass to the caller: a logo file that is no picture (EPictureError), a PDF folder that cannot be
// made or written (Exception "Erro ao gerar PDF. ..."; no file is left half-written), no printer or no display
// (platform::PrintError). A failure stops the loop over the remaining documents.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cte/services/events/event_request.h"
#include "cte/services/events/voiding_request.h"
#include "cte/services/printer_interface.h"
#include "platform/printing.h"
#include "printing/dacte/event_form.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte {

class TZarqCTeDACTeRL : public TZarqCTeDACTEClass {
 public:
  // One job of every document, printed or previewed; no documents print nothing.
  void ImprimirDACTe(const cte::TCTe* cte = nullptr) override;
  // One PDF file per document in PathPDF, named by the access key and "-cte.pdf" unless NomeDocumento names it;
  // ArquivoPDF is the last file written.
  void ImprimirDACTePDF(const cte::TCTe* cte = nullptr) override;
  // The stream holds the PDF of the last document only.
  void ImprimirDACTePDF(std::string& stream, const cte::TCTe* cte = nullptr) override;

  // The report of each event of the component's event request, each with the CT-e of its key from the container;
  // with an empty container, each with `cte`. The PDF variant writes one file an event (see NomeArquivoEvento),
  // each with `cte` when one is given; ArquivoPDF lists them, one a line.
  void ImprimirEVENTO(const cte::TCTe* cte = nullptr) override;
  void ImprimirEVENTOPDF(const cte::TCTe* cte = nullptr) override;

  // The number-voiding report of the linked component's voiding request, printed or previewed, or written as a PDF
  // file named by the request's ID and "-procInutCTe.pdf" (ArquivoPDF). `cte`, when given, titles the PDF. Without
  // a linked component there is no request: both raise Exception.
  void ImprimirINUTILIZACAO(const cte::TCTe* cte = nullptr) override;
  void ImprimirINUTILIZACAOPDF(const cte::TCTe* cte = nullptr) override;

  // The report of one event, with its CT-e (or null), printed or previewed; or written as a PDF file named by the
  // event's Id and "-procEventoCTe.pdf", whose name is returned. `ordem` is the event's place in the request.
  void ImprimirEvento(const PrintedEvent& event, const cte::TCTe* cte);
  std::string ImprimirEventoPDF(const PrintedEvent& event, const cte::TCTe* cte, int ordem = 1);

  // The file name of a DACTE and of an event report, as the PDF operations write them. With NomeDocumento set,
  // every event after the first takes its place in the request before the extension ("evento-2.pdf"), so that each
  // report keeps a file of its own.
  std::string NomeArquivoDACTe(const cte::TCTe& cte) const;
  std::string NomeArquivoEvento(const PrintedEvent& event, int ordem = 1) const;
  std::string NomeArquivoInutilizacao(const TinutCTe& inut) const;

  bool PrintDialog = true;  // kept for hosts; the dialog follows MostraSetup and MostraPreview

 private:
  std::vector<const cte::TCTe*> Documentos(const cte::TCTe* cte) const;
  // The events of the linked component, each with the CT-e it prints with: the container's CT-e of its key, or
  // `cte` when the container is empty or `given_first` is set and `cte` is given.
  std::vector<std::pair<PrintedEvent, const cte::TCTe*>> Eventos(const cte::TCTe* cte, bool given_first) const;
  // The DACTE form of the paper size: A5, else A4 portrait (the stream PDF is always A4).
  std::unique_ptr<Report> Form(const cte::TCTe& cte, bool printer_margins) const;
  platform::PrinterSettings Settings() const;
  void Output(const PageDocument& document) const;
  const TinutCTe& Inutilizacao() const;
};

// The document information of a DACTE's PDF: title and keywords of the CT-e.
DocumentInfo PdfInfo(const cte::TCTe& cte);
// What the event report prints of an event of the CT-e component's request: the event as registered (read from the
// processed event document of its reply, when there is one), with the description the event holds.
PrintedEvent ToPrintedEvent(const cte::TInfEventoCollectionItem& item);

}  // namespace tarvo::printing::dacte
