// The calls that read: the situation of one manifest, the manifests not closed, the distribution of documents, and
// the generic call.
#include <fmt/format.h>

#include "foundation/codes/distributed_schema.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/reader.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/combined_file.h"
#include "framework/documents/downloaded_document.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/registered_store.h"
#include "framework/documents/storing_failure.h"
#include "mdfe/document/query_requests.h"
#include "mdfe/services/component.h"
#include "mdfe/services/protocol_of_another.h"
#include "mdfe/services/web_services.h"

namespace tarvo::mdfe {

namespace {

std::string DateOrEmpty(DateTime value) { return value.IsZero() ? std::string() : FormatDateTimeBr(value); }

}  // namespace

// Situation -------------------------------------------------------------------------------------------------------

TMDFeConsulta::TMDFeConsulta(TZarqMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {}

void TMDFeConsulta::SetMDFeChave(std::string_view value) {
  // The key of a loaded manifest is computed when its XML is written: before that there is nothing to query.
  if (Trim(value).empty()) {
    throw EZarqMDFeException("O MDF-e ainda não tem chave de acesso: gere o XML com MDFe_Gerar antes de consultá-lo.");
  }
  if (value == chave_) return;
  const std::string digits = OnlyNumber(value);
  if (!ValidarChave(digits)) throw EZarqMDFeException("Chave \"" + std::string(value) + "\" inválida.");
  chave_ = digits;
}

void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeConsulta;
  Layout = LayMDFeConsulta;
  ArqEnv = "ped-sit";
  ArqResp = "sit";
  Protocolo.clear();
  DhRecbto = {};
  XMotivo.clear();
  versao.clear();
  verAplic.clear();
  cStat = 0;
  RetMDFeDFe.clear();
  FalhaAoGravarEventos.clear();
  event_failures_.clear();
  FalhaAoGravar.clear();
  TpAmb = Configuracoes().WebServices.Ambiente;
  cUF = Configuracoes().WebServices.UFCodigo();
  protMDFe = TProcMDFe();
  procEventoMDFe.Clear();
}

void TMDFeConsulta::DefinirURL() {
  cUF = ExtrairUFChaveAcesso(chave_);
  TpAmb = manifestos_.Count() == 0 ? Configuracoes().WebServices.Ambiente : manifestos_[0].MDFe().Ide.tpAmb;
  LookUp(cUF, TpAmb, VersaoMDFeToDbl(Configuracoes().Geral.VersaoDF));
}

void TMDFeConsulta::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeConsulta";
  SoapAction = Servico + "/mdfeConsultaMDF";
}

std::string TMDFeConsulta::GerarUFSoap() { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }

void TMDFeConsulta::DefinirDadosMsg() {
  TConsSitMDFe request;
  request.tpAmb = TpAmb;
  request.chMDFe = chave_;
  request.Versao = VersaoServico;
  SetMessage(request);
}

