// The exports that act on an MDF-e as a whole: write, send, read the outcome, query, cancel, close, list the
// manifests not closed and print.
#include <algorithm>
#include <string>

#include "export/boundary.h"
#include "export/event_answers.h"
#include "export/host_values.h"
#include "export/mdfe_state.h"
#include "export/pdf_folder.h"
#include "export/result_fields.h"
#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/escape.h"
#include "mdfe/services/web_services.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

constexpr const char* kSep = "|";

mdfe::Manifesto& LastManifesto(mdfe::TZarqMDFe& component) {
  return LastItem(component.Manifestos, "Nenhum MDF-e carregado: chame MDFe_Init primeiro.");
}

// What the reception and the receipt query know after a failed send or query, appended without separators.
std::string ServiceFields(const std::string& message) {
  mdfe::TZarqMDFe* component = MDFeGlobals().component;
  if (!component) return message + "0";
  const mdfe::TWebServices& services = component->WebServices();
  return services.Enviar.Protocolo + message + services.Retorno.xMotivo + services.Retorno.Protocolo +
         std::to_string(services.Retorno.cStat);
}

// Empties the container and the event request, and adds the one event that the call sends.
mdfe::TInfEvento& NewEvent(mdfe::TZarqMDFe& component, TkfnTpEvento kind) {
  EmptyManifestos();
  component.EventoMDFe.Evento.Clear();
  mdfe::TInfEvento& event = component.EventoMDFe.Evento.New().InfEvento;
  event.tpEvento = kind;
  event.nSeqEvento = 1;
  event.dhEvento = DateTime::Now();
  return event;
}

// The event service's answer to `event`, which the component has just sent; a reply that answers another document or
// event fails the call, since it says nothing of this one.
const mdfe::TRetInfEvento& AnswerOf(mdfe::TZarqMDFe& component, const mdfe::TInfEvento& event) {
  return AnswerTo(
      component.WebServices().EnvEvento.EventoRetorno->retEvento,
      {event.chMDFe, TpEventoToStr(event.tpEvento), event.nSeqEvento},
      [](const mdfe::TRetInfEvento& answer) -> const std::string& { return answer.chMDFe; }, "MDF-e");
}

// Sends the one event of the request and gives the service's answer to it. A refusal fails the call with the
// component's message, unless it answers another document or event.
const mdfe::TRetInfEvento& SendEvent(mdfe::TZarqMDFe& component) {
  mdfe::TMDFeEnvEvento& service = component.WebServices().EnvEvento;
  const mdfe::TInfEvento& event = component.EventoMDFe.Evento.Items(0).InfEvento;
  // A reply of an earlier event must not pass for this one's.
  service.Clear();
  try {
    component.EnviarEvento(1);
  } catch (...) {
    if (service.EventoRetorno->cStat != 0) AnswerOf(component, event);
    throw;
  }
  return AnswerOf(component, event);
}

// A registered event whose processed event could not be stored keeps its answer, the failure after the reason, so
// that the host does not send it again.
std::string EventFields(const mdfe::TRetInfEvento& reply) {
  const std::string reason = RegisteredEventReason(reply.xMotivo, RequireMDFe().WebServices().EnvEvento.FalhaAoGravar);
  return std::to_string(reply.cStat) + kSep + TextField(reason) + kSep + TextField(reply.nProt) + kSep +
         ResultDateTime(reply.dhRegEvento) + kSep;
}

// Empties the container, loads `xml` into it and makes its first document the current MDF-e.
mdfe::TMDFe& LoadCurrent(mdfe::TZarqMDFe& component, const char* xml) {
  EmptyManifestos();
  component.Manifestos.LoadFromString(HostXmlText(xml), false);
  if (component.Manifestos.Count() == 0) throw Exception("Nenhum MDF-e encontrado no XML informado.");
  MDFeGlobals().current = &component.Manifestos.Items(0);
  return component.Manifestos.Items(0).MDFe();
}

