// The exports that act on a CT-e as a whole: send, query, cancel, correct, void numbers and print.
#include <algorithm>
#include <string>

#include "cte/services/calls/calls.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "export/cte_state.h"
#include "export/event_answers.h"
#include "export/host_values.h"
#include "export/pdf_folder.h"
#include "export/result_fields.h"
#include "foundation/codes/codes.h"
#include "foundation/core/errors.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/status_codes.h"
#include "platform/file_system.h"
#include "printing/dacte/dacte_printer.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

namespace {

constexpr const char* kSep = "|";

// The event service's answer to `event`, which the component has just sent; a reply that answers another document or
// event fails the call, since it says nothing of this one.
cte::TRetInfEvento& AnswerOf(TZarqCTe& component, const cte::TInfEvento& event) {
  return AnswerTo(
      component.WebServices().EnvEvento().EventoRetorno.retEvento,
      {event.chCTe, TpEventoToStr(event.tpEvento), event.nSeqEvento},
      [](const cte::TRetInfEvento& answer) -> const std::string& { return answer.chCTe; }, "CT-e");
}

// An event's answer as "cStat|xMotivo|nProt|dhRegEvento|chCTe|XML". A registered event whose processed event could
// not be stored keeps its answer, the failure after the reason, so that the host does not send it again.
std::string EventResult(TZarqCTe& component, const cte::TRetInfEvento& reply) {
  const std::string reason = RegisteredEventReason(reply.xMotivo, component.WebServices().EnvEvento().FalhaAoGravar);
  return std::to_string(reply.cStat) + kSep + TextField(reason) + kSep + TextField(reply.nProt) + kSep +
         ResultDateTime(reply.dhRegEvento) + kSep + TextField(reply.chCTe) + kSep + XmlField(reply.XML);
}

// The voiding service's fields as "OK|cStat|xMotivo|Protocolo|XML|file|dhRecbto". A voiding whose file could not
// be stored keeps its answer, the failure after the reason and no file named.
std::string VoidingResult(const cte::TCTeInutilizacao& voiding, std::string reason) {
  if (!voiding.FalhaAoGravar.empty()) reason += " - O arquivo não foi gravado: " + voiding.FalhaAoGravar;
  // The file named keeps the range's earlier voiding, not the answer above.
  if (!voiding.ProtocoloMantido.empty()) {
    reason += " - O arquivo mantém a inutilização gravada antes, de protocolo " + voiding.ProtocoloMantido;
  }
  return "OK|" + std::to_string(voiding.cStat) + kSep + TextField(reason) + kSep + TextField(voiding.Protocolo) + kSep +
         XmlField(voiding.XML_procInutCTe) + kSep + TextField(platform::DisplayPath(voiding.NomeArquivo)) + kSep +
         ResultDateTime(voiding.dhRecbto);
}

// The authority has accepted by the time something is printed: a printing failure must not read as a refusal.
template <class Print>
void PrintAfterAcceptance(Print&& print) {
  try {
    print();
  } catch (...) {
    LogMessage("Falha ao imprimir: " + FailureMessage(std::current_exception()));
  }
}

// Sets the events of `events` from position `from` on aside for a scope, and appends them again at its end, in their
// order: after what the list then holds, or in its place with `replace`.
class EventsAside {
 public:
  EventsAside(cte::TInfEventoCollection& events, int from, bool replace) : events_(events), replace_(replace) {
    while (events_.Count() > from) {
      waiting_.New(std::move(events_[from]));
      events_.Delete(from);
    }
  }
  EventsAside(const EventsAside&) = delete;
  EventsAside& operator=(const EventsAside&) = delete;
  ~EventsAside() {
    if (replace_) events_.Clear();
    for (cte::TInfEventoCollectionItem& item : waiting_) events_.New(std::move(item));
  }

