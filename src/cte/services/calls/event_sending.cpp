/*
 * Sends the first event of evento_ and brings the authority's answer back into that same object.
 * DefinirURL settles environment, layout and service version, which DefinirDadosMsg needs to
 * build, sign and validate a copy of the request. The signed text stays in DadosMsg, from which
 * both the envelope and, later, the processed event are cut. TratarResposta looks for the reply
 * item that answers the event, and ProcessedEvent joins request and answer by their raw text.
 * Refusals caused by the event's content set RecusadoPeloConteudo before they throw.
 */
#include "cte/services/calls/event_sending.h"

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/registered_store.h"
#include "framework/documents/status_codes.h"

namespace tarvo::cte {

namespace {

// The event types that the state's own event service takes; the others go to the national one.
bool ServicoDoEstado(TkfnTpEvento tipo) {
  switch (tipo) {
    case teCCe:
    case teCancelamento:
    case teMultiModal:
    case tePrestDesacordo:
    case teGTV:
    case teComprEntrega:
    case teCancComprEntrega:
    case teCancPrestDesacordo:
    case teInsucessoEntregaCTe:
    case teCancInsucessoEntregaCTe:
      return true;
    // A type not listed goes to the national service, so a new event type that the states take
    // must be added above.
    default:
      return false;
  }
}

// The reply's retEventoCTe, when it is the message and answers this one event alone: it goes into the processed
// event whole, with the signature that the authority may put beside its infEvento.
XmlElement SingleAnswer(std::string_view reply, int reply_index) {
  const XmlElement answer = XmlElement::Document(reply).Child("retEventoCTe");
  XmlElements answers = answer.Children("infEvento");
  // The first Next() must find an infEvento and the second must not. A reply with two of them
  // yields an empty element, and ProcessedEvent then wraps the chosen one itself.
  if (reply_index != 0 || !answers.Next() || answers.Next()) return {};
  return answer;
}

// Whether the reply's item answers that event: its key, and its type and sequence where it gives them. A type that
// the CT-e does not know, or an empty one, is another type than the one sent; a registration names its type.
bool AnswersEvent(const TRetInfEvento& resposta, const TInfEvento& evento) {
  // For example, an item with the right key but no type is accepted as the answer when its status
  // is a refusal, and passed over when its status is 135. A sequence of 0 counts as not given.
  return resposta.chCTe == evento.chCTe &&
         (resposta.tpEventoInformado ? *resposta.tpEventoInformado == TpEventoToStr(evento.tpEvento)
                                     : !StatusIn(kStatusEventoRegistrado, resposta.cStat)) &&
         (resposta.nSeqEvento == 0 || resposta.nSeqEvento == evento.nSeqEvento);
}

}  // namespace

// The request is held by reference: it must outlive this object, and the call writes Ids, results
// and file names into it.
TCTeEnvEvento::TCTeEnvEvento(TZarqCTe& owner, TEventoCTe& evento) : TCTeWebService(owner), evento_(evento) {}

void TCTeEnvEvento::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeEvento);
  SetLayout(LayCTeEvento);
  ArqEnv = "ped-eve";
  ArqResp = "eve";
  cStat = 0;
  xMotivo.clear();
  // This is only a starting value: DefinirURL replaces it with the first event's environment, and
  // the reply's follows. idLote is not reset, being the caller's input.
  TpAmb = Config().WebServices.Ambiente;
  EventoRetorno = TRetEventoCTe();
  ProcEventos.clear();
  FalhaAoGravar.clear();
  RecusadoPeloConteudo = false;
}

void TCTeEnvEvento::DefinirURL() {
  AplicarRegraCabecalho();
  // The request must hold at least one event; nothing here checks for an empty one.
  const TInfEvento& primeiro = evento_.Evento[0].InfEvento;
  TpAmb = primeiro.tpAmb;
  bool ok = false;
  const TModeloCTe modelo = StrToModeloCTe(ok, ExtrairModeloChaveAcesso(primeiro.chCTe));
  // The layout comes before LerServico, which looks the address up by it; DefinirDadosMsg later
  // picks the schema file by it as well.
  SetLayout(ServicoDoEstado(primeiro.tpEvento) ? LayCTeEvento : LayCTeEventoAN);
  const std::string uf = UFDoAutorizador(ExtrairUFChaveAcesso(primeiro.chCTe));
  if (uf.empty()) {
    // The flag is set before the throw so that the caller can tell this refusal, which would
    // repeat for the same event, from a failed transmission.
    RecusadoPeloConteudo = true;
    throw EZarqCTeException("A chave " + primeiro.chCTe +
                            " do evento não é de um estado com SEFAZ autorizadora: o evento não pode ser enviado.");
  }
  LerServico(modelo, uf, TpAmb, VersaoCTeToDbl(VersaoDFConfig()));
}

void TCTeEnvEvento::DefinirServicoEAction() {
  // The two names differ in more than the suffix: "CTe" in one and "Cte" in the other. Servico is
  // also the namespace written into the envelope.
  Servico = GetUrlWsd() + (VersaoDFConfig() == ve400 ? "CTeRecepcaoEventoV4" : "CteRecepcaoEvento");
  SoapAction = Servico + "/cteRecepcaoEvento";
}