bool TMDFeConsulta::TratarResposta() {
  TRetConsSitMDFe reply;
  reply.Leitor.SetArquivo(ReplyText({"mdfeConsultaMDFResult"}));
  if (!reply.LerXml()) throw UnreadableReply();
  FalhaAoGravar.clear();
  // A protocol of another manifest says nothing of this one: nothing of the reply is taken.
  const std::string protocol_key = OnlyNumber(reply.protMDFe.chMDFe);
  if (!protocol_key.empty() && protocol_key != OnlyNumber(chave_)) {
    throw EZarqMDFeException(ProtocolOfAnotherManifest(protocol_key, OnlyNumber(chave_), "consultado"));
  }
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  XMotivo = reply.xMotivo;
  cUF = reply.cUF;
  Msg = XMotivo;
  const TProcMDFe& protocol = reply.protMDFe;
  protMDFe.tpAmb = protocol.tpAmb;
  protMDFe.verAplic = protocol.verAplic;
  protMDFe.chMDFe = protocol.chMDFe;
  protMDFe.dhRecbto = protocol.dhRecbto;
  protMDFe.nProt = protocol.nProt;
  protMDFe.digVal = protocol.digVal;
  protMDFe.cStat = protocol.cStat;
  protMDFe.xMotivo = protocol.xMotivo;

  bool from_event = false;
  event_failures_.clear();
  for (const TRetEventoMDFeCollectionItem& source : reply.procEventoMDFe) {
    TRetEventoMDFe& event = procEventoMDFe.New();
    event.Leitor.SetArquivo(source.XML);
    event.LerXml();
    // A reply may list another manifest's events: they are not this one's answer, nor stored as its own.
    if (!OfKey(event, chave_)) {
      FazerLog("Evento " + OnlyNumber(event.InfEvento.Id) + " da resposta ignorado: é de outro MDF-e");
      procEventoMDFe.Delete(procEventoMDFe.Count() - 1);
      continue;
    }
    // The form in which it is its own registration, when it is one; the reason it is not, otherwise.
    std::string failure;
    event.XML = RegistrationForm(source.XML, EventCheck(), failure);
    event_failures_.push_back(failure);
    for (const TRetInfEventoCollectionItem& answer : event.retEvento) {
      const TRetInfEvento& ret = answer.RetInfEvento;
      if (ret.tpEvento != teCancelamento && ret.tpEvento != teEncerramento) continue;
      Protocolo = ret.nProt;
      DhRecbto = ret.dhRegEvento;
      Msg = ret.xMotivo;
      from_event = true;
    }
  }
  if (!from_event && !protocol.nProt.empty()) {
    Protocolo = protocol.nProt;
    DhRecbto = protocol.dhRecbto;
    Msg = protocol.xMotivo;
  }

  const bool result = TZarqMDFe::cStatProcessado(cStat) || TZarqMDFe::cStatCancelado(cStat) || cStat == 132;
  if (!result) return false;

  TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  Manifesto* item = manifestos_.Count() == 0 ? nullptr : manifestos_.Find(chave_);
  // A host restarted after sending holds nothing of that key: the manifest the store holds signed gets its
  // authorisation.
  std::string notice;
  if (!item && TZarqMDFe::cStatProcessado(protocol.cStat)) {
    // A failure there is said after the answer, which stands.
    FalhaAoGravar = StoringFailure([&] {
      CompletarArmazenado(Owner(), chave_, reply.XMLprotMDFe, protocol.digVal, VersaoServico, &notice);
      return true;
    });
  }
  // A protocol of another signed text of this key (signed again after a crash) completes that text, not this one.
  bool other = item && TZarqMDFe::cStatProcessado(protocol.cStat) &&
               AutorizouOutroManifesto(Owner(), *item, protocol.digVal, reply.XMLprotMDFe, VersaoServico, notice);
  if (item && !other && TZarqMDFe::cStatProcessado(protocol.cStat)) {
    // The authorisation reaches the host all the same: only the loaded manifest, which it does not attest, stays as
    // it was.
    if (DigestDiffers(Owner(), *item, protocol.digVal, true)) {
      notice = AuthorisedDocumentNotFound(item->NumID(), arquivos.Salvar && !reply.XMLprotMDFe.empty(), notice);
      other = true;
    } else {
      notice.clear();
    }
  }
  if (!notice.empty()) {
    XMotivo += " - " + notice;
    Msg += " - " + notice;
  }
  // The key's events are stored whatever manifest is loaded, or none.
  if (!item || other) {
    if (ExtrairEventos && arquivos.Salvar) SaveEvents();
    return true;
  }
  TMDFe& mdfe = item->MDFe();
  const bool atualiza = !reply.XMLprotMDFe.empty() && !TZarqMDFe::cStatCancelado(cStat);
  if (DigestDiffers(Owner(), *item, protocol.digVal, true)) {
    throw EZarqMDFeException("DigestValue do documento " + item->NumID() + " não confere.");
  }
  if (!atualiza) {
    // A cancelled manifest keeps its processed document; its status tells it is cancelled. Its events are stored
    // all the same.
    mdfe.procMDFe.cStat = cStat;
    if (ExtrairEventos && arquivos.Salvar) SaveEvents();
    return true;
  }

  // The authorisation is the protocol's own, also for a manifest since closed: the reply's status (132) and text
  // are the manifest's situation, and the closing event has its own number.
  FalhaAoGravar = StoringFailure([&] {
    item->JuntarProtocolo(item->XMLOriginal(), reply.XMLprotMDFe, VersaoServico);
    return true;
  });
  mdfe.procMDFe.TakeProtocol(protocol, reply.chMDFe, reply.XMLprotMDFe);
  if (!FalhaAoGravar.empty()) {
    if (ExtrairEventos && arquivos.Salvar) SaveEvents();
    return true;
  }

  const bool save = arquivos.Salvar && (!arquivos.SalvarApenasMDFeProcessados || item->Processado());
  if (procEventoMDFe.Count() > 0) {
    // Only verified copies go into the combined file, which keeps the registrations it holds; a failure to write it
    // does not stop the query, nor the storing of the processed manifest.
    std::vector<std::string> events;
    for (std::size_t i = 0; i < event_failures_.size(); ++i) {
      if (event_failures_[i].empty()) events.push_back(procEventoMDFe[static_cast<int>(i)].XML);
    }
    const std::string name = chave_ + "-MDFeDFe.xml";
    if (save) {
      std::string failure;
      try {
        const DateTime data = arquivos.EmissaoPathMDFe ? mdfe.Ide.dhEmi : DateTime::Now();
        const std::string path = PathWithDelim(arquivos.GetPathMDFe(data, mdfe.emit.CNPJCPF, mdfe.emit.IE)) + name;
        failure = StoreCombinedFile(Owner(), path, item->XMLOriginal(), events, versao, kCombinedMDFe, EventCheck(),
                                    RetMDFeDFe);
      } catch (const std::exception& e) {
        failure = ErrorMessage(e);
      }
      if (!failure.empty()) NoteFailure("O arquivo " + name + " não foi gravado: " + failure);
    } else {
      RetMDFeDFe = CombinedText({}, item->XMLOriginal(), events, versao, kCombinedMDFe, EventCheck());
    }
  }
  if (save) {
    FalhaAoGravar = StoringFailure([&] { return item->SalvarProcessado(); });
    if (ExtrairEventos) SaveEvents();
  }
  return true;
}