 private:
  cte::TInfEventoCollection& events_;
  cte::TInfEventoCollection waiting_;
  bool replace_;
};

// A letter without its issuer's CNPJ takes it from the loaded CT-e of its key; while other CT-e are loaded and not
// that one, the component refuses it before sending, and would at every try.
bool CannotBeCompleted(TZarqCTe& component, const cte::TInfEvento& letter) {
  if (!Trim(letter.CNPJ).empty() || component.Conhecimentos().Count() == 0) return false;
  const std::string key = OnlyNumber(letter.chCTe);
  return std::none_of(component.Conhecimentos().begin(), component.Conhecimentos().end(),
                      [&](Conhecimento& item) { return item.NumID() == key; });
}

// The result of one letter sent, and whether the letters behind it may follow.
struct LetterSent {
  std::string result;
  bool go_on = false;
};

// Sends the first prepared correction letter alone, since the event service registers the first event of a request
// only; the letters behind it wait outside the request and come back in their order whatever happens. A letter that
// the authority answered leaves the list, and a registered one is printed while it is the only one; they go on
// while letters are registered and stored. A letter refused for what it holds before it is sent (by the schema, for
// a key whose state has no authority, or one that cannot be completed) is thrown out with its message, since it
// would be refused again; any other failure before an answer (the connection, say) is thrown and leaves the letter
// prepared for a retry, and so does a reply that answers another document or event; a failure after a registration
// is thrown too, the letter gone.
LetterSent SendFirstLetter(TZarqCTe& component, std::int64_t lote) {
  cte::TInfEventoCollection& letters = component.EventoCTe().Evento;
  const EventsAside behind(letters, 1, false);
  cte::TCTeEnvEvento& service = component.WebServices().EnvEvento();
  // A reply of an earlier letter must not pass for this one's.
  service.Clear();
  const bool incomplete = CannotBeCompleted(component, letters[0].InfEvento);
  std::exception_ptr failure;
  try {
    component.EnviarEvento(lote);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && service.EventoRetorno.cStat == 0) {
    if (service.RecusadoPeloConteudo || incomplete) letters.Delete(0);
    std::rethrow_exception(failure);
  }
  const cte::TRetInfEvento& answer = AnswerOf(component, letters[0].InfEvento);
  const bool registered = StatusIn(kStatusEventoRegistrado, answer.cStat);
  if (registered && !failure) PrintAfterAcceptance([&] { component.ImprimirEvento(); });
  letters.Delete(0);
  if (registered && failure) std::rethrow_exception(failure);
  return {EventResult(component, answer), registered && service.FalhaAoGravar.empty()};
}

// Loads `xml` as the only document and makes it the current CT-e, sets the print flags of this call, runs `print`,
// and empties the container again. Cancelada and the PDF's name apply to this call only.
template <class Setup, class Print>
std::string PrintLoaded(const char* xml, bool cancelada, Setup&& setup, Print&& print) {
  TZarqCTe& component = RequireCTe();
  auto& printer = static_cast<printing::dacte::TZarqCTeDACTeRL&>(RequireDACTe());
  EmptyConhecimentos();
  struct Restore {
    printing::dacte::TZarqCTeDACTeRL& printer;
    bool cancelada;
    std::string nome_documento;
    ~Restore() {
      printer.Cancelada = cancelada;
      printer.ClearNomeDocumento();
      if (!nome_documento.empty()) printer.SetNomeDocumento(nome_documento);
      EmptyConhecimentos();
    }
  } restore{printer, printer.Cancelada, printer.NomeDocumento()};
  component.Conhecimentos().LoadFromString(HostXmlText(xml), false);
  if (component.Conhecimentos().Count() == 0) throw Exception("Nenhum CT-e encontrado no XML informado.");
  Conhecimento& loaded = component.Conhecimentos().Items(0);
  CTeGlobals().current = &loaded;
  printer.Cancelada = cancelada;
  printer.ImprimirHoraSaida = true;
  setup(printer);
  print(printer, loaded.CTe());
  return "OK";
}

}  // namespace

