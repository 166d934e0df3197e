/*
 * Turns CT-e documents, their events and the number-voiding request into laid-out pages, then
 * prints, previews or saves them as PDF. The operations share one path: pick the data with
 * Documentos, Eventos or Inutilizacao, construct a report over it, lay it out with Prepare, attach
 * the document information and pass the pages to Output or to a PDF writer. The CT-es stay with
 * the caller or the linked component and travel through here as pointers and references, so the
 * container must stay unchanged while an operation runs. The file operations also record their
 * result in arquivo_pdf_.
 */
#include "printing/dacte/dacte_printer.h"

#include <memory>

#include "cte/services/component.h"
#include "cte/services/events/event_reply.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "printing/dacte/dacte_a5_form.h"
#include "printing/dacte/dacte_form.h"
#include "printing/dacte/voiding_form.h"
#include "printing/engine/output.h"
#include "printing/engine/pdf_writer.h"

namespace tarvo::printing::dacte {

using namespace tarvo::cte;

DocumentInfo PdfInfo(const TCTe& cte) {
  DocumentInfo info;
  // An nCT of 123 gives the title "DACTE - Conhecimento nº 000.000.123"; an unset emission date
  // leaves its keyword blank.
  const std::string numero = Numero9(cte.ide.nCT);
  info.title = "DACTE - Conhecimento nº " + numero;
  info.keywords = "Número:" + numero + "; Data de emissão: " + Data(cte.ide.dhEmi) +
                  "; Destinatário: " + cte.dest.xNome + "; CNPJ: " + cte.dest.CNPJCPF;
  info.creator = "Tarvo.DFe";
  return info;
}

namespace {

// The event as the authority registered it: the one in the processed event document that the reply left, when that
// document holds this event. The model may hold the host's text before the writer filtered it (accents, dashes).
TInfEvento Registered(const TInfEventoCollectionItem& item) {
  if (item.RetInfEvento.XML.empty()) return item.InfEvento;
  TRetEventoCTe document;
  document.Leitor.SetArquivo(item.RetInfEvento.XML);
  // A document that cannot be read, or that holds no event Id, falls back on the request's event,
  // so the report still has data to print.
  if (!document.LerXml() || document.InfEvento.Id.empty()) return item.InfEvento;
  // Ids are compared by their digits, so a letter prefix on one side does not matter. An item
  // without an Id accepts the document's event, but the event type must still agree.
  const bool same = OnlyNumber(document.InfEvento.Id) == OnlyNumber(item.InfEvento.Id) || item.InfEvento.Id.empty();
  return same && document.InfEvento.tpEvento == item.InfEvento.tpEvento ? document.InfEvento : item.InfEvento;
}

}  // namespace

PrintedEvent ToPrintedEvent(const TInfEventoCollectionItem& item) {
  const TInfEvento info = Registered(item);
  const TDetEvento& det = info.detEvento;
  PrintedEvent e;
  e.Id = info.Id;
  e.tpAmb = info.tpAmb;
  e.chCTe = info.chCTe;
  e.dhEvento = info.dhEvento;
  e.tpEvento = info.tpEvento;
  e.nSeqEvento = info.nSeqEvento;
  e.cOrgao = info.getcOrgao();
  e.TipoEvento = info.TipoEvento();
  // A read event keeps the description it holds; the model's own is what the writer sends.
  e.DescEvento = det.descEvento.empty() ? info.DescEvento() : det.descEvento;
  e.nProt = det.nProt, e.xJust = det.xJust, e.xOBS = det.xOBS, e.UFIni = det.UFIni, e.UFFim = det.UFFim;
  e.xRegistro = det.xRegistro, e.nDoc = det.nDoc, e.xNome = det.xNome, e.nProtCE = det.nProtCE;
  e.vICMS = det.vICMS, e.vTPrest = det.vTPrest, e.vCarga = det.vCarga;
  e.latitude = det.latitude, e.longitude = det.longitude;
  for (const TInfCorrecaoCollectionItem& c : det.infCorrecao)
    e.infCorrecao.push_back({c.grupoAlterado, c.campoAlterado, c.valorAlterado, c.nroItemAlterado});
  for (const TInfGTVCollectionItem& g : det.infGTV) e.infGTV.push_back({g.nDoc, g.id});
  // Status, reason, protocol and registration time come from the reply held in the model,
  // whichever event Registered chose. The reply's protocol goes to nProtReply because nProt
  // already holds the one quoted in the event's details.
  const TRetInfEvento& reply = item.RetInfEvento;
  e.cStat = reply.cStat;
  e.xMotivo = reply.xMotivo;
  e.nProtReply = reply.nProt;
  e.dhRegEvento = reply.dhRegEvento;
  return e;
}

std::unique_ptr<Report> TZarqCTeDACTeRL::Form(const TCTe& cte, bool printer_margins) const {
  if (TamanhoPapel == tpA5) return std::make_unique<DacteA5>(cte, *this, printer_margins);
  return std::make_unique<DacteRetrato>(cte, *this, printer_margins);
}

// The pointers in the list are borrowed from the container or from the caller. Without a linked
// component the list is empty, and the event operations then do nothing.
std::vector<std::pair<PrintedEvent, const TCTe*>> TZarqCTeDACTeRL::Eventos(const TCTe* cte, bool given_first) const {
  std::vector<std::pair<PrintedEvent, const TCTe*>> list;
  const TZarqCTe* component = ZarqCTE();
  if (!component) return list;
  const TConhecimentos& conhecimentos = component->Conhecimentos();
  for (const TInfEventoCollectionItem& item : component->EventoCTe().Evento) {
    const TCTe* own = cte;
    // With two CT-es in the container, the print call (given_first false) ignores `cte` and
    // searches by key, while the PDF call uses a given `cte` for each event without searching.
    if (conhecimentos.Count() > 0 && !(given_first && cte)) {
      // The event's CT-e is the first of the container with its key; none found, the report prints without one.
      own = nullptr;
      for (int i = 0; i < conhecimentos.Count() && !own; ++i) {
        // Comparing digits only lets an Id written as "CTe" plus the key match the bare key in
        // chCTe.
        if (OnlyNumber(conhecimentos[i].CTe().infCTe.Id) == OnlyNumber(item.InfEvento.chCTe))
          own = &conhecimentos[i].CTe();
      }
    }
    list.emplace_back(ToPrintedEvent(item), own);
  }
  return list;
}

// A given CT-e wins over the container. Otherwise the list keeps the container's order, which
// ImprimirDACTePDF relies on to find the item that belongs to each position.
std::vector<const TCTe*> TZarqCTeDACTeRL::Documentos(const TCTe* cte) const {
  if (cte) return {cte};
  std::vector<const TCTe*> list;
  if (const TZarqCTe* component = ZarqCTE()) {
    const TConhecimentos& conhecimentos = component->Conhecimentos();
    for (int i = 0; i < conhecimentos.Count(); ++i) list.push_back(&conhecimentos[i].CTe());
  }
  return list;
}

platform::PrinterSettings TZarqCTeDACTeRL::Settings() const {
  platform::PrinterSettings settings;
  settings.printer = Impressora;
  settings.copies = NumCopias();
  // The preview suppresses the setup dialog, even with MostraSetup on.
  settings.show_dialog = MostraSetup && !MostraPreview;
  return settings;
}

void TZarqCTeDACTeRL::Output(const PageDocument& document) const {
  if (MostraPreview)
    PreviewDocument(document, Settings());
  else
    PrintDocument(document, Settings());
}

std::string TZarqCTeDACTeRL::NomeArquivoDACTe(const TCTe& cte) const {
  return DefinirNomeArquivo(PathPDF(), OnlyNumber(cte.infCTe.Id) + "-cte", NomeDocumento(), ".pdf");
}

std::string TZarqCTeDACTeRL::NomeArquivoEvento(const PrintedEvent& event, int ordem) const {
  const std::string path =
      DefinirNomeArquivo(PathPDF(), OnlyNumber(event.Id) + "-procEventoCTe", NomeDocumento(), ".pdf");
  // With a blank NomeDocumento the event's own Id already tells the files apart, so no suffix is
  // needed.
  if (ordem <= 1 || Trim(NomeDocumento()).empty()) return path;
  // One name for every event would leave only the last report: the later ones take their place in the list.
  std::string folder, name, extension;
  // The path is split so that the number lands before the extension: "evento.pdf" with ordem 3
  // becomes "evento-3.pdf".
  ParseNomeArquivo(path, folder, name, extension);
  return folder + name + "-" + std::to_string(ordem) + extension;
}

void TZarqCTeDACTeRL::ImprimirDACTe(const TCTe* cte) {
  const std::vector<const TCTe*> documents = Documentos(cte);
  if (documents.empty()) return;
  // One job: each CT-e numbers its own pages; the printer's margins apply to the first, the form's to the others.
  std::vector<std::unique_ptr<Report>> forms;
  // Prepare takes plain pointers; `forms` owns the reports behind them and has to live until the
  // layout is done.
  std::vector<Report*> reports;
  for (const TCTe* document : documents) {
    forms.push_back(Form(*document, forms.empty()));
    reports.push_back(forms.back().get());
  }
  PageDocument pages = Prepare(reports);
  // The job has a single information block, taken from the first CT-e; the empty check above
  // guarantees that there is one.
  pages.info = PdfInfo(*documents.front());
  Output(pages);
}

void TZarqCTeDACTeRL::ImprimirDACTePDF(const TCTe* cte) {
  arquivo_pdf_.clear();
  // Set only when the documents come from the container. For a CT-e passed by the caller there is
  // no container position to write a file name back to.
  TConhecimentos* conhecimentos = !cte && ZarqCTE() ? &ZarqCTE()->Conhecimentos() : nullptr;
  const std::vector<const TCTe*> documents = Documentos(cte);
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::unique_ptr<Report> form = Form(*documents[i], true);
    PageDocument pages = Prepare(*form);
    pages.info = PdfInfo(*documents[i]);
    const std::string path = PreparePdfPath(NomeArquivoDACTe(*documents[i]));
    SavePdfFile(pages, path);
    // Recorded after the save, so when a later document fails the property still names the last
    // file that was completed.
    arquivo_pdf_ = path;
    if (conhecimentos) (*conhecimentos)[static_cast<int>(i)].NomeArqPDF = path;
  }
}