void TCTeEnvEvento::DefinirDadosMsg() {
  // The work is done on a copy, so the caller's events stay as they were if building, signing or
  // validation throws. Each copy takes the environment of the first event, the one the address was
  // chosen for, and drops any Id left from an earlier sending.
  TEventoCTe request;
  request.idLote = idLote;
  for (const TInfEventoCollectionItem& item : evento_.Evento) {
    TInfEvento& copia = request.Evento.New().InfEvento;
    copia = item.InfEvento;
    copia.tpAmb = TpAmb;
    copia.cOrgao = item.InfEvento.getcOrgao();
    copia.Id.clear();
    if (copia.tpEvento == teCCe) copia.detEvento.SetxCondUso({});
  }
  // The detail's schema is that of the event that is sent: the first.
  const TSchemaCTe schema = SchemaDoEvento(request.Evento[0].InfEvento.tpEvento);
  request.Versao = VersaoServico;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();

  const std::string& texto = request.Gerador.ArquivoFormatoXML;
  const std::size_t fim = texto.find("</eventoCTe>");
  // The text is cut after the first closing tag, whose length is 12, so a single event is signed
  // however many were given. The npos test matters: npos + 12 would wrap round to 11 and leave
  // only eleven characters.
  AssinarXML(fim == std::string::npos ? texto : texto.substr(0, fim + 12), "eventoCTe", "infEvento",
             "Falha ao assinar o Envio de Evento ");

  // The detail is validated apart, against the schema of its event type. Cut out of the message it
  // loses the namespace inherited from its parents, so its layout element is written again with an
  // explicit xmlns. This text serves validation only; DadosMsg is not changed.
  std::string detalhe = SeparaDados(DadosMsg, "detEvento");
  if (schema != schErro) {
    const std::string layout = SchemaCTeToStr(schema);
    detalhe = "<" + XmlTag(layout, {{"xmlns", kNamespaceCTe}}) + ">" +
              std::string(Trim(RetornarConteudoEntre(detalhe, "<" + layout + ">", "</" + layout + ">"))) + "</" +
              layout + ">";
  }
  detalhe = std::string(kUtf8Declaration) + detalhe;

  const double versao = Owner().VersaoSchemaStringToDouble(VersaoServico);
  std::string erro;
  // The detail is checked only if the whole message passed, so erro describes the first of the two
  // that failed.
  const bool valido = Owner().SSL.Validar(DadosMsg, Owner().GerarNomeArqSchema(Layout(), versao), erro) &&
                      Owner().SSL.Validar(detalhe, Owner().GerarNomeArqSchemaEvento(schema, versao), erro);
  if (!valido) {
    Msg = erro;
    RecusadoPeloConteudo = true;
    throw EZarqCTeException(ZarqStr("Falha na validação dos dados do Evento: ") + erro);
  }
  for (int i = 0; i < evento_.Evento.Count(); ++i) {
    // Ids go back only after validation. TratarResposta needs the first one for the file name and
    // for matching the stored registration.
    evento_.Evento[i].InfEvento.Id = i < request.Evento.Count() ? request.Evento[i].InfEvento.Id : std::string();
  }
}

void TCTeEnvEvento::DefinirEnvelopeSoap() {
  // Only the prefix depends on the state code: "soap" for 51 and "soap12" for the rest, both bound
  // to the same envelope namespace. DadosMsg goes in untouched, since a change inside the signed
  // element would break its signature.
  const std::string p = Config().WebServices.UFCodigo() == 51 ? "soap" : "soap12";
  EnvelopeSoap = std::string(kUtf8Declaration) + "<" + p +
                 ":Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:" +
                 p + "=\"http://www.w3.org/2003/05/soap-envelope\"><" + p + ":Header><cteCabecMsg xmlns=\"" + Servico +
                 "\">" + GerarUFSoap() + GerarVersaoDadosSoap() + "</cteCabecMsg></" + p + ":Header><" + p +
                 ":Body><cteDadosMsg xmlns=\"" + Servico + "\">" + DadosMsg + "</cteDadosMsg></" + p + ":Body></" + p +
                 ":Envelope>";
}