bool TMDFeConsulta::OfKey(const TRetEventoMDFe& event, std::string_view key) {
  if (event.InfEvento.chMDFe != key) return false;
  for (const TRetInfEventoCollectionItem& answer : event.retEvento) {
    if (!answer.RetInfEvento.chMDFe.empty() && answer.RetInfEvento.chMDFe != key) return false;
  }
  return true;
}

RegistrationCheck TMDFeConsulta::EventCheck() const {
  return {kEventoMDFe, {{"chMDFe", chave_}}, Configuracoes().Arquivos.PathSchemas()};
}

void TMDFeConsulta::NoteFailure(const std::string& failure) {
  if (failure.empty()) return;
  FazerLog("ERRO: " + failure);
  FalhaAoGravarEventos += (FalhaAoGravarEventos.empty() ? "" : "\r\n") + failure;
}

void TMDFeConsulta::SaveEvents() {
  TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  for (int i = 0; i < procEventoMDFe.Count(); ++i) {
    const TRetEventoMDFe& event = procEventoMDFe[i];
    // A name made of a reply's text keeps its digits only.
    const std::string id = OnlyNumber(event.InfEvento.Id);
    std::string failure = event_failures_[static_cast<std::size_t>(i)];
    if (failure.empty()) {
      try {
        const std::string path =
            PathWithDelim(arquivos.GetPathEvento(event.InfEvento.tpEvento, event.InfEvento.CNPJCPF, {}, {})) + id +
            "-procEventoMDFe.xml";
        failure = StoreRegistered(Owner(), path, event.XML, EventCheck());
      } catch (const std::exception& e) {
        failure = ErrorMessage(e);
      }
    }
    if (!failure.empty()) NoteFailure("O evento registrado " + id + " não foi gravado: " + failure);
  }
}

