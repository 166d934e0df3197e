// Sends the component's event request: written, signed and validated here, answered by retEventoMDFe, kept as the
// processed event procEventoMDFe.
#include <fmt/format.h>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/registered_store.h"
#include "framework/documents/status_codes.h"
#include "mdfe/services/component.h"
#include "mdfe/services/web_services.h"

namespace tarvo::mdfe {

namespace {

// A local copy of an event with only the detail fields of its type, so that a field left from another type is
// never written.
void CopyForType(const TInfEvento& source, TInfEvento& target, TkfnTipoAmbiente ambiente) {
  // The environment is the caller's, so all copies in one message name the same one. Id and
  // descEvento are left out because GerarXML derives both from the other fields.
  target.tpAmb = ambiente;
  target.CNPJCPF = source.CNPJCPF;
  target.cOrgao = source.cOrgao;
  target.chMDFe = source.chMDFe;
  target.dhEvento = source.dhEvento;
  target.tpEvento = source.tpEvento;
  target.nSeqEvento = source.nSeqEvento;
  target.versaoEvento = source.versaoEvento;
  const TDetEvento& from = source.detEvento;
  TDetEvento& to = target.detEvento;
  // The whole payment is copied first and then trimmed: indAltoDesemp goes back to the value of a
  // new item, and infPrazo stays only when indPag is ipPrazo.
  const auto copy_payment = [](const TinfPagCollectionItem& pag, TinfPagCollection& into) {
    TinfPagCollectionItem& copy = into.New(pag);
    copy.indAltoDesemp = TinfPagCollectionItem().indAltoDesemp;
    if (pag.indPag != ipPrazo) copy.infPrazo.Clear();
  };
  // The cases must mirror TEventoMDFe::GerarDetalhe: a field written there but not copied here
  // would go out empty or zero.
  switch (source.tpEvento) {
    case teCancelamento:
      to.nProt = from.nProt;
      to.xJust = from.xJust;
      break;
    case teEncerramento:
      to.nProt = from.nProt;
      to.dtEnc = from.dtEnc;
      to.cUF = from.cUF;
      to.cMun = from.cMun;
      break;
    case teInclusaoCondutor:
      to.xNome = from.xNome;
      to.CPF = from.CPF;
      break;
    case teInclusaoDFe:
      to.nProt = from.nProt;
      to.cMunCarrega = from.cMunCarrega;
      to.xMunCarrega = from.xMunCarrega;
      to.infDoc = from.infDoc;
      break;
    case tePagamentoOperacao:
      to.nProt = from.nProt;
      to.infViagens = from.infViagens;
      for (const TinfPagCollectionItem& pag : from.infPag) copy_payment(pag, to.infPag);
      break;
    case teConfirmaServMDFe:
      to.nProt = from.nProt;
      break;
    case teAlteracaoPagtoServMDFe:
      to.nProt = from.nProt;
      // One payment is enough, since the writer uses only infPag[0] for this type.
      if (from.infPag.Count() > 0) copy_payment(from.infPag[0], to.infPag);
      break;
    default:
      break;
  }
}

// Whether the reply's item answers that event: its key, and its type and sequence where it gives them. A type that
// the MDF-e does not know, or an empty one, is another type than the one sent; a registration names its type.
bool AnswersEvent(const TRetInfEvento& answer, const TInfEvento& event) {
  // The keys are compared as text, so the event must hold its key exactly as the reply writes it.
  // A sequence of 0 means that the answer gives none: for an event with sequence 2, answers with 0
  // or 2 match and one with 1 does not.
  return answer.chMDFe == event.chMDFe &&
         (answer.tpEventoInformado ? *answer.tpEventoInformado == TpEventoToStr(event.tpEvento)
                                   : !StatusIn(kStatusEventoRegistrado, answer.cStat)) &&
         (answer.nSeqEvento == 0 || answer.nSeqEvento == event.nSeqEvento);
}

}  // namespace

TMDFeEnvEvento::TMDFeEnvEvento(TZarqMDFe& owner, TEventoMDFe& evento) : TMDFeWebService(owner), evento_(evento) {}

// The base class clears first, so that the values set below are the ones that remain.
void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeEvento;
  Layout = LayMDFeEvento;
  ArqEnv = "ped-eve";
  ArqResp = "eve";
  cStat = 0;
  xMotivo.clear();
  cnpj_.clear();
  TpAmb = Configuracoes().WebServices.Ambiente;
  // A new reader is needed for each call: LerXml appends to retEvento and never empties it, so
  // answers of an earlier call could otherwise be matched to this one's events.
  EventoRetorno = std::make_unique<TRetEventoMDFe>();
  FalhaAoGravar.clear();
}

