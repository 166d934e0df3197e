// The calls on the road of an emission: service status, reception (lot or synchronous), and the receipt queries.
#include <fmt/format.h>

#include "foundation/compression/compression.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/states.h"
#include "foundation/messages/service_status.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/receipt_polling.h"
#include "framework/services/status_reply.h"
#include "mdfe/services/component.h"
#include "mdfe/services/protocol_of_another.h"
#include "mdfe/services/web_services.h"
#include "platform/base64.h"

namespace tarvo::mdfe {

namespace {

// The limit is 1024 * 1024 bytes, compared with DadosMsg once it is built. A synchronous message
// is therefore measured as Base64 text, at four characters for three packed bytes, and not as the
// XML it carries. A message of exactly this size still passes.
constexpr std::size_t kLargestMessage = 1048576;

// A zero date becomes empty text, so the log shows a blank where the reply gave no date.
std::string DateOrEmpty(DateTime value) { return value.IsZero() ? std::string() : FormatDateTimeBr(value); }

std::string NamespaceAttribute() { return "xmlns=\"" + std::string(kMDFeNamespace) + "\""; }

// The state, environment and layout of the container's first document, or the configured ones.
struct FirstDocument {
  int cuf;
  TVersaoMDFe versao;
};

// The first document decides for the whole container. With an empty container the configured state
// and layout stand in, so the callers can ask before any manifest is loaded.
FirstDocument VersionOfFirst(TManifestos& manifestos, TConfiguracoesMDFe& configuracoes) {
  if (manifestos.Count() == 0) return {configuracoes.WebServices.UFCodigo(), configuracoes.Geral.VersaoDF};
  const TMDFe& first = manifestos[0].MDFe();
  bool ok = false;
  return {first.Ide.cUF, DblToVersaoMDFe(ok, first.infMDFe.versao)};
}

// An empty container passes, having nothing to compare. Both DefinirURL methods call this before
// LookUp, so a document of the other environment throws before an address is chosen for it.
void CheckEnvironment(TManifestos& manifestos, TConfiguracoesMDFe& configuracoes) {
  if (manifestos.Count() > 0 && manifestos[0].MDFe().Ide.tpAmb != configuracoes.WebServices.Ambiente) {
    throw EZarqMDFeException(
        "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
}

// The document as the authoriser takes it: the MDFe element alone.
std::string BareDocument(Manifesto& item) {
  // The opening mark has no closing bracket because the element carries attributes, which then
  // come along with the content. From <?xml?><MDFe a="1">X</MDFe> the text between the marks is
  // a="1">X with its leading space, and putting the marks back gives <MDFe a="1">X</MDFe>, without
  // the declaration.
  return "<MDFe" + RetornarConteudoEntre(item.XMLAssinado(), "<MDFe", "</MDFe>") + "</MDFe>";
}

// This throwing form serves the synchronous answer, which concerns one manifest. The receipt query
// makes the same comparison without throwing, so that one mismatch does not stop the other
// manifests of the lot.
void CheckDigest(const TZarqMDFe& component, const std::string& dig_val, Manifesto& item) {
  if (DigestDiffers(component, item, dig_val, false)) {
    throw EZarqMDFeException("DigestValue do documento " + item.NumID() + " não confere.");
  }
}

}  // namespace

// Service status ---------------------------------------------------------------------------------------------------

void TMDFeStatusServico::Clear() {
  // The base Clear sets Status to idle, so it has to run before this call's own Status is
  // assigned.
  TMDFeWebService::Clear();
  Status = stMDFeStatusServico;
  Layout = LayMDFeStatusServico;
  ArqEnv = "ped-sta";
  ArqResp = "sta";
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  dhRetorno = {};
  xObs.clear();
  // Environment and state start from the configuration rather than from zero, so the log has
  // usable values even before a reply is read.
  tpAmb = Configuracoes().WebServices.Ambiente;
  cUF = Configuracoes().WebServices.UFCodigo();
}

void TMDFeStatusServico::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeStatusServico";
  SoapAction = Servico + "/mdfeStatusServicoMDF";
}

void TMDFeStatusServico::DefinirDadosMsg() {
  // VersaoServico is filled by the address lookup in DefinirURL, which therefore has to come
  // before the message is built.
  TConsStatServ request(VersaoServico, NamespaceAttribute(), "MDFe", false);
  request.tpAmb = Configuracoes().WebServices.Ambiente;
  request.cUF = Configuracoes().WebServices.UFCodigo();
  SetMessage(request);
}

bool TMDFeStatusServico::TratarResposta() {
  TRetConsStatServ reply("MDFe");
  reply.Leitor.SetArquivo(ReplyText({"mdfeStatusServicoMDFResult"}));
  if (!reply.LerXml()) throw UnreadableReply();
  TakeStatusReply(reply, *this, Configuracoes().WebServices);
  // Any status but 107 is a refusal, returned as false with the fields already filled. A reply
  // that cannot be read is the other case, and throws above.
  return cStat == 107;
}

std::string TMDFeStatusServico::GerarMsgLog() {
  return fmt::format(
      "Versão Layout: {} \r\nAmbiente: {}\r\nVersão Aplicativo: {} \r\nStatus Código: {}\r\nStatus Descrição: "
      "{}\r\nUF: {}\r\nRecebimento: {}\r\nTempo Médio: {}\r\nRetorno: {}\r\nObservação: {}\r\n",
      versao, TpAmbToStr(tpAmb), verAplic, cStat, xMotivo, CodigoParaUF(cUF), DateOrEmpty(dhRecbto), TMed,
      DateOrEmpty(dhRetorno), xObs);
}

// The cause is not looked at: whatever the exception, the host gets this same text.
std::string TMDFeStatusServico::GerarMsgErro(const std::exception&) {
  return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

// Reception --------------------------------------------------------------------------------------------------------

TMDFeRecepcao::TMDFeRecepcao(TZarqMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {}

// Lote, Sincrono and VersaoDF are inputs of the call and are left alone here; everything taken
// from a reply is emptied.
void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeRecepcao;
  Layout = LayMDFeRecepcao;
  ArqEnv = "env-lot";
  ArqResp = "rec";
  Recibo.clear();
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = {};
  TMed = 0;
  Protocolo.clear();
  MsgUnZip.clear();
  TpAmb = Configuracoes().WebServices.Ambiente;
  cUF = Configuracoes().WebServices.UFCodigo();
  // Both readers are made whatever the mode, because Sincrono may be set after Clear. The
  // constructor leaves them null while TratarResposta and GerarMsgLog dereference them, so Clear
  // has to come before a call.
  MDFeRetornoSincrono = std::make_unique<TRetConsSitMDFe>();
  MDFeRetorno = std::make_unique<TretEnvMDFe>();
}

void TMDFeRecepcao::InicializarServico() {
  // The version is taken from the container at the start of each call, replacing any value
  // assigned before. DefinirURL converts this field for its lookup, so it has to be current by
  // then.
  VersaoDF = VersionOfFirst(manifestos_, Configuracoes()).versao;
  TMDFeWebService::InicializarServico();
}

void TMDFeRecepcao::DefinirURL() {
  const FirstDocument first = VersionOfFirst(manifestos_, Configuracoes());
  cUF = first.cuf;
  CheckEnvironment(manifestos_, Configuracoes());
  // LookUp finds the service by Layout, so the mode has to be settled here first. Clear presets
  // the lot layout, and without this line a synchronous call would be sent to the address of the
  // lot service.
  Layout = Sincrono ? LayMDFeRecepcaoSinc : LayMDFeRecepcao;
  TpAmb = Configuracoes().WebServices.Ambiente;
  LookUp(cUF, TpAmb, VersaoMDFeToDbl(VersaoDF));
}

void TMDFeRecepcao::DefinirServicoEAction() {
  if (Sincrono) {
    Servico = GetUrlWsd() + "MDFeRecepcaoSinc";
    SoapAction = Servico + "/mdfeRecepcao";
  } else {
    Servico = GetUrlWsd() + "MDFeRecepcao";
    SoapAction = Servico + "/mdfeRecepcaoLote";
  }
}

void TMDFeRecepcao::DefinirDadosMsg() {
  if (Sincrono) {
    // The synchronous answer brings a protocol instead of a receipt, so its file gets another name
    // than the "rec" set by Clear.
    ArqResp = "pro-lot";
    if (manifestos_.Count() > 1) {
      AbortCall("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                std::to_string(manifestos_.Count()));
    }
    // MsgUnZip keeps the readable XML after packing, because CopiaDadosMsg returns it in place of
    // the Base64 text. An empty container leaves it empty, and the first element is not touched.
    MsgUnZip = manifestos_.Count() > 0 ? BareDocument(manifestos_[0]) : std::string();
    DadosMsg = platform::Base64Encode(GZipCompress(MsgUnZip));
  } else {
    std::string documents;
    // The signed texts are joined as they stand. Writing them anew from the document objects could
    // change the characters that the signature covers.
    for (Manifesto& item : manifestos_) documents += BareDocument(item);
    // The lot number is the host's text: escaped, it cannot change the message around it.
    DadosMsg = "<enviMDFe xmlns=\"" + std::string(kMDFeNamespace) + "\" versao=\"" + VersaoServico + "\"><idLote>" +
               ParseText(Trim(Lote), false) + "</idLote>" + documents + "</enviMDFe>";
  }
  // The size is checked after packing or joining, on the text that will travel. The figure
  // reported is rounded down: 1100000 bytes are told as 1074 Kbytes.
  if (DadosMsg.size() > kLargestMessage) {
    AbortCall("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: " +
              std::to_string(DadosMsg.size() / 1024) + " Kbytes");
  }
  // A synchronous answer does not assign Recibo, so one left from an earlier lot would survive
  // this call. GerarPrefixoArquivo would then name the files after it, and Envia could query it
  // again.
  Recibo.clear();
}

// The two modes read different replies. A lot yields a receipt to query later, while a synchronous
// call yields the protocol itself, which is merged into the manifest and stored here.
bool TMDFeRecepcao::TratarResposta() {
  std::string text = ReplyText({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
  if (!Sincrono) {
    TretEnvMDFe& reply = *MDFeRetorno;
    reply.Leitor.SetArquivo(text);
    if (!reply.LerXml()) throw UnreadableReply();
    versao = reply.versao;
    TpAmb = reply.tpAmb;
    verAplic = reply.verAplic;
    cStat = reply.cStat;
    xMotivo = reply.xMotivo;
    dhRecbto = reply.infRec.dhRecbto;
    TMed = reply.infRec.tMed;
    cUF = reply.cUF;
    Msg = xMotivo;
    Recibo = reply.infRec.nRec;
    // With 103 the lot has been received, not yet authorised. Recibo is what TWebServices::Envia
    // hands to the receipt query, which learns the outcome of the manifests.
    return cStat == 103;
  }

  // The synchronous reply has the content of a situation query under another element name.
  // Renaming the element lets the reader of that query take it.
  text = FastStringReplace(text, "retMDFe", "retConsSitMDFe", true, true);
  TRetConsSitMDFe& reply = *MDFeRetornoSincrono;
  reply.Leitor.SetArquivo(text);
  if (!reply.LerXml()) throw UnreadableReply();
  const TProcMDFe& protocol = reply.protMDFe;
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cUF = reply.cUF;
  // The protocol speaks for the manifest and the outer reply for the request, so the protocol wins
  // when it has a status. With reply.cStat 100, a protocol.cStat of 150 gives 150, and one of 0
  // leaves 100.
  cStat = protocol.cStat > 0 ? protocol.cStat : reply.cStat;
  xMotivo = !protocol.xMotivo.empty() ? protocol.xMotivo : reply.xMotivo;
  Msg = xMotivo;
  // The outer status is read from the reply and not from cStat, which by now may hold the status
  // of the protocol.
  const bool accepted = reply.cStat == 100 && TZarqMDFe::cStatProcessado(protocol.cStat);
  // A duplicate answered with the protocol of another signed text of this key: that text is stored as processed, and
  // the manifest sent stays as it was.
  Manifesto* sent = TZarqMDFe::cStatProcessado(protocol.cStat) ? manifestos_.Find(OnlyNumber(reply.chMDFe)) : nullptr;
  std::string notice;
  if (sent && AutorizouOutroManifesto(Owner(), *sent, protocol.digVal, reply.XMLprotMDFe, VersaoServico, notice)) {
    // The protocol belongs to another text, so the status and reason taken from it above give way
    // to those of the reply itself. The notice tells the host what was found.
    cStat = reply.cStat;
    xMotivo = reply.xMotivo;
    Msg = xMotivo + "\r\n" + notice;
    return false;
  }
  // A refusal ends here with cStat, xMotivo and Msg already set, and the manifest is left without
  // a protocol from this answer.
  if (!accepted) return false;

  Manifesto* item = manifestos_.Find(OnlyNumber(reply.chMDFe));
  if (!item) {
    // A protocol of another manifest is none of this one's: nothing of it is taken, and the host hears why.
    Msg = ProtocolOfAnotherManifest(reply.chMDFe, manifestos_.Count() > 0 ? manifestos_[0].NumID() : std::string());
    return false;
  }
  Protocolo = protocol.nProt;
  // The digest is compared before TakeProtocol, so a mismatch throws while the document still has
  // nothing of this protocol.
  CheckDigest(Owner(), protocol.digVal, *item);
  item->MDFe().procMDFe.TakeProtocol(protocol, reply.chMDFe, reply.XMLprotMDFe);
  // A synchronous answer that the authoriser processed (authorised or denied) is kept as the processed document; one
  // that cannot be stored keeps its answer.
  item->JuntarESalvar(item->XMLAssinado(), reply.XMLprotMDFe, VersaoServico);
  // True says that the authoriser processed the manifest, which includes a denial. A caller that
  // needs to know whether it was authorised has to look at cStat.
  return true;
}

std::string TMDFeRecepcao::GerarMsgLog() {
  if (Sincrono) {
    // The log is written from the reader and not from the fields, so it shows the status of the
    // outer reply. A reply of 100 with a protocol of 150 is logged as 100 while cStat holds 150.
    const TRetConsSitMDFe& reply = *MDFeRetornoSincrono;
    return fmt::format(
        "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} \r\nStatus Descrição: {} "
        "\r\nUF: {} \r\ndhRecbto: {} \r\nchMDFe: {} \r\n",
        reply.versao, TpAmbToStr(reply.tpAmb), reply.verAplic, reply.cStat, reply.xMotivo, CodigoParaUF(reply.cUF),
        DateOrEmpty(reply.protMDFe.dhRecbto), reply.chMDFe);
  }
  const TretEnvMDFe& reply = *MDFeRetorno;
  return fmt::format(
      "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} \r\nStatus Descrição: {} "
      "\r\nUF: {} \r\nRecibo: {} \r\nRecebimento: {} \r\nTempo Médio: {} \r\n",
      reply.versao, TpAmbToStr(reply.tpAmb), reply.verAplic, reply.cStat, reply.xMotivo, CodigoParaUF(reply.cUF),
      reply.infRec.nRec, DateOrEmpty(reply.infRec.dhRecbto), reply.infRec.tMed);
}

std::string TMDFeRecepcao::GerarPrefixoArquivo() {
  // Names of files take digits only, whether they come from the host or from a reply.
  if (Sincrono && !Recibo.empty()) {
    // Asking for the prefix also changes the name of the response file: a synchronous call with a
    // receipt is filed like a receipt query.
    ArqResp = "pro-rec";
    return OnlyNumber(Recibo);
  }
  return OnlyNumber(Lote);
}

// What both receipt queries share -------------------------------------------------------------------------------

void TMDFeReceiptQuery::ClearQuery(TStatusZarqMDFe status) {
  TMDFeWebService::Clear();
  Status = status;
  Layout = LayMDFeRetRecepcao;
  ArqEnv = "ped-rec";
  ArqResp = "pro-rec";
  versao.clear();
  TpAmb = Configuracoes().WebServices.Ambiente;
  verAplic.clear();
  cStat = 0;
  cUF = Configuracoes().WebServices.UFCodigo();
  xMotivo.clear();
  cMsg = 0;
  xMsg.clear();
  // The new reader drops the protocols of the last reply, so whoever still needs them has to use
  // them before calling ClearQuery. Recibo is an input and stays.
  MDFeRetorno = std::make_unique<TRetConsReciDFe>("MDFe");
}

void TMDFeReceiptQuery::InicializarServico() {
  VersaoDF = VersionOfFirst(manifestos_, Configuracoes()).versao;
  TMDFeWebService::InicializarServico();
}

void TMDFeReceiptQuery::DefinirURL() {
  // State, environment and version are derived as in TMDFeRecepcao::DefinirURL, so the receipt is
  // asked for where the lot was sent. This holds as long as the first document of the container
  // and the configuration do not change between the two calls.
  cUF = VersionOfFirst(manifestos_, Configuracoes()).cuf;
  CheckEnvironment(manifestos_, Configuracoes());
  Layout = LayMDFeRetRecepcao;
  TpAmb = Configuracoes().WebServices.Ambiente;
  LookUp(cUF, TpAmb, VersaoMDFeToDbl(VersaoDF));
}

void TMDFeReceiptQuery::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeRetRecepcao";
  SoapAction = Servico + "/mdfeRetRecepcao";
}

void TMDFeReceiptQuery::DefinirDadosMsg() {
  TConsReciDFe request(VersaoServico, NamespaceAttribute(), "MDFe");
  request.tpAmb = TpAmb;
  // Blanks around a receipt typed or pasted by the host are cut before it goes into the request.
  request.nRec = std::string(Trim(Recibo));
  SetMessage(request);
}

void TMDFeReceiptQuery::ReadAnswer() {
  TRetConsReciDFe& reply = *MDFeRetorno;
  reply.Leitor.SetArquivo(ReplyText({"mdfeRetRecepcaoResult"}));
  // An unreadable reply throws before the fields below are assigned, so they do not mix two
  // answers.
  if (!reply.LerXML()) throw UnreadableReply();
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  cUF = reply.cUF;
  xMotivo = reply.xMotivo;
  cMsg = reply.cMsg;
  xMsg = reply.xMsg;
  Msg = xMotivo;
}

std::string TMDFeReceiptQuery::LogText(bool messages) const {
  const TRetConsReciDFe& reply = *MDFeRetorno;
  std::string text = fmt::format(
      "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nRecibo: {} \r\nStatus Código: {} \r\nStatus "
      "Descrição: {} \r\nUF: {} \r\n",
      reply.versao, TpAmbToStr(reply.tpAmb), reply.verAplic, reply.nRec, reply.cStat, reply.xMotivo,
      CodigoParaUF(reply.cUF));
  if (messages) text += fmt::format("cMsg: {} \r\nxMsg: {} \r\n", reply.cMsg, reply.xMsg);
  return text;
}

// Receipt query with retries ---------------------------------------------------------------------------------------

void TMDFeRetRecepcao::Clear() {
  // The protocols of the previous reply leave the documents they were merged into.
  if (MDFeRetorno) {
    // This has to come before ClearQuery, which replaces the reader holding the list of keys to
    // undo.
    for (const TProtDFeCollectionItem& protocol : MDFeRetorno->ProtDFe) {
      for (Manifesto& item : manifestos_) {
        // The search goes on after a match, so if the container holds the same key twice, both
        // manifests are cleared.
        if (item.NumID() != OnlyNumber(protocol.chDFe)) continue;
        TProcMDFe& own = item.MDFe().procMDFe;
        own.verAplic.clear();
        own.chMDFe.clear();
        own.dhRecbto = {};
        own.nProt.clear();
        own.digVal.clear();
        own.cStat = 0;
        own.xMotivo.clear();
      }
    }
  }
  ClearQuery(stMDFeRetRecepcao);
  Protocolo.clear();
  ChaveMDFe.clear();
}

// The result tells whether the lot is still in process, not whether it succeeded. Executar judges
// success by cStat once the polling has ended.
bool TMDFeRetRecepcao::TratarResposta() {
  ReadAnswer();
  return cStat == 105;
}

bool TMDFeRetRecepcao::Executar() {
  // The status stays stMDFeRetRecepcao through every try, and is idle again afterwards whatever happens.
  struct BackToIdle {
    TZarqMDFe& owner;
    ~BackToIdle() { owner.SetStatus(stMDFeIdle); }
  } idle{Owner()};
  // FinalizarServico is overridden to do nothing in this class. The base version would set the
  // component to idle between tries, so the guard above does it once at the end.
  Owner().SetStatus(stMDFeRetRecepcao);
  // The qualified name is needed: a plain Executar would call this override again and recurse
  // without end.
  PollReceipt(Configuracoes().WebServices, [this] { return TMDFeWebService::Executar(); });
  // When the tries run out with the lot still at 105, the final step is skipped and no protocol is
  // merged.
  return cStat == 104 && TratarRespostaFinal();
}

// Each protocol is matched to a manifest by key, then merged, noted as belonging to another text,
// or named as foreign. The manifests are then gone through to build the message and the result.
bool TMDFeRetRecepcao::TratarRespostaFinal() {
  TRetConsReciDFe& reply = *MDFeRetorno;
  // The fields of the service come from the first protocol of a manifest of the lot; one of another manifest is
  // named, and nothing of it is taken.
  const TProtDFeCollectionItem* first = nullptr;
  std::string foreign;
  for (const TProtDFeCollectionItem& protocol : reply.ProtDFe) {
    Manifesto* item = manifestos_.Find(OnlyNumber(protocol.chDFe));
    if (!item) {
      foreign += ProtocolOfAnotherManifest(protocol.chDFe, {}) + "\r\n";
      continue;
    }
    // The pointer refers into reply.ProtDFe, so the collection must not change before the last use
    // below. It is set ahead of the digest checks, so a protocol that is skipped there can still
    // supply the fields of the service.
    if (!first) first = &protocol;
    std::string notice;
    if (TZarqMDFe::cStatProcessado(protocol.cStat) &&
        AutorizouOutroManifesto(Owner(), *item, protocol.digVal, protocol.XMLprotDFe, VersaoServico, notice)) {
      // The reason alone is replaced. The status and protocol number that the manifest had before
      // stay, since those received belong to another text.
      item->MDFe().procMDFe.xMotivo = notice;
      continue;
    }
    // A protocol of a text of this key that no store holds is said for this manifest; the rest of the lot goes on.
    if (DigestDiffers(Owner(), *item, protocol.digVal, false)) {
      item->MDFe().procMDFe.xMotivo =
          AuthorisedDocumentNotFound(item->NumID(), Configuracoes().Arquivos.Salvar, notice);
      continue;
    }
    TProcMDFe& own = item->MDFe().procMDFe;
    own.tpAmb = protocol.tpAmb;
    own.verAplic = protocol.verAplic;
    own.chMDFe = protocol.chDFe;
    own.dhRecbto = protocol.dhRecbto;
    own.nProt = protocol.nProt;
    own.digVal = protocol.digVal;
    own.cStat = protocol.cStat;
    own.xMotivo = protocol.xMotivo;
    // 150 (authorised late) is as authorised as 100, and gets its processed document too.
    // A manifest that cannot be stored keeps its answer, and the rest of the lot goes on.
    if (TZarqMDFe::cStatConfirmado(protocol.cStat)) {
      item->JuntarESalvar(item->XMLAssinado(), protocol.XMLprotDFe, VersaoServico);
    }
  }
  // Without a protocol for a manifest of the container, first is null and the fields keep what the
  // lot's reply said.
  if (first) {
    Msg = first->xMotivo;
    xMotivo = Msg;
  }

  bool confirmed = false;
  std::string pending;
  // The whole container is examined, not just the manifests the reply mentions. One that got no
  // protocol is thus listed as pending, and one confirmed earlier counts as confirmed.
  for (const Manifesto& item : manifestos_) {
    if (item.Confirmado()) {
      confirmed = true;
    } else {
      // A manifest numbered 12 with status 0 is listed as 12->0- followed by its message.
      pending += std::to_string(item.MDFe().Ide.nMDF) + "->" + std::to_string(item.cStat()) + "-" + item.Msg() + "\r\n";
    }
  }
  if (!pending.empty()) Msg = "Manifesto(s) não confirmado(s):\r\n" + foreign + pending;
  if (first) {
    ChaveMDFe = first->chDFe;
    Protocolo = first->nProt;
    // The 104 of the lot gives way to the status of the first protocol, for example 100. Executar
    // has already compared cStat with 104 by then, so that test cannot be moved after this method.
    cStat = first->cStat;
  }
  // One confirmed manifest is enough for true. With one of two authorised the call succeeds, and
  // Msg lists the other.
  return confirmed;
}

std::string TMDFeRetRecepcao::GerarPrefixoArquivo() { return OnlyNumber(Recibo); }

// Single receipt query ---------------------------------------------------------------------------------------------

bool TMDFeRecibo::TratarResposta() {
  ReadAnswer();
  // A lot still in process gives false, with no new try. The protocols of a processed lot stay in
  // MDFeRetorno for the host to read, and are not merged into the manifests.
  return cStat == 104;
}

}  // namespace tarvo::mdfe