void TZarqCTeDACTeRL::ImprimirDACTePDF(std::string& stream, const TCTe* cte) {
  // Each pass replaces the whole stream; with no documents the caller's string is left as it was.
  for (const TCTe* document : Documentos(cte)) {
    // The stream keeps the form's own margins.
    DacteRetrato form(*document, *this, false);
    PageDocument pages = Prepare(form);
    pages.info = PdfInfo(*document);
    stream = RenderPdf(pages);
  }
}

void TZarqCTeDACTeRL::ImprimirEVENTO(const TCTe* cte) {
  for (const auto& [event, own] : Eventos(cte, false)) ImprimirEvento(event, own);
}

void TZarqCTeDACTeRL::ImprimirEVENTOPDF(const TCTe* cte) {
  arquivo_pdf_.clear();
  std::string names;
  int ordem = 0;
  for (const auto& [event, own] : Eventos(cte, true)) {
    // ImprimirEventoPDF puts its own single path in arquivo_pdf_, so the accumulated list is
    // written back after each event. If the third event fails to save, the property still lists
    // the first two files.
    names += (names.empty() ? "" : "\r\n") + ImprimirEventoPDF(event, own, ++ordem);
    arquivo_pdf_ = names;
  }
}

void TZarqCTeDACTeRL::ImprimirEvento(const PrintedEvent& event, const TCTe* cte) {
  EventReport report(event, cte, *this);
  PageDocument pages = Prepare(report);
  // An event whose CT-e was not found still prints, with the document information left at its
  // defaults.
  if (cte) pages.info = PdfInfo(*cte);
  Output(pages);
}