// The configuration supplies the state and environment only for an empty list. Otherwise the first
// event decides both for the whole message, and its state comes from the key, not from cOrgao.
void TMDFeEnvEvento::DefinirURL() {
  const double versao = VersaoMDFeToDbl(Configuracoes().Geral.VersaoDF);
  int cuf = Configuracoes().WebServices.UFCodigo();
  if (evento_.Evento.Count() > 0) {
    const TInfEvento& first = evento_.Evento[0].InfEvento;
    cnpj_ = first.CNPJCPF;
    TpAmb = first.tpAmb;
    cuf = ExtrairUFChaveAcesso(first.chMDFe);
  }
  Layout = LayMDFeEvento;
  LookUp(cuf, TpAmb, versao);
}

// The action is built from Servico, so Servico must be set first.
void TMDFeEnvEvento::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeRecepcaoEvento";
  SoapAction = Servico + "/mdfeRecepcaoEvento";
}

// Works on a local copy, so the caller's events are left alone until both schema checks pass; they
// then receive only their Ids.
void TMDFeEnvEvento::DefinirDadosMsg() {
  TEventoMDFe local;
  local.idLote = idLote;
  for (const TInfEventoCollectionItem& source : evento_.Evento) {
    CopyForType(source.InfEvento, local.Evento.New().InfEvento, TpAmb);
  }
  // The version must be in place before GerarXML, which writes it and uses it to choose the form
  // of dhEvento.
  local.Versao = VersaoServico;
  AjustarOpcoes(local.Gerador.Opcoes);
  // The result is not looked at: bad values are left to the schema checks below, which stop the
  // sending.
  local.GerarXML();
  const std::string written = ConverteXMLtoUTF8(local.Gerador.ArquivoFormatoXML);

  // Each eventoMDFe is signed on its own; the component sends one.
  const std::string_view element = CutElement(written, "eventoMDFe");
  // The element is a view into written, which must therefore live until the signing is done. The
  // signed text is then taken from DadosMsg.
  AssinarXML(element, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");
  const std::string message = DadosMsg;

  // The event against its schema, then its detail against the detail's own.
  TZarqMDFe& owner = Owner();
  const double versao = StringToFloatDef(VersaoServico, 0);
  // An empty list gives a default event, whose type teNaoMapeado has no detail row.
  const TInfEvento& first = local.Evento.Count() > 0 ? local.Evento[0].InfEvento : TInfEvento();
  const EventDetail* detail = FindEventDetail(first.tpEvento);
  // Taken from the signed message, so the check sees the text that will be sent.
  const XmlElement det = XmlElement::Document(message).Find("detEvento");
  std::string detail_text;
  if (detail) {
    // The detail becomes a document of its own, with evCancMDFe as the root for a cancellation.
    // Inside the event it inherits the namespace from eventoMDFe, so the new root must declare it.
    detail_text = std::string(kUtf8Declaration) + "<" + std::string(detail->element) + " xmlns=\"" +
                  std::string(kMDFeNamespace) + "\">" + std::string(det.Child(detail->element).Content()) + "</" +
                  std::string(detail->element) + ">";
  } else {
    detail_text = std::string(det.Content());
  }
  Msg.clear();
  std::string erro;
  bool valid = owner.SSL.Validar(message, owner.GerarNomeArqSchema(LayMDFeEvento, versao), erro);
  // The detail is checked only when the event has passed, so erro still holds the first failure
  // when the exception is built.
  if (valid) {
    Msg.clear();
    valid =
        owner.SSL.Validar(detail_text, owner.GerarNomeArqSchemaEvento(detail ? detail->schema : schErro, versao), erro);
  }
  if (!valid) throw EZarqMDFeException("Falha na validação dos dados do Evento: " + erro);

  // TratarResposta needs the Id in the caller's event, as it names the stored file and identifies
  // the document.
  for (int i = 0; i < evento_.Evento.Count() && i < local.Evento.Count(); ++i) {
    evento_.Evento[i].InfEvento.Id = local.Evento[i].InfEvento.Id;
  }
  DadosMsg = message;
}

// Reads the reply, then pairs each sent event with its answer and builds the processed document.
// It relies on Clear for the reader and on DadosMsg still holding the message as sent.
bool TMDFeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  const std::string text = ReplyText({"mdfeRecepcaoEventoResult"});
  TRetEventoMDFe& reply = *EventoRetorno;
  reply.Leitor.SetArquivo(text);
  // False covers both a text that cannot be parsed and one with neither an event nor a reply root.
  if (!reply.LerXml()) throw UnreadableReply();
  cStat = reply.cStat;
  xMotivo = reply.xMotivo;
  Msg = xMotivo;
  TpAmb = reply.tpAmb;
  // The reader's cStat is that of the last answer it read, so this judges the reply as a whole;
  // each answer's own status is tested again before storing.
  const bool result = cStat == 135 || cStat == 136;
  if (!result) return false;

  const std::string versao = Owner().LerVersaoDeParams(LayMDFeEvento);
  const XmlElement sent = XmlElement::Document(DadosMsg);
  const XmlElement replied = XmlElement::Document(text);
  TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  int position = 0;
  for (TInfEventoCollectionItem& item : evento_.Evento) {
    // The position advances before any continue, so n stays the event's place in the message even
    // when earlier events found no answer.
    const int n = position++;
    TRetInfEvento* answer = nullptr;
    int answer_position = 0;
    // The first match wins. Its index is also the place of its infEvento in the reply, because
    // LerXml adds one item for each infEvento in order; the raw answer is found by that index
    // below.
    for (TRetInfEventoCollectionItem& candidate : reply.retEvento) {
      if (AnswersEvent(candidate.RetInfEvento, item.InfEvento)) {
        answer = &candidate.RetInfEvento;
        break;
      }
      ++answer_position;
    }
    // An event without an answer keeps its RetInfEvento as it was.
    if (!answer) continue;
    TRetInfEvento& ret = item.RetInfEvento;
    ret.tpAmb = answer->tpAmb;
    ret.nProt = answer->nProt;
    ret.dhRegEvento = answer->dhRegEvento;
    ret.cStat = answer->cStat;
    ret.xMotivo = answer->xMotivo;

    // The n-th event of the message and the matching answer, both as they travelled.
    XmlElements events = sent.FindAll("eventoMDFe");
    XmlElement event;
    // The loop runs n + 1 times, so n = 0 takes the first event and n = 2 the third.
    for (int i = 0; i <= n; ++i) event = events.Next();
    const XmlElement answer_group = replied.Find("retEventoMDFe");
    XmlElements answers = answer_group.Children("infEvento");
    XmlElement answer_element;
    for (int i = 0; i <= answer_position; ++i) answer_element = answers.Next();
    // A group that answers this one event goes whole, with the signature the authority may put beside infEvento.
    const bool whole = answer_position == 0 && !answers.Next();
    // When the group holds several answers, only the matching infEvento is kept, inside a new
    // retEventoMDFe.
    const std::string answer_xml = whole ? ElementInItsNamespace(text, answer_group.Raw())
                                         : "<retEventoMDFe versao=\"" + versao + "\">" +
                                               ElementInItsNamespace(text, answer_element.Raw()) + "</retEventoMDFe>";
    const XmlElement signature = event.Child("Signature");
    // The signature's digest covers infEvento, so that element is copied raw: writing it again
    // from the fields could change its text and break the signature.
    const std::string processed =
        "<procEventoMDFe versao=\"" + versao + "\" xmlns=\"" + std::string(kMDFeNamespace) +
        "\"><eventoMDFe versao=\"" + versao + "\">" + std::string(event.Child("infEvento").Raw()) +
        "<Signature xmlns=\"" + std::string(kXmlDsigNamespace) + "\">" +
        std::string(signature.Child("SignedInfo").Raw()) + std::string(signature.Child("SignatureValue").Raw()) +
        std::string(signature.Child("KeyInfo").Raw()) + "</Signature></eventoMDFe>" + answer_xml + "</procEventoMDFe>";

    const bool registered = answer->cStat == 135 || answer->cStat == 136;
    if (arquivos.Salvar && registered) {
      // The authority registered the event: a folder or file that cannot be written, or a reply that is not this
      // event's own registration, must not pass for a refusal.
      try {
        const std::string folder =
            PathWithDelim(arquivos.GetPathEvento(evento_.Evento[0].InfEvento.tpEvento, item.InfEvento.CNPJCPF, {}, {}));
        // OnlyNumber drops the "ID" prefix, so an Id of 54 characters gives a name that starts
        // with 52 digits.
        const std::string path = folder + OnlyNumber(item.InfEvento.Id) + "-procEventoMDFe.xml";
        const std::string failure = StoreRegistered(
            Owner(), path, processed,
            {kEventoMDFe, {{"chMDFe", item.InfEvento.chMDFe}, {"Id", item.InfEvento.Id}}, arquivos.PathSchemas()});
        // An empty text means success. NomeArquivo is set only then, in the reply's item and in
        // the caller's, so a name always stands for a stored file; a failure is kept in
        // FalhaAoGravar and does not change the result.
        if (!failure.empty()) {
          FalhaAoGravar = failure;
        } else {
          answer->NomeArquivo = path;
          ret.NomeArquivo = path;
        }
      } catch (const std::exception& e) {
        FalhaAoGravar = ErrorMessage(e);
      }
    }
    // Set even when nothing is stored. It replaces the XML that the reader took from the reply,
    // which was the answer alone.
    answer->XML = processed;
    ret.XML = processed;
  }
  return true;
}

// Needs the reader that Clear creates. The time of receipt is that of the first answer; an unset
// date leaves its place blank instead of printing a zero date.
std::string TMDFeEnvEvento::GerarMsgLog() {
  const TRetEventoMDFe& reply = *EventoRetorno;
  std::string text = fmt::format(
      "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} \r\nStatus Descrição: {} "
      "\r\n",
      reply.versao, TpAmbToStr(reply.tpAmb), reply.verAplic, reply.cStat, reply.xMotivo);
  if (reply.retEvento.Count() > 0) {
    const DateTime received = reply.retEvento[0].RetInfEvento.dhRegEvento;
    text += fmt::format("Recebimento: {} \r\n", received.IsZero() ? std::string() : FormatDateTimeBr(received));
  }
  return text;
}

}  // namespace tarvo::mdfe