std::string TMDFeConsulta::GerarMsgLog() {
  return fmt::format(
      "Versão Layout: {} \r\nIdentificador: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} "
      "\r\nStatus Descrição: {} \r\nUF: {} \r\nChave Acesso: {} \r\nRecebimento: {} \r\nProtocolo: {} \r\nDigest "
      "Value: {} \r\n",
      versao, chave_, TpAmbToStr(TpAmb), verAplic, cStat, XMotivo, CodigoParaUF(cUF), chave_, DateOrEmpty(DhRecbto),
      Protocolo, protMDFe.digVal);
}

std::string TMDFeConsulta::GerarPrefixoArquivo() { return std::string(Trim(chave_)); }

// Manifests not closed ---------------------------------------------------------------------------------------------

void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeConsulta;
  Layout = LayMDFeConsNaoEnc;
  ArqEnv = "ped-cons";
  ArqResp = "cons";
  tpAmb = Configuracoes().WebServices.Ambiente;
  cUF = Configuracoes().WebServices.UFCodigo();
  InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeConsNaoEnc";
  SoapAction = Servico + "/mdfeConsNaoEnc";
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  TConsMDFeNaoEnc request;
  request.tpAmb = Configuracoes().WebServices.Ambiente;
  request.CNPJCPF = OnlyNumber(CNPJCPF);
  request.Versao = VersaoServico;
  // The request keeps the accent of its service text whatever the options say.
  SetMessage(request);
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  TRetConsMDFeNaoEnc reply;
  reply.Leitor.SetArquivo(ReplyText({"mdfeConsNaoEncResult"}));
  if (!reply.LerXml()) throw UnreadableReply();
  versao = reply.versao;
  tpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  xMotivo = reply.xMotivo;
  cUF = reply.cUF;
  Msg = xMotivo;
  for (const TRetInfMDFeCollectionItem& item : reply.InfMDFe) InfMDFe.New(item);
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
  return fmt::format(
      "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} \r\nStatus Descrição: {} "
      "\r\nUF: {} \r\n",
      versao, TpAmbToStr(tpAmb), verAplic, cStat, xMotivo, CodigoParaUF(cUF));
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return "WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.";
}

// Distribution -----------------------------------------------------------------------------------------------------