mdfe::TZarqMDFeDAMDFeClass& RequireDAMDFe() {
  mdfe::TZarqMDFeDAMDFeClass* printer = RequireMDFe().DAMDFE();
  if (!printer) throw mdfe::EZarqMDFeException("Componente DAMDFE não associado.");
  return *printer;
}

}  // namespace

extern "C" {

TarvoText TARVO_CALL MDFe_Gerar() {
  return Guard([] {
    mdfe::TZarqMDFe& component = RequireMDFe();
    component.Configuracoes.Geral.VersaoDF = mdfe::ve300;
    component.Manifestos.GerarMDFe();
    // A document the host gave that the layout leaves out would be missing from the manifest sent: the host hears
    // which and why now. The XML stays written.
    std::string left_out;
    for (const mdfe::Manifesto& item : component.Manifestos) {
      const std::string text = item.DocumentosNaoGerados();
      if (!text.empty()) left_out += (left_out.empty() ? "" : "\r\n") + text;
    }
    if (!left_out.empty()) throw Exception(left_out);
    return std::string();
  });
}

TarvoText TARVO_CALL MDFe_RetornarXML() {
  return Guard([] { return LastManifesto(RequireMDFe()).XMLOriginal(); });
}

TarvoText TARVO_CALL MDFe_Enviar() {
  try {
    // Always a lot with its receipt query: hosts rely on the receipt fields, which the synchronous reception
    // leaves empty. The outcome is read with MDFe_DadosRetorno.
    RequireMDFe().Enviar(std::int64_t{1}, false, false);
    return ReturnText("OK");
  } catch (...) {
    return ReturnText(ServiceFields(FailureMessage(std::current_exception())));
  }
}

TarvoText TARVO_CALL MDFe_DadosRetorno() {
  return Guard([] {
    if (!MDFeGlobals().component || !CurrentManifesto()) return std::string("-1|Nenhum MDF-e ativo.||||");
    const mdfe::TMDFe& mdf = CurrentMDFe();
    const mdfe::TProcMDFe& protocol = mdf.procMDFe;
    const std::string& id = mdf.infMDFe.Id;
    const std::string reason = ProcessedDocumentReason(protocol.xMotivo, CurrentManifesto()->FalhaAoGravar);
    return std::to_string(protocol.cStat) + kSep + TextField(reason) + kSep + TextField(protocol.nProt) + kSep +
           ResultDateTime(protocol.dhRecbto) + kSep + TextField(id.size() > 4 ? id.substr(4) : std::string()) + kSep;
  });
}

TarvoText TARVO_CALL MDFe_Consulta(const char* xChave) {
  std::string result;
  try {
    mdfe::TZarqMDFe& component = RequireMDFe();
    const std::string key = HostText(xChave);
    // A key names what is queried, and its stored manifest is completed whatever is loaded, nothing included: only
    // a query of the loaded manifests needs one.
    const bool loaded = key.empty() || component.Manifestos.Count() > 0;
    result = kSep + (loaded ? XmlField(LastManifesto(component).XMLOriginal()) : std::string());
    // The component empties its container for a key; the current document goes with it.
    if (!key.empty()) MDFeGlobals().current = nullptr;
    component.Consultar(key, true);
    const mdfe::TMDFeConsulta& query = component.WebServices().Consulta;
    result += kSep + TextField(query.Protocolo) + kSep + TextField(query.MDFeChave()) + kSep +
              TextField(QueryReason(ProcessedDocumentReason(query.XMotivo, query.FalhaAoGravar),
                                    query.FalhaAoGravarEventos)) +
              kSep + std::to_string(query.cStat) + kSep + XmlField(query.protMDFe.XML_MDFe) + kSep +
              XmlField(query.RetornoWS) + kSep + XmlField(query.RetWS) + kSep + "OK";
    return ReturnText(result);
  } catch (...) {
    // The failure of this query only: what an earlier send left in the reception services is no part of it.
    return ReturnText(result + TextField(FailureMessage(std::current_exception())));
  }
}

TarvoText TARVO_CALL MDFe_Cancelar(const char* justificativa, const char* chaveMDFe, const char* numeroProtocolo,
                                   const char* cnpjEmitente) {
  return FieldsGuard([&] {
    mdfe::TZarqMDFe& component = RequireMDFe();
    mdfe::TInfEvento& event = NewEvent(component, teCancelamento);
    event.chMDFe = HostText(chaveMDFe);
    event.CNPJCPF = HostText(cnpjEmitente);
    event.detEvento.xJust = Trim(HostText(justificativa));
    event.detEvento.nProt = HostText(numeroProtocolo);
    const mdfe::TRetInfEvento& reply = SendEvent(component);
    return EventFields(reply) + TextField(reply.chMDFe) + kSep + XmlField(reply.XML);
  });
}

TarvoText TARVO_CALL MDFe_Encerramento(const char* ChaveAcesso, const char* CNPJEmitente, const char* Protocolo,
                                       int32_t CodigoUF, int32_t CodigoCidade) {
  return FieldsGuard([&] {
    mdfe::TZarqMDFe& component = RequireMDFe();
    mdfe::TInfEvento& event = NewEvent(component, teEncerramento);
    event.chMDFe = HostText(ChaveAcesso);
    event.CNPJCPF = HostText(CNPJEmitente);
    event.detEvento.nProt = HostText(Protocolo);
    event.detEvento.dtEnc = DateTime::Today();
    event.detEvento.cUF = CodigoUF;
    event.detEvento.cMun = CodigoCidade;
    return EventFields(SendEvent(component));
  });
}

TarvoAnsiText TARVO_CALL MDFe_NaoEncerrados(const char* CNPJ) {
  try {
    mdfe::TZarqMDFe& component = RequireMDFe();
    component.WebServices().ConsultaMDFeNaoEnc(HostText(CNPJ));
    // The reply is kept in UTF-8; the host gets the bytes of its own code page, and the answer as XML even where the
    // service sent it as text inside its result.
    return ReturnAnsiText(TextForReader(component.WebServices().ConsMDFeNaoEnc.RetWS));
  } catch (...) {
    return ReturnAnsiText(FailureMessage(std::current_exception()));
  }
}

TarvoText TARVO_CALL MDFe_Imprimir() {
  return Guard([] {
    mdfe::TMDFe& mdf = CurrentMDFe();
    RequireDAMDFe().ImprimirDAMDFe(&mdf);
    return std::string("OK");
  });
}

TarvoText TARVO_CALL MDFe_ImprimirXML(const char* XML) {
  return Guard([&] {
    mdfe::TZarqMDFe& component = RequireMDFe();
    mdfe::TZarqMDFeDAMDFeClass& printer = RequireDAMDFe();
    printer.ImprimirDAMDFe(&LoadCurrent(component, XML));
    return std::string("OK");
  });
}

TarvoText TARVO_CALL MDFe_ImprimirPdf(const char* path, const char* XML) {
  return Guard([&] {
    mdfe::TZarqMDFe& component = RequireMDFe();
    mdfe::TZarqMDFeDAMDFeClass& printer = RequireDAMDFe();
    // A file name in `path` names this call's PDF only: the next one takes its key's name again.
    struct ForgetName {
      mdfe::TZarqMDFeDAMDFeClass& printer;
      ~ForgetName() { printer.ClearNomeDocumento(); }
    } forget{printer};
    const std::string folder = HostText(path);
    const PdfFolderOfOneCall one_call(printer, folder);
    const mdfe::TMDFe& mdf = LoadCurrent(component, XML);
    printer.ClearNomeDocumento();
    printer.SetPathPDF(folder);
    printer.ImprimirDAMDFePDF(&mdf);
    return std::string("OK");
  });
}

}  // extern "C"