extern "C" {

TarvoText TARVO_CALL CTe_Enviar(int32_t nLote) {
  try {
    return ReturnText([&] {
      TZarqCTe& component = RequireCTe();
      // Printing waits for the send's verdict, so that a printing failure cannot hide an acceptance.
      if (!component.Enviar(static_cast<std::int64_t>(nLote), false, true)) return std::string();
      if (component.DACTE()) {
        for (Conhecimento& item : component.Conhecimentos()) {
          if (item.Confirmado()) PrintAfterAcceptance([&] { item.Imprimir(); });
        }
      }
      Conhecimento& sent = CurrentConhecimento();
      const cte::TProcCTe& protocol = sent.CTe().procCTe;
      const std::string& id = sent.CTe().infCTe.Id;
      return std::to_string(protocol.cStat) + kSep +
             TextField(ProcessedDocumentReason(protocol.xMotivo, sent.FalhaAoGravar)) + kSep +
             TextField(protocol.nProt) + kSep + ResultDateTime(protocol.dhRecbto) + kSep +
             TextField(id.size() > 3 ? id.substr(3) : std::string()) + kSep + XmlField(sent.XMLAssinado());
    }());
  } catch (...) {
    return ReturnText(FailureText(std::current_exception()));
  }
}

TarvoText TARVO_CALL CTe_GetXML() {
  return Guard([] { return std::string("OK|OK|OK|OK|OK|") + XmlField(CurrentConhecimento().GerarXML()); });
}

TarvoText TARVO_CALL CTe_Consultar(const char* chaveAcesso) {
  return FieldsGuard([&] {
    TZarqCTe& component = RequireCTe();
    std::string key = HostText(chaveAcesso);
    if (key.empty()) {
      if (component.Conhecimentos().Count() == 0) {
        throw Exception("Nenhum CT-e carregado: informe a chave de acesso a consultar.");
      }
      key = component.Conhecimentos().Items(0).NumID();
      if (key.empty()) throw Exception("O CT-e ainda não tem chave de acesso: gere o XML antes de consultá-lo.");
    }
    cte::TCTeConsulta& query = component.WebServices().Consulta();
    query.SetCTeChave(key);
    // The processed events the answer carries are stored, so that one lost at its own call can be recovered here.
    query.ExtrairEventos = true;
    query.Executar();
    // The justification is that of the key's own events: a reply may list another document's.
    std::string justification;
    for (const cte::TRetEventoCTeCollectionItem& event : query.procEventoCTe) {
      justification = LerTagXML(event.RetEventoCTe.XML, "xJust");
      if (!justification.empty()) break;
    }
    const std::string reason =
        QueryReason(ProcessedDocumentReason(query.XMotivo, query.FalhaAoGravar), query.FalhaAoGravarEventos);
    return std::to_string(query.cStat) + kSep + TextField(reason) + kSep + TextField(query.Protocolo) + kSep +
           ResultDateTime(query.DhRecbto) + kSep + TextField(query.CTeChave()) + kSep + kSep +
           TextField(ReverterFiltroTextoXML(justification));
  });
}

TarvoText TARVO_CALL CTe_Cancelar(const char* justificativa, const char* chaveCte, const char* numeroProtocolo,
                                  const char* cnpjEmitente, const char* /*xUF*/, const char* /*xml*/) {
  try {
    return ReturnText([&] {
      TZarqCTe& component = RequireCTe();
      // The cancellation goes alone: the prepared letters wait outside the list, and come back in their order in
      // its place, so that no later sending takes the cancellation again.
      const EventsAside letters(component.EventoCTe().Evento, 0, true);
      EmptyConhecimentos();
      cte::TInfEvento& event = component.EventoCTe().Evento.New().InfEvento;
      event.nSeqEvento = 1;
      event.chCTe = HostText(chaveCte);
      event.CNPJ = HostText(cnpjEmitente);
      event.dhEvento = DateTime::Now();
      event.tpEvento = teCancelamento;
      event.detEvento.xJust = Trim(HostText(justificativa));
      event.detEvento.nProt = HostText(numeroProtocolo);
      cte::TCTeEnvEvento& service = component.WebServices().EnvEvento();
      service.Clear();
      try {
        component.EnviarEvento(1);
      } catch (...) {
        // A refusal that answers another document is no answer of this cancellation.
        if (service.EventoRetorno.cStat != 0) AnswerOf(component, event);
        throw;
      }
      return EventResult(component, AnswerOf(component, event));
    }());
  } catch (...) {
    const std::string message = FailureText(std::current_exception());
    ShowMessageBox()("Ocorre esse erro no componente " + message);
    return ReturnText(message);
  }
}

TarvoText TARVO_CALL CTe_CrtCorrecao(const char* xChaveCte, const char* xCnpjEmitente, const char* xDataHoraEvento,
                                     int32_t sequencialEvento, int32_t TipoAmbiente) {
  return Guard([&] {
    TZarqCTe& component = RequireCTe();
    CTeGlobals().letter_failed = true;
    // The letter joins the prepared ones, and the documents are emptied, only when all of it converted.
    cte::TInfEventoCollectionItem letter;
    cte::TInfEvento& event = letter.InfEvento;
    const std::string key = HostText(xChaveCte);
    // A letter without its key could never be sent, and would hold back every letter prepared after it.
    if (key.size() != 44 || OnlyNumber(key) != key || !ValidarChave(key)) {
      throw EConvertError("'" + key +
                          "' não é uma chave de acesso de CT-e válida em xChaveCte: informe os 44 dígitos.");
    }
    // The codes of the national bodies pass the key's check, but no state's authority serves a letter of theirs.
    if (CUFtoUF(ExtrairUFChaveAcesso(key)).empty()) {
      throw EConvertError("'" + key + "' em xChaveCte não é chave de CT-e de um estado: o código " + key.substr(0, 2) +
                          " não tem SEFAZ autorizadora.");
    }
    event.cOrgao = std::stoi(key.substr(0, 2));
    bool ok = false;
    event.tpAmb = StrToTpAmb(ok, std::to_string(TipoAmbiente));
    event.CNPJ = HostText(xCnpjEmitente);
    event.chCTe = key;
    event.dhEvento = HostDateTime("xDataHoraEvento", HostText(xDataHoraEvento));
    event.tpEvento = teCCe;
    event.nSeqEvento = sequencialEvento;
    EmptyConhecimentos();
    component.EventoCTe().Evento.New(std::move(letter));
    CTeGlobals().letter_failed = false;
    return std::string("OK");
  });
}

TarvoText TARVO_CALL CTe_CrtCorrecaoItem(const char* xGrupoAlterado, const char* xCampoAlterado,
                                         const char* xNovaInformacao, int32_t vNumeroItemAlterado) {
  return Guard([&] {
    cte::TInfEventoCollection& events = RequireCTe().EventoCTe().Evento;
    // Not into the letter before: the correction belongs to the one that failed.
    if (CTeGlobals().letter_failed && events.Count() > 0) {
      throw Exception("A carta de correção deste item não foi preparada: o último CTe_CrtCorrecao falhou.");
    }
    if (events.Count() == 0) throw Exception("Nenhuma carta de correção preparada: chame CTe_CrtCorrecao primeiro.");
    cte::TInfCorrecaoCollectionItem& item = events.Items(events.Count() - 1).InfEvento.detEvento.infCorrecao.New();
    item.grupoAlterado = HostText(xGrupoAlterado);
    item.campoAlterado = HostText(xCampoAlterado);
    item.valorAlterado = HostText(xNovaInformacao);
    item.nroItemAlterado = vNumeroItemAlterado;
    return std::string("OK");
  });
}

TarvoText TARVO_CALL CTe_CrtCorrecaoEnviar() {
  return FieldsGuard([] {
    TZarqCTe& component = RequireCTe();
    const std::int64_t lote = std::stoll(FormatDateTimeMask(DateTime::Now(), "yymmddhhnn", '/', ':'));
    cte::TInfEventoCollection& letters = component.EventoCTe().Evento;
    // Without a letter the component refuses with its own message.
    if (letters.Count() == 0) component.EnviarEvento(lote);
    // Every letter in its order, up to the first that is not registered, or whose processed event could not be
    // stored (the host must hear of it): the answer is the last one sent.
    LetterSent sent{{}, true};
    while (sent.go_on && letters.Count() > 0) sent = SendFirstLetter(component, lote);
    return sent.result;
  });
}

TarvoText TARVO_CALL CTe_InutilizarNumeracao(const char* CNPJ, const char* Ano, const char* Serie, const char* Modelo,
                                             const char* NumeroInicial, const char* NumeroFinal,
                                             const char* Justificativa) {
  TZarqCTe* component = CTeGlobals().component;
  if (!component) return ReturnText(std::string("ER|") + kSemComponente + "||");
  cte::TCTeInutilizacao& voiding = component->WebServices().Inutilizacao();
  try {
    return ReturnText([&] {
      // An earlier call's reply must not answer for this one.
      voiding.Clear();
      EmptyConhecimentos();
      const std::string model = HostText(Modelo);
      component->Configuracoes.Geral.SetModeloDF(cte::moCTe);
      if (model == "65") component->Configuracoes.Geral.VersaoDF = cte::ve300;
      const int ano = HostInteger("Ano", HostText(Ano));
      const int modelo = HostInteger("Modelo", model);
      const int serie = HostInteger("Serie", HostText(Serie));
      const int inicial = HostInteger("NumeroInicial", HostText(NumeroInicial));
      const int final = HostInteger("NumeroFinal", HostText(NumeroFinal));
      component->WebServices().Inutiliza(HostText(CNPJ), HostText(Justificativa), ano, modelo, serie, inicial, final);
      return VoidingResult(voiding, voiding.xMotivo);
    }());
  } catch (...) {
    return Guard([&] {
      // A "|" in the message would shift the fields after the reason.
      const std::string message = FailureText(std::current_exception());
      if (voiding.RetornoWS.empty()) voiding.Clear();
      // Without a voiding reply there is no status: the reason is the failure itself.
      return VoidingResult(voiding, voiding.cStat == 0 ? message : voiding.xMotivo);
    });
  }
}

TarvoText TARVO_CALL CTe_Imprimir(const char* xml, TarvoBool cancelada) {
  return Guard([&] {
    return PrintLoaded(
        xml, cancelada != 0,
        [](auto& printer) {
          printer.MostraPreview = true;
          printer.MostraStatus = true;
        },
        [](auto& printer, const cte::TCTe& cte) { printer.ImprimirDACTe(&cte); });
  });
}

TarvoText TARVO_CALL CTe_ImprimirPdf(const char* xml, const char* path, TarvoBool cancelada) {
  return Guard([&] {
    const std::string folder = HostText(path);
    const PdfFolderOfOneCall one_call(RequireDACTe(), folder);
    return PrintLoaded(
        xml, cancelada != 0,
        [&](auto& printer) {
          printer.MostraPreview = false;
          printer.PrintDialog = false;
          printer.MostraStatus = false;
          printer.SetPathPDF(folder);
        },
        [](auto& printer, const cte::TCTe& cte) { printer.ImprimirDACTePDF(&cte); });
  });
}

}  // extern "C"