void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeDistDFeInt;
  Layout = LayMDFeDistDFeInt;
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  NomeArq.clear();
  ListaArqs.clear();
  retDistDFeInt = std::make_unique<TRetDistDFeInt>("MDFe");
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "MDFeDistribuicaoDFe";
  SoapAction = Servico + "/mdfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt request(VersaoServico, "xmlns=\"" + std::string(kMDFeNamespace) + "\"", "", "consChMDFe", "chMDFe",
                      false);
  request.tpAmb = Configuracoes().WebServices.Ambiente;
  request.CNPJCPF = CNPJCPF;
  request.ultNSU = ultNSU;
  request.NSU = NSU;
  request.Chave = std::string(Trim(chMDFe));
  try {
    SetMessage(request);
  } catch (const EZarqDFeException& refused) {
    AbortCall(refused.what());
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  TRetDistDFeInt& reply = *retDistDFeInt;
  reply.Leitor.SetArquivo(ReplyText({"mdfeDistDFeInteresseResult"}));
  if (!reply.LerXml()) throw UnreadableReply();
  for (const std::string& ignorado : reply.Ignorados) FazerLog(ignorado);
  TArquivosConfMDFe& arquivos = Configuracoes().Arquivos;
  for (TdocZipCollectionItem& item : reply.docZip) {
    // The name a host keeps for the item; a name made of a reply's text keeps its digits only.
    std::string key;
    std::string name;
    std::string folder;
    // Each item alone: one that cannot be stored is named, and the rest of the batch is stored and answered.
    try {
      if (!item.XML.empty()) {
        DateTime data = DateTime::Now();
        if (item.schema == schprocMDFe) {
          key = OnlyNumber(item.resDFe.chDFe);
          name = key + "-mdfe.xml";
          if (arquivos.EmissaoPathMDFe) data = item.resDFe.dhEmi;
          folder = arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
        } else if (item.schema == schprocEventoMDFe) {
          key = OnlyNumber(item.procEvento.Id);
          name = key + "-procEventoMDFe.xml";
          if (arquivos.EmissaoPathMDFe) {
            data = item.resDFe.dhEmi.IsZero() ? item.procEvento.dhEvento : item.resDFe.dhEmi;
          }
          folder = arquivos.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                                  item.resDFe.IE, data);
        }
      }
      if (name.empty()) continue;
      // Without a key every such item of the batch would be written over the one before.
      if (key.empty()) {
        FazerLog(ItemSemChave(item));
        continue;
      }
      item.NomeArq = PathWithDelim(folder) + name;
      // The folder of downloads may be that of the carrier's own files: what the authority registered stays.
      if (arquivos.Salvar) {
        item.FalhaAoGravar =
            item.schema == schprocMDFe
                ? StoreDownloadedDocument(Owner(), item.NomeArq, item.XML, kStoredMDFe)
                : StoreDownloadedEvent(Owner(), item.NomeArq, item.XML, {kEventoMDFe, {}, arquivos.PathSchemas()});
      }
    } catch (const std::exception& e) {
      item.FalhaAoGravar = ErrorMessage(e);
    }
    if (!item.FalhaAoGravar.empty()) {
      item.NomeArq.clear();
      FazerLog(ItemNaoSalvo(item, name));
      continue;
    }
    ListaArqs.push_back(name);
    NomeArq = item.NomeArq;
  }
  Msg = reply.xMotivo;
  return reply.cStat == 137 || reply.cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() {
  const TRetDistDFeInt& reply = *retDistDFeInt;
  return fmt::format(
      "Versão Layout: {} \r\nAmbiente: {} \r\nVersão Aplicativo: {} \r\nStatus Código: {} \r\nStatus Descrição: {} "
      "\r\nResposta: {} \r\nÚltimo NSU: {} \r\nMáximo NSU: {} \r\n",
      reply.versao, TpAmbToStr(reply.tpAmb), reply.verAplic, reply.cStat, reply.xMotivo, DateOrEmpty(reply.dhResp),
      reply.ultNSU, reply.maxNSU);
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
  return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

// Generic call -----------------------------------------------------------------------------------------------------

void TMDFeEnvioWebService::Clear() {
  TMDFeWebService::Clear();
  Status = stMDFeEnvioWebService;
  ArqEnv.clear();
  ArqResp.clear();
  Versao.clear();
}

void TMDFeEnvioWebService::DefinirURL() { URL = URLEnvio; }

void TMDFeEnvioWebService::DefinirServicoEAction() { Servico = ServiceOfSoapAction(SoapAction); }

void TMDFeEnvioWebService::DefinirDadosMsg() {
  TLeitor leitor;
  leitor.SetArquivo(XMLEnvio);
  Versao = leitor.Root().Child().Attribute("versao");
  // The text may come from a file: its byte-order mark and declaration would stand inside the envelope, which is
  // then no XML.
  DadosMsg = RemoverDeclaracaoXML(WithoutUtf8Bom(XMLEnvio));
}

std::string TMDFeEnvioWebService::GerarVersaoDadosSoap() { return "<versaoDados>" + Versao + "</versaoDados>"; }

bool TMDFeEnvioWebService::TratarResposta() {
  // Whatever prefix the answer gives the envelope's namespace.
  RetWS = ReplyContent(RetornoWS, "Body");
  return true;
}

std::string TMDFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return "WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace tarvo::mdfe