std::string TCTeEnvEvento::ProcessedEvent(int reply_index, const std::string& versao) const {
  // Every piece is cut whole from the signed request and from the raw reply: the signature must still hold.
  const XmlElement enviado = XmlElement::Document(DadosMsg);
  const XmlElement assinatura = enviado.Find("Signature");
  std::string signature;
  // Only these three parts are carried over, in this order, into a Signature element that is
  // written anew below with its namespace.
  for (std::string_view name : {"SignedInfo", "SignatureValue", "KeyInfo"}) {
    signature += std::string(assinatura.Find(name).Raw());
  }
  const std::string reply = TextForReader(RetWS);
  std::string resposta;
  if (const XmlElement answer = SingleAnswer(reply, reply_index)) {
    resposta = ElementInItsNamespace(reply, answer.Raw());
  } else {
    int index = 0;
    for (const XmlElement& inf : XmlElement::Document(reply).FindAll("infEvento")) {
      // reply_index counts positions in EventoRetorno.retEvento, so that list and this search must
      // keep the same order. With two items and index 1, the second infEvento is taken.
      if (index++ == reply_index) resposta = ElementInItsNamespace(reply, inf.Raw());
    }
    resposta = "<" + XmlTag("retEventoCTe", {{"versao", versao}}) + ">" + resposta + "</retEventoCTe>";
  }
  // eventoCTe gets no xmlns of its own: it inherits the default namespace of procEventoCTe, and
  // the signed infEvento with it.
  return "<" + XmlTag("procEventoCTe", {{"versao", versao}, {"xmlns", kNamespaceCTe}}) + "><" +
         XmlTag("eventoCTe", {{"versao", versao}}) + ">" + std::string(enviado.Find("infEvento").Raw()) + "<" +
         XmlTag("Signature", {{"xmlns", kXmlDsigNamespace}}) + ">" + signature + "</Signature></eventoCTe>" + resposta +
         "</procEventoCTe>";
}

bool TCTeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  RetWS = ReplyContent(RetornoWS, "cteRecepcaoEventoResult");
  EventoRetorno.Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(EventoRetorno.LerXml());
  cStat = EventoRetorno.cStat;
  xMotivo = EventoRetorno.xMotivo;
  Msg = xMotivo;
  TpAmb = EventoRetorno.tpAmb;
  // This is the status of the reply as a whole; if it is not an accepted one, the event's
  // RetInfEvento is left untouched.
  if (!StatusIn(kStatusEventoRegistrado, cStat)) return false;

  TInfEventoCollectionItem& item = evento_.Evento[0];
  for (int j = 0; j < EventoRetorno.retEvento.Count(); ++j) {
    TRetInfEvento& resposta = EventoRetorno.retEvento[j].RetInfEvento;
    if (!AnswersEvent(resposta, item.InfEvento)) continue;
    TRetInfEvento& ret = item.RetInfEvento;
    ret.tpAmb = resposta.tpAmb;
    ret.nProt = resposta.nProt;
    ret.dhRegEvento = resposta.dhRegEvento;
    ret.cStat = resposta.cStat;
    ret.xMotivo = resposta.xMotivo;
    ret.chCTe = resposta.chCTe;

    const std::string documento = ProcessedEvent(j, Owner().LerVersaoDeParams(LayCTeEvento));
    ProcEventos.push_back(documento);
    // The item has its own status, which may be a refusal inside an accepted reply. Its document
    // is then still built and kept in XML, but not written to disk.
    const bool registrado = StatusIn(kStatusEventoRegistrado, resposta.cStat);
    if (Config().Arquivos.Salvar && registrado) {
      // The authority registered the event: a folder or file that cannot be written, or a reply that is not this
      // event's own registration, must not pass for a refusal.
      try {
        const std::string pasta = PathWithDelim(Config().Arquivos.GetPathEvento(
            item.InfEvento.tpEvento, item.InfEvento.CNPJ, item.InfEvento.detEvento.IE, DateTime::Now()));
        const std::string caminho = pasta + OnlyNumber(item.InfEvento.Id) + "-procEventoCTe.xml";
        FalhaAoGravar = StoreRegistered(Owner(), caminho, documento,
                                        {kEventoCTe,
                                         {{"chCTe", item.InfEvento.chCTe}, {"Id", item.InfEvento.Id}},
                                         Config().Arquivos.PathSchemas()});
        // NomeArquivo is filled only after a successful store; on failure the reason stays in
        // FalhaAoGravar and the call still returns true.
        if (FalhaAoGravar.empty()) {
          resposta.NomeArquivo = caminho;
          ret.NomeArquivo = caminho;
        }
      } catch (const std::exception& e) {
        FalhaAoGravar = ErrorMessage(e);
      }
    }
    resposta.XML = documento;
    ret.XML = documento;
    // The first matching item ends the search, so a repeated answer is neither added to
    // ProcEventos nor stored twice.
    break;
  }
  return true;
}

std::string TCTeEnvEvento::GerarMsgLog() {
  std::string text = LogLines({{"Versão Layout: %s ", EventoRetorno.versao},
                               {"Ambiente: %s ", TpAmbToStr(EventoRetorno.tpAmb)},
                               {"Versão Aplicativo: %s ", EventoRetorno.verAplic},
                               {"Status Código: %s ", std::to_string(EventoRetorno.cStat)},
                               {"Status Descrição: %s ", EventoRetorno.xMotivo}});
  // A reply may carry a status and no items, and indexing it would then fail. The time shown is
  // that of the first item, whichever event it answers.
  if (!EventoRetorno.retEvento.Empty()) {
    text += LogLines({{"Recebimento: %s ", LogDate(EventoRetorno.retEvento[0].RetInfEvento.dhRegEvento)}});
  }
  return text;
}

}  // namespace tarvo::cte