std::string TZarqCTeDACTeRL::ImprimirEventoPDF(const PrintedEvent& event, const TCTe* cte, int ordem) {
  std::string path = PreparePdfPath(NomeArquivoEvento(event, ordem));
  EventReport report(event, cte, *this);
  PageDocument pages = Prepare(report);
  if (cte) pages.info = PdfInfo(*cte);
  SavePdfFile(pages, path);
  arquivo_pdf_ = path;
  return path;
}

const TinutCTe& TZarqCTeDACTeRL::Inutilizacao() const {
  const TZarqCTe* component = ZarqCTE();
  // A reference needs an object behind it, so a missing component raises here, whereas Documentos
  // and Eventos answer it with an empty list.
  if (!component) throw Exception("Componente TZarqCTe não associado.");
  return component->InutCTe();
}

std::string TZarqCTeDACTeRL::NomeArquivoInutilizacao(const TinutCTe& inut) const {
  return DefinirNomeArquivo(PathPDF(), OnlyNumber(inut.ID) + "-procInutCTe", NomeDocumento(), ".pdf");
}

void TZarqCTeDACTeRL::ImprimirINUTILIZACAO(const TCTe* cte) {
  VoidingReport report(Inutilizacao(), *this);
  PageDocument pages = Prepare(report);
  if (cte) pages.info = VoidingPdfInfo(*cte);
  Output(pages);
}

void TZarqCTeDACTeRL::ImprimirINUTILIZACAOPDF(const TCTe* cte) {
  const TinutCTe& inut = Inutilizacao();
  const std::string path = PreparePdfPath(NomeArquivoInutilizacao(inut));
  arquivo_pdf_ = path;
  VoidingReport report(inut, *this);
  PageDocument pages = Prepare(report);
  if (cte) pages.info = VoidingPdfInfo(*cte);
  SavePdfFile(pages, path);
}

}  // namespace tarvo::printing::dacte
